#include "engine/audio/MixerLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {

const MixerLibrary* MixerLibrary::Get(std::string* error)
{
    struct Loaded {
        MixerLibrary api{};
        std::string error;
    };
    static const Loaded loaded = [] {
        Loaded l;
        SharedLibrary lib("libSDL2_mixer-2.0.so.0", "SDL2_mixer");
        MixerLibrary& m = l.api;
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
        l.error = lib.Error();
        return l;
    }();
    if (!loaded.error.empty()) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}

}  // namespace engine
