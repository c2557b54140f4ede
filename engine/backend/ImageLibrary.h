#pragma once
// SDL2_image, loaded when a picture is first read or written: its dependencies (TIFF, JPEG, WebP and more)
// would otherwise take a good part of the program's start, before the first frame, which needs no picture.
#include <SDL.h>

#include <string>

namespace engine {

struct ImageLibrary {
    SDL_Surface* (*LoadRW)(SDL_RWops* source, int freeSource);
    int (*SavePNG)(SDL_Surface* surface, const char* file);

    // The loaded library (once, kept for the process), or null with the reason in *error. Thread-safe: a
    // second caller waits for the first.
    static const ImageLibrary* Get(std::string* error = nullptr);
};

}  // namespace engine
