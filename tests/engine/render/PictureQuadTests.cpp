// Picture quads filled on the software target by the painter itself land on the very pixels of the renderer's
// own copy when upright at one texel a pixel, look as the renderer's triangles of the same quads do otherwise
// (compared a 4 x 4 block at a time: the triangles' texel stepping wobbles by a texel here and there), and are
// never filled there while the renderer draws into a picture instead of the screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/HeadlessScreen.h"

using namespace engine;

namespace {

struct PictureQuads : ::testing::Test {
    std::unique_ptr<HeadlessBackend> backend;
    std::shared_ptr<Texture> picture;
    std::shared_ptr<Texture> gradient;

    void SetUp() override
    {
        backend = rendertest::MakeHeadlessScreen();
        ASSERT_TRUE(backend);
        // Opaque, clear, translucent and faint texels in a pattern a misplaced texel shows.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const int a = (x / 5 + y / 5) % 3 == 0 ? 0 : (x / 5 + y / 5) % 3 == 1 ? 255 : x % 2 ? 140 : 30;
                static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                    SDL_MapRGBA(surface->format, (x * 6) & 255, (y * 8) & 255, 200, static_cast<Uint8>(a));
            }
        picture = std::make_shared<Texture>("", "pattern", surface);
        // Smooth in colour and opacity, with a mark in one corner that a flip would move.
        SDL_Surface* smooth = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                static_cast<Uint32*>(smooth->pixels)[y * smooth->pitch / 4 + x] =
                    SDL_MapRGBA(smooth->format, static_cast<Uint8>(x * 6), static_cast<Uint8>(y * 8),
                                x < 20 && y < 15 ? 40 : 200, static_cast<Uint8>(150 + y * 3));
        gradient = std::make_shared<Texture>("", "gradient", smooth);
    }

    // The quad of the texture part (sx, sy, sw, sh) (origin top-left) mapped by `m` from the unit square.
    std::vector<gfx::Vertex> Quad(const gfx::Affine& m, int sx, int sy, int sw, int sh, Color c) const
    {
        const float W = static_cast<float>(picture->Width()), H = static_cast<float>(picture->Height());
        const float u0 = sx / W, u1 = (sx + sw) / W, v0 = sy / H, v1 = (sy + sh) / H;
        return {{m.Apply({0, 0}), u0, v1, c},
                {m.Apply({1, 0}), u1, v1, c},
                {m.Apply({1, 1}), u1, v0, c},
                {m.Apply({0, 1}), u0, v0, c}};
    }

    std::vector<Uint32> Frame(const std::vector<gfx::Vertex>& quad, bool fill)
    {
        backend->Clear();
        gfx::Painter painter(backend->Renderer());
        painter.Clear({0.2f, 0.3f, 0.25f, 1});
        if (fill) painter.SetSoftwareTarget(backend->Surface());
        painter.DrawPictureQuads(*picture, picture->Get(backend->Renderer()), quad);
        painter.Flush();
        SDL_RenderFlush(backend->Renderer());
        return Pixels();
    }

    std::vector<Uint32> Pixels() const { return rendertest::SurfacePixels(backend->Surface()); }
    // Pixels apart by more than `tolerance` (blend rounding by default) in some channel.
    static int Differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b, int tolerance = 3)
    {
        return rendertest::PixelsApart(a, b, tolerance);
    }
    static int Changed(const std::vector<Uint32>& frame, Uint32 background)
    {
        int n = 0;
        for (Uint32 p : frame) n += p != background;
        return n;
    }
};

}  // namespace

