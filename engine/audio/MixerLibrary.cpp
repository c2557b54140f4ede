#include "engine/audio/MixerLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {

namespace {

// ALSA's own error printer writes several lines to the terminal for one missing sound card; the mixer's error
// already says why there is no sound, in one.
extern "C" void IgnoreSoundSystemError(const char*, int, const char*, int, const char*, ...) {}

void QuietSoundSystemErrors()
{
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    int (*setHandler)(ErrorHandler) = nullptr;
    SharedLibrary alsa("libasound.so.2", "ALSA");
    alsa.Bind("snd_lib_error_set_handler", setHandler);
    if (setHandler) setHandler(IgnoreSoundSystemError);
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string* error)
{
    return OpenOnce<MixerLibrary>(
        "libSDL2_mixer-2.0.so.0", "SDL2_mixer",
        [](SharedLibrary& lib, MixerLibrary& m) {
            lib.Bind("Mix_Init", m.Init);
            lib.Bind("Mix_Quit", m.Quit);
            lib.Bind("Mix_OpenAudio", m.OpenAudio);
            lib.Bind("Mix_CloseAudio", m.CloseAudio);
            lib.Bind("Mix_QuerySpec", m.QuerySpec);
            lib.Bind("Mix_AllocateChannels", m.AllocateChannels);
            lib.Bind("Mix_LoadWAV_RW", m.LoadWAV_RW);
            lib.Bind("Mix_FreeChunk", m.FreeChunk);
            lib.Bind("Mix_PlayChannelTimed", m.PlayChannelTimed);
            lib.Bind("Mix_HaltChannel", m.HaltChannel);
            lib.Bind("Mix_Volume", m.Volume);
            lib.Bind("Mix_Playing", m.Playing);
            lib.Bind("Mix_Pause", m.Pause);
            lib.Bind("Mix_Resume", m.Resume);
            lib.Bind("Mix_GetChunk", m.GetChunk);
            QuietSoundSystemErrors();
            return std::string();
        },
        error);
}

}  // namespace engine
