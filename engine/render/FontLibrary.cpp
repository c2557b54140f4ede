/*
 * Loads SDL2_ttf at run time and binds its TTF_ functions.
 */
#include "engine/render/FontLibrary.h"

namespace engine {

const FontLibrary* FontLibrary::Get(std::string* error)
{
    return OpenEntryPoints<FontLibrary>("libSDL2_ttf-2.0.so.0", "SDL2_ttf", "TTF_", error);
}

}  // namespace engine