TEST_F(PictureQuads, FilledQuadsLookAsTheRenderersOwn)
{
    const Uint32 background = Frame({}, true)[0];
    // Upright at one texel a pixel: the renderer's copy of the same part is the reference, pixel for pixel.
    struct Part {
        int x, y, w, h;
    };
    for (const Part p : {Part{0, 0, 40, 30}, Part{10, 5, 30, 20}}) {
        const gfx::Pt at{400, 800};
        const gfx::Pt corners[4] = {
            {at.x, at.y}, {at.x + 2 * p.w, at.y}, {at.x + 2 * p.w, at.y + 2 * p.h}, {at.x, at.y + 2 * p.h}};
        backend->Clear();
        std::vector<Uint32> copied;
        {
            gfx::Painter painter(backend->Renderer());
            painter.Clear({0.2f, 0.3f, 0.25f, 1});
            painter.DrawQuad(picture->Get(backend->Renderer()), picture->Width(), picture->Height(),
                             IntRect{p.x, p.y, p.w, p.h}, corners, {1, 1, 1, 1});
            painter.Flush();
            SDL_RenderFlush(backend->Renderer());
            copied = Pixels();
        }
        const auto filled =
            Frame(Quad({2.0f * p.w, 0, 0, 2.0f * p.h, at.x, at.y}, p.x, p.y, p.w, p.h, {1, 1, 1, 1}), true);
        EXPECT_GT(Changed(filled, background), p.w * p.h / 2);
        EXPECT_EQ(Differing(copied, filled), 0) << "part " << p.x << "," << p.y;
    }

    // Anything else: as the renderer's triangles of the same quad, on a smooth picture (a pixel's move is small).
    picture = gradient;
    struct Case {
        const char* name;
        gfx::Affine m;  // from the unit square to logical pixels
        Color c;
        int edgePixels;  // about twice the outline, in output pixels
    };
    const float kDeg = 3.14159265f / 180;
    auto rotated = [&](float deg, float w, float h, float x, float y) {
        const float cs = std::cos(deg * kDeg), sn = std::sin(deg * kDeg);
        return gfx::Affine{cs * w, sn * w, -sn * h, cs * h, x, y};
    };
    const Case cases[] = {
        {"scaled up and tinted", {230, 0, 0, 150, 301, 917}, {0.7f, 0.9f, 1, 0.8f}, 2 * (115 + 75)},
        {"rotated", rotated(33, 180, 120, 500, 700), {1, 1, 1, 1}, 2 * (90 + 60)},
        {"flipped and rotated", rotated(-70, -160, 110, 600, 1200), {1, 1, 1, 1}, 2 * (80 + 55)},
        {"sheared", {200, 40, 70, 130, 250, 300}, {1, 1, 1, 1}, 2 * (110 + 75)},
        {"partly beside the screen", rotated(15, 300, 200, -120, 1800), {1, 1, 1, 1}, 2 * (150 + 100)},
    };
    for (const Case& c : cases) {
        const auto quad = Quad(c.m, 0, 0, 40, 30, c.c);
        const auto triangles = Frame(quad, false);
        const auto filled = Frame(quad, true);
        EXPECT_GT(Changed(filled, background), 400) << c.name << ": the quad was drawn";
        // Edges may move by a pixel; a wrong texel order, flip or blend shows all over.
        EXPECT_LE(Differing(triangles, filled, 14), c.edgePixels) << c.name;
    }
}

TEST_F(PictureQuads, QuadsIntoAPictureGoThroughTheRenderer)
{
    const auto quad = Quad({230, 0, 0, 150, 301, 917}, 0, 0, 40, 30, {1, 1, 1, 1});
    const auto before = Frame({}, true);
    SDL_Texture* target =
        SDL_CreateTexture(backend->Renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 256, 256);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    {
        gfx::Painter painter(backend->Renderer(), 256, 256);
        painter.SetSoftwareTarget(backend->Surface());
        ASSERT_EQ(SDL_SetRenderTarget(backend->Renderer(), target), 0) << SDL_GetError();
        painter.DrawPictureQuads(*picture, picture->Get(backend->Renderer()), quad);
        painter.Flush();
        SDL_RenderFlush(backend->Renderer());
        SDL_SetRenderTarget(backend->Renderer(), nullptr);
    }
    SDL_DestroyTexture(target);
    EXPECT_EQ(Pixels(), before) << "the screen's pixels were written while a picture was the target";
}

TEST_F(PictureQuads, APainterMadeOverTheBackendsSoftwareTargetComposesThereItself)
{
    SDL_Texture* texture = picture->Get(backend->Renderer());
    ASSERT_TRUE(texture);
    const auto quad = Quad(gfx::Affine::Translation(300, 700) * gfx::Affine::Scale(80, 60), 0, 0, 40, 30, {1, 1, 1, 1});
    auto frame = [&](SDL_Surface* target) {
        backend->Clear();
        {
            gfx::Painter painter(backend->Renderer(), target);
            painter.Clear({0.2f, 0.3f, 0.25f, 1});
            painter.DrawPictureQuads(*picture, texture, quad);
        }
        SDL_RenderFlush(backend->Renderer());
        return Pixels();
    };
    const auto before = frame(nullptr);
    // The decoded pixels turn opaque red after the texture was made from them: whoever drew the quad shows.
    auto* pixels = const_cast<SDL_Surface*>(picture->Pixels());
    ASSERT_TRUE(pixels);
    for (int y = 0; y < pixels->h; ++y)
        for (int x = 0; x < pixels->w; ++x)
            static_cast<Uint32*>(pixels->pixels)[y * pixels->pitch / 4 + x] =
                SDL_MapRGBA(pixels->format, 255, 0, 0, 255);
    EXPECT_EQ(frame(nullptr), before) << "without a software target the renderer copies its texture";
    const auto composed = frame(backend->SoftwareTarget());
    EXPECT_GT(Differing(composed, before), 200) << "over the software target the painter samples the pixels itself";
}
