#pragma once
// SDL2_ttf, loaded when the first font is made: with its dependencies (FreeType, HarfBuzz, GLib and more) it
// took a few milliseconds of every start before main ran; the built-in font is made on a thread while the window
// opens, so the library is loaded there.
#include <SDL_ttf.h>

#include <string>

#include "engine/core/SharedLibrary.h"

// The symbols are "TTF_" and the name.
// clang-format off
#define POND_FONT_ENTRY_POINTS(X)                                                \
    X(int, WasInit, ())                                                          \
    X(int, Init, ())                                                             \
    X(TTF_Font*, OpenFontRW, (SDL_RWops* source, int freeSource, int pointSize)) \
    X(void, CloseFont, (TTF_Font* font))                                         \
    X(void, SetFontWrappedAlign, (TTF_Font* font, int align))                    \
    X(SDL_Surface*, RenderUTF8_Blended_Wrapped,                                  \
      (TTF_Font* font, const char* text, SDL_Color color, Uint32 wrapLength))
// clang-format on

namespace engine {

struct FontLibrary {
    POND_ENTRY_POINTS(POND_FONT_ENTRY_POINTS)

    // The loaded library (once, kept for the process), or null with the reason in *error. Thread-safe: a
    // second caller waits for the first.
    static const FontLibrary* Get(std::string* error = nullptr);
};

}  // namespace engine

#undef POND_FONT_ENTRY_POINTS
