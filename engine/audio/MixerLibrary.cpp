#include "engine/audio/MixerLibrary.h"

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
    return OpenEntryPoints<MixerLibrary>("libSDL2_mixer-2.0.so.0", "SDL2_mixer", "Mix_", error, [](MixerLibrary&) {
        QuietSoundSystemErrors();
        return std::string();
    });
}

}  // namespace engine
