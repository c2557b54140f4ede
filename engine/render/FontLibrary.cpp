#include "engine/render/FontLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {

const FontLibrary* FontLibrary::Get(std::string* error)
{
    return OpenOnce<FontLibrary>(
        "libSDL2_ttf-2.0.so.0", "SDL2_ttf",
        [](SharedLibrary& lib, FontLibrary& ttf) {
            lib.Bind("TTF_WasInit", ttf.WasInit);
            lib.Bind("TTF_Init", ttf.Init);
            lib.Bind("TTF_OpenFontRW", ttf.OpenFontRW);
            lib.Bind("TTF_CloseFont", ttf.CloseFont);
            lib.Bind("TTF_SetFontWrappedAlign", ttf.SetFontWrappedAlign);
            lib.Bind("TTF_RenderUTF8_Blended_Wrapped", ttf.RenderUTF8_Blended_Wrapped);
            return std::string();
        },
        error);
}

}  // namespace engine
