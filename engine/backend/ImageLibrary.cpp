#include "engine/backend/ImageLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {

const ImageLibrary* ImageLibrary::Get(std::string* error)
{
    struct Loaded {
        ImageLibrary api{};
        std::string error;
    };
    static const Loaded loaded = [] {
        Loaded l;
        SharedLibrary lib("libSDL2_image-2.0.so.0", "SDL2_image");
        lib.Bind("IMG_Load_RW", l.api.LoadRW);
        lib.Bind("IMG_SavePNG", l.api.SavePNG);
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
