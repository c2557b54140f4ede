#pragma once
// What the render tests share: the game's default headless screen (540 x 960 output pixels for the 1080 x 1920
// logical screen: half an output pixel per logical one, so every copy is scaled), its pixels, and pixels compared
// within a rounding tolerance, and the world drawn as the game's headless frame draws it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"

namespace rendertest {

// Null (with the reason as a test failure) when it cannot be made.
inline std::unique_ptr<engine::HeadlessBackend> MakeHeadlessScreen(int width = 540, int height = 960)
{
    engine::BackendSettings s;
    s.width = width;
    s.height = height;
    std::string err;
    auto backend = engine::HeadlessBackend::Create(s, &err);
    EXPECT_TRUE(backend) << err;
    return backend;
}

// The screen cleared and the world drawn through the painter on the screen's software target, as the game's
// headless frame draws it (the world is not stepped).
inline void DrawWorld(engine::HeadlessBackend& backend, engine::World& world)
{
    backend.Clear();
    {
        engine::gfx::Painter painter(backend.Renderer());
        painter.SetSoftwareTarget(backend.SoftwareTarget());
        engine::RenderWorld(world, painter, engine::Camera::Main(&world));
    }
    SDL_RenderFlush(backend.Renderer());
}

// Row by row, as 32-bit values.
inline std::vector<Uint32> SurfacePixels(const SDL_Surface* s)
{
    std::vector<Uint32> out;
    out.reserve(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) out.push_back(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x]);
    return out;
}

// Pixels apart by more than `tolerance` in some channel.
inline int PixelsApart(const std::vector<Uint32>& a, const std::vector<Uint32>& b, int tolerance)
{
    int n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(static_cast<int>((a[i] >> shift) & 255) - static_cast<int>((b[i] >> shift) & 255)) >
                tolerance) {
                ++n;
                break;
            }
    return n;
}

// 64 x 48 RGBA32 texels in bands of opaque, clear, translucent and faint ones, many colours, an opaque middle: a
// blend, a texel drawn twice or a misplaced one shows. The caller owns it.
inline SDL_Surface* PatternSurface()
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const int band = (x / 4 + y / 4) % 4;
            const bool middle = x >= 12 && x < 52 && y >= 10 && y < 38;  // opaque runs to copy apart
            const int a = middle || band == 1 ? 255 : band == 0 ? 0 : band == 2 ? 140 : 3 + x * 3;
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, (x * 37) & 255, (y * 53) & 255, (x * y) & 255, static_cast<Uint8>(a));
        }
    return s;
}

}  // namespace rendertest
