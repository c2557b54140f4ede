// A copy prepared at its drawn size and tint looks as the painter's own scaled, tinted copy does, is made once
// while the same is drawn, and a drawer whose size or tint keeps changing holds only a few copies.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Painter.h"
#include "engine/render/StretchCache.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

struct StretchScene : ::testing::Test {
    std::unique_ptr<HeadlessBackend> backend;
    std::shared_ptr<Texture> picture;

    void SetUp() override
    {
        BackendSettings s;
        s.width = 540;  // half an output pixel per logical pixel: every copy is scaled
        s.height = 960;
        std::string err;
        backend = HeadlessBackend::Create(s, &err);
        ASSERT_TRUE(backend) << err;
        // Soft-edged stripes: translucent texels that a wrong blend or a misplaced copy shows.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                    SDL_MapRGBA(surface->format, (x * 4) & 255, x % 8 < 4 ? 220 : 40, 90, (y * 5 + 15) & 255);
        picture = std::make_shared<Texture>("", "stripes", surface);
    }

    std::vector<Uint32> Draw(StretchCache* cache, IntRect src, gfx::Pt at, float w, float h, Color c)
    {
        backend->Clear();
        gfx::Painter painter(backend->Renderer());
        painter.Clear({0.2f, 0.3f, 0.25f, 1});
        const gfx::Pt q[4] = {{at.x, at.y}, {at.x + w, at.y}, {at.x + w, at.y + h}, {at.x, at.y + h}};
        SDL_Texture* tex = picture->Get(backend->Renderer());
        if (cache)
            cache->Draw(painter, *picture, tex, src, q, c);
        else
            painter.DrawQuad(tex, picture->Width(), picture->Height(), src, q, c);
        painter.Flush();
        SDL_RenderFlush(backend->Renderer());
        SDL_Surface* s = backend->Surface();
        std::vector<Uint32> out;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) out.push_back(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]);
        return out;
    }
    // Pixels apart by more than the fast blit's rounding in some channel.
    static int Differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b)
    {
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(static_cast<int>((a[i] >> shift) & 255) - static_cast<int>((b[i] >> shift) & 255)) > 8) {
                    ++n;
                    break;
                }
        return n;
    }
};

TEST_F(StretchScene, PreparedCopiesLookLikeThePaintersOwnAndAreMadeOnce)
{
    struct Case {
        const char* name;
        IntRect src;
        float w, h;
        Color c;
    };
    const Case cases[] = {
        {"scaled", {0, 0, 64, 48}, 300, 220, {1, 1, 1, 1}},
        {"tinted at its own size", {0, 0, 64, 48}, 128, 96, {0.6f, 0.8f, 1, 1}},
        {"a part, scaled and faded", {8, 4, 40, 30}, 170, 90, {1, 0.5f, 0.5f, 0.5f}},
        {"partly beside the screen", {0, 0, 64, 48}, 500, 300, {0.9f, 0.9f, 0.9f, 1}},
    };
    for (const Case& c : cases) {
        const gfx::Pt at = std::string(c.name) == "partly beside the screen" ? gfx::Pt{-170, 1700} : gfx::Pt{301, 917};
        StretchCache cache;
        const auto direct = Draw(nullptr, c.src, at, c.w, c.h, c.c);
        const auto prepared = Draw(&cache, c.src, at, c.w, c.h, c.c);
        EXPECT_LE(Differing(direct, prepared), 0) << c.name;
        EXPECT_EQ(cache.Size(), 1u) << c.name;
        Draw(&cache, c.src, at, c.w, c.h, c.c);
        EXPECT_EQ(cache.Size(), 1u) << c.name << ": drawn again from the same copy";
    }
}

TEST_F(StretchScene, ADrawerThatKeepsChangingHoldsOnlyAFewCopies)
{
    StretchCache cache;
    for (int i = 0; i < 60; ++i) Draw(&cache, {0, 0, 64, 48}, {100, 100}, 200.0f + i, 150, {1, 1, 1, 1});
    EXPECT_LE(cache.Size(), 18u);
    EXPECT_GE(cache.Size(), 1u);
}

}  // namespace
