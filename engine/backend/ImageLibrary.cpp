/*
 * Loads SDL2_image at run time and binds the two functions the engine calls, one reading pictures
 * and one writing PNG files.
 */
#include "engine/backend/ImageLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {

const ImageLibrary* ImageLibrary::Get(std::string* error)
{
    return OpenOnce<ImageLibrary>(
        "libSDL2_image-2.0.so.0", "SDL2_image",
        [](SharedLibrary& lib, ImageLibrary& image) {
            lib.Bind("IMG_Load_RW", image.LoadRW);
            lib.Bind("IMG_SavePNG", image.SavePNG);
            return std::string();
        },
        error);
}

}  // namespace engine
