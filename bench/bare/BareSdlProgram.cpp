// The yardstick of the start-up and window figures: the least an SDL program does to show frames. It opens a window
// (SDL_VIDEODRIVER=dummy gives one without a display), makes a renderer as the game's window did before it drew on
// a frame of its own, presents one cleared frame, says "presented" and ends. With `--quads N --seconds S` it goes on
// for S seconds at 60 frames a second, drawing N textured quads a frame (a 64 x 64 picture with clear and
// translucent texels, scaled), paced by SDL_Delay.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    int quads = 0;
    double seconds = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--quads") == 0) quads = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    // A software renderer's surface is not shown through an OpenGL texture.
    auto softwareFramebuffer = [] {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    };
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0) softwareFramebuffer();
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) {
        softwareFramebuffer();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        std::fprintf(stderr, "bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, 1080, 1920);
    SDL_Texture* picture = nullptr;
    if (quads > 0) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int k = (x / 8 + y / 8) % 3;
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                    SDL_MapRGBA(s->format, static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 4), 160,
                                static_cast<Uint8>(k == 0       ? 0
                                                       : k == 1 ? 255
                                                                : 128));
            }
        picture = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    }
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    for (long frame = 0;; ++frame) {
        SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);
        SDL_RenderClear(renderer);
        for (int q = 0; q < quads; ++q) {
            const SDL_Rect to{(q * 97) % 1000, (q * 61) % 1840, 80, 80};
            SDL_RenderCopy(renderer, picture, nullptr, &to);
        }
        SDL_RenderPresent(renderer);
        if (frame == 0) {
            std::printf("presented\n");
            std::fflush(stdout);
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        const double next = static_cast<double>(frame + 1) / 60.0;
        const double now = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
        if (now >= seconds) break;
        if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000));
    }
    if (picture) SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
