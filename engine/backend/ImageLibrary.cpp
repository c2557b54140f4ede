#include "engine/backend/ImageLibrary.h"

#include <dlfcn.h>

namespace engine {

const ImageLibrary* ImageLibrary::Get(std::string* error)
{
    struct Loaded {
        ImageLibrary api{};
        std::string error;
    };
    static const Loaded loaded = [] {
        Loaded l;
        void* lib = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            l.error = std::string("SDL2_image is not available: ") + (why ? why : "cannot load it");
            return l;
        }
        l.api.LoadRW = reinterpret_cast<decltype(l.api.LoadRW)>(dlsym(lib, "IMG_Load_RW"));
        l.api.SavePNG = reinterpret_cast<decltype(l.api.SavePNG)>(dlsym(lib, "IMG_SavePNG"));
        if (!l.api.LoadRW || !l.api.SavePNG) l.error = "SDL2_image is too old: it cannot read and write PNG";
        return l;
    }();
    if (!loaded.error.empty()) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.api;
}

}  // namespace engine
