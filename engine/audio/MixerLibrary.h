#pragma once
// SDL2_mixer, loaded when sound is first opened: a headless run never plays a sound, and the library's
// dependencies would take a good part of the program's start.
#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
    int (*Init)(int flags);
    void (*Quit)();
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize);
    void (*CloseAudio)();
    int (*QuerySpec)(int* frequency, Uint16* format, int* channels);
    int (*AllocateChannels)(int count);
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource);
    void (*FreeChunk)(Mix_Chunk* chunk);
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
    int (*HaltChannel)(int channel);
    int (*Volume)(int channel, int volume);
    int (*Playing)(int channel);
    void (*Pause)(int channel);
    void (*Resume)(int channel);
    Mix_Chunk* (*GetChunk)(int channel);

    // The loaded library (once, kept for the process), or null with the reason in *error.
    static const MixerLibrary* Get(std::string* error = nullptr);
};

}  // namespace engine
