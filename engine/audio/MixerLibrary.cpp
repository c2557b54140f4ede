#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

namespace engine {

namespace {

template <class Fn>
void Bind(void* library, const char* name, Fn& out, std::string& missing)
{
    out = reinterpret_cast<Fn>(dlsym(library, name));
    if (!out && missing.empty()) missing = name;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string* error)
{
    struct Loaded {
        MixerLibrary api{};
        std::string error;
    };
    static const Loaded loaded = [] {
        Loaded l;
        void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            l.error = std::string("SDL2_mixer is not available: ") + (why ? why : "cannot load it");
            return l;
        }
        std::string missing;
        MixerLibrary& m = l.api;
        Bind(lib, "Mix_Init", m.Init, missing);
        Bind(lib, "Mix_Quit", m.Quit, missing);
        Bind(lib, "Mix_OpenAudio", m.OpenAudio, missing);
        Bind(lib, "Mix_CloseAudio", m.CloseAudio, missing);
        Bind(lib, "Mix_QuerySpec", m.QuerySpec, missing);
        Bind(lib, "Mix_AllocateChannels", m.AllocateChannels, missing);
        Bind(lib, "Mix_LoadWAV_RW", m.LoadWAV_RW, missing);
        Bind(lib, "Mix_FreeChunk", m.FreeChunk, missing);
        Bind(lib, "Mix_PlayChannelTimed", m.PlayChannelTimed, missing);
        Bind(lib, "Mix_HaltChannel", m.HaltChannel, missing);
        Bind(lib, "Mix_Volume", m.Volume, missing);
        Bind(lib, "Mix_Playing", m.Playing, missing);
        Bind(lib, "Mix_Pause", m.Pause, missing);
        Bind(lib, "Mix_Resume", m.Resume, missing);
        Bind(lib, "Mix_GetChunk", m.GetChunk, missing);
        if (!missing.empty()) l.error = "SDL2_mixer is too old: it has no " + missing;
        return l;
    }();
    if (!loaded.error.empty()) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}

}  // namespace engine
