#pragma once
// SDL2_mixer, loaded when sound is first opened: a headless run never plays a sound, and the library's
// dependencies would take a good part of the program's start.
#include <SDL_mixer.h>

#include <string>

#include "engine/core/SharedLibrary.h"

// The symbols are "Mix_" and the name.
// clang-format off
#define POND_MIXER_ENTRY_POINTS(X)                                                  \
    X(int, Init, (int flags))                                                       \
    X(void, Quit, ())                                                               \
    X(int, OpenAudio, (int frequency, Uint16 format, int channels, int chunkSize))  \
    X(void, CloseAudio, ())                                                         \
    X(int, QuerySpec, (int* frequency, Uint16* format, int* channels))              \
    X(int, AllocateChannels, (int count))                                           \
    X(Mix_Chunk*, LoadWAV_RW, (SDL_RWops* source, int freeSource))                  \
    X(void, FreeChunk, (Mix_Chunk* chunk))                                          \
    X(int, PlayChannelTimed, (int channel, Mix_Chunk* chunk, int loops, int ticks)) \
    X(int, HaltChannel, (int channel))                                              \
    X(int, Volume, (int channel, int volume))                                       \
    X(int, Playing, (int channel))                                                  \
    X(void, Pause, (int channel))                                                   \
    X(void, Resume, (int channel))                                                  \
    X(Mix_Chunk*, GetChunk, (int channel))
// clang-format on

namespace engine {

struct MixerLibrary {
    POND_ENTRY_POINTS(POND_MIXER_ENTRY_POINTS)

    // The loaded library (once, kept for the process), or null with the reason in *error.
    static const MixerLibrary* Get(std::string* error = nullptr);
};

}  // namespace engine

#undef POND_MIXER_ENTRY_POINTS
