// A frame whose composed pixels are kept and drawn in bands on a few threads is the very frame drawn at once: every
// kind of pixel operation, what the renderer draws among them in its place, and pictures and texts let go of before
// the frame ends (their pixels wait for the bands; the sanitizers see any read of freed ones).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Font.h"
#include "engine/render/Painter.h"
#include "engine/render/PixelBlit.h"
#include "engine/render/PixelQueue.h"
#include "engine/render/RowSpans.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/HeadlessScreen.h"

using namespace engine;

namespace {

struct KeptPixels : ::testing::Test {
    std::unique_ptr<HeadlessBackend> backend;
    std::shared_ptr<Texture> pattern;

    void SetUp() override
    {
        backend = rendertest::MakeHeadlessScreen();
        ASSERT_TRUE(backend);
        pattern = std::make_shared<Texture>("", "pattern", rendertest::PatternSurface());
    }
    void TearDown() override { gfx::PixelQueue::SetHelpers(-1); }

    // The frame `draw` makes on the screen's software target, kept (with `helpers` threads beside this one) or
    // drawn at once.
    std::vector<Uint32> Frame(bool keep, int helpers, const std::function<void(gfx::Painter&)>& draw,
                              double frameSeconds = 0)
    {
        gfx::PixelQueue::SetHelpers(helpers);
        backend->Clear();
        {
            gfx::Painter painter(backend->Renderer(), backend->SoftwareTarget());
            if (keep) {
                EXPECT_TRUE(painter.KeepPixelOps(frameSeconds));
            }
            draw(painter);
        }
        SDL_RenderFlush(backend->Renderer());
        return rendertest::SurfacePixels(backend->Surface());
    }

    // The quad of the whole pattern mapped by `m` from the unit square.
    static std::vector<gfx::Vertex> Quad(const gfx::Affine& m, Color c)
    {
        return {{m.Apply({0, 0}), 0, 1, c}, {m.Apply({1, 0}), 1, 1, c}, {m.Apply({1, 1}), 1, 0, c},
                {m.Apply({0, 1}), 0, 0, c}};
    }
    static gfx::Affine Turned(float deg, float w, float h, float x, float y)
    {
        const float cs = std::cos(deg * 3.14159265f / 180), sn = std::sin(deg * 3.14159265f / 180);
        return gfx::Affine{cs * w, sn * w, -sn * h, cs * h, x, y};
    }

    // Every kind of operation the painter composes, overlapping each other and the bands' edges, some beside the
    // screen: a clear, fills, copies in parts, picture quads, flat and textured triangles, a shade over it all.
    void Busy(gfx::Painter& p) const
    {
        SDL_Texture* tex = pattern->Get(backend->Renderer());
        p.Clear({0.2f, 0.3f, 0.25f, 1});
        const Color fills[] = {{0.6f, 0.3f, 0.9f, 1}, {1, 1, 1, 0.5f}, {0.04f, 0.11f, 0.17f, 0.533f}};
        for (int i = 0; i < 12; ++i) {
            const float x = -80.5f + 97.3f * static_cast<float>(i), y = -40 + 171.7f * static_cast<float>(i);
            const gfx::Pt q[4] = {{x, y}, {x + 300, y}, {x + 300, y + 211.5f}, {x, y + 211.5f}};
            p.FillQuad(q, fills[i % 3]);
        }
        std::vector<gfx::CopyPart> parts;
        for (int y = 0; y < 48; y += 12) parts.push_back({IntRect{0, y, 64, 12}, y >= 12 && y < 36});
        const Color tints[] = {{1, 1, 1, 1}, {0.6f, 0.9f, 0.3f, 1}, {1, 0.5f, 1, 0.45f}};
        for (int i = 0; i < 9; ++i) {
            const float x = -40 + 130 * static_cast<float>(i), y = 1900 - 230 * static_cast<float>(i);
            const gfx::Pt q[4] = {{x, y}, {x + 128, y}, {x + 128, y + 96}, {x, y + 96}};
            p.DrawCopyParts(tex, 64, 48, q, parts, tints[i % 3]);
        }
        std::vector<gfx::Vertex> quads;
        for (int i = 0; i < 10; ++i) {
            const auto one = Quad(Turned(17.0f * static_cast<float>(i), 260, 190, 100 + 90.0f * static_cast<float>(i),
                                         -60 + 205.0f * static_cast<float>(i)),
                                  tints[i % 3]);
            quads.insert(quads.end(), one.begin(), one.end());
        }
        p.DrawPictureQuads(*pattern, tex, quads);
        std::vector<gfx::Vertex> fan{{{540, 960}, 0.5f, 0.5f, {0.1f, 0.15f, 0.2f, 0.78f}}};
        std::vector<int> indices;
        for (int i = 0; i <= 12; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 6;
            fan.push_back({{540 + 601.7f * std::cos(a), 960 + 833.3f * std::sin(a)},
                           0.5f + 0.5f * std::cos(a),
                           0.5f - 0.5f * std::sin(a),
                           {0.1f, 0.15f, 0.2f, 0.78f}});
            if (i > 0) indices.insert(indices.end(), {0, i, i + 1});
        }
        p.DrawTriangles(nullptr, fan, indices);
        for (auto& v : fan) v.color = {1, 0.9f, 0.8f, 0.7f};
        p.DrawTriangles(tex, fan, indices);
        const gfx::Pt screen[4] = {{0, 0}, {1080, 0}, {1080, 1920}, {0, 1920}};
        p.FillQuad(screen, {0, 0, 0, 136 / 255.0f});
    }
};

}  // namespace

TEST_F(KeptPixels, AKeptFrameIsTheFrameDrawnAtOnce)
{
    auto busy = [this](gfx::Painter& p) { Busy(p); };
    const auto atOnce = Frame(false, 0, busy);
    EXPECT_NE(atOnce, Frame(false, 0, [](gfx::Painter&) {})) << "the frame was drawn";
    for (const int helpers : {0, 1, 3}) {
        const auto banded = gfx::PixelQueue::BandedSettles();
        EXPECT_EQ(rendertest::PixelsApart(atOnce, Frame(true, helpers, busy), 0), 0) << helpers << " helpers";
        EXPECT_EQ(gfx::PixelQueue::BandedSettles() - banded, helpers > 0 ? 1u : 0u) << helpers << " helpers";
    }
}

// What the renderer draws in the painter's place (a turned fill, an opaque upright copy) lands after what was kept
// before it and under what comes after.
TEST_F(KeptPixels, WhatTheRendererDrawsLandsInItsPlaceAmongKeptOperations)
{
    SDL_Surface* solid = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(solid, nullptr, SDL_MapRGBA(solid->format, 250, 40, 10, 255));
    Texture opaque("", "solid", solid);
    SDL_Texture* opaqueTexture = opaque.Get(backend->Renderer());
    ASSERT_TRUE(opaque.IsOpaque());
    auto mixed = [&](gfx::Painter& p) {
        Busy(p);
        const gfx::Pt turned[4] = {{200, 300}, {800, 500}, {700, 1400}, {100, 1100}};
        p.FillQuad(turned, {0.9f, 0.9f, 0.1f, 0.6f});
        const gfx::Pt shade[4] = {{150, 250}, {950, 250}, {950, 1500}, {150, 1500}};
        p.FillQuad(shade, {0.1f, 0.2f, 0.9f, 0.5f});
        const gfx::Pt upright[4] = {{300, 900}, {620, 900}, {620, 1220}, {300, 1220}};
        p.DrawQuad(opaqueTexture, 32, 32, IntRect{0, 0, 32, 32}, upright, {1, 1, 1, 1});
        p.FillQuad(shade, {0.9f, 0.2f, 0.9f, 0.5f});
    };
    const auto atOnce = Frame(false, 0, mixed);
    EXPECT_EQ(rendertest::PixelsApart(atOnce, Frame(true, 3, mixed), 0), 0);
}

// A picture and a text let go of while the frame keeps operations that read them: their pixels stay until the
// bands are drawn, and the frame is the one drawn with them kept alive.
TEST_F(KeptPixels, PixelsAKeptOperationReadsOutliveTheirPictureAndText)
{
    const auto font = Font::Builtin();
    ASSERT_TRUE(font);
    const gfx::Pt at[4] = {{200, 700}, {680, 700}, {680, 1060}, {200, 1060}};
    auto frame = [&](bool keep, bool letGo) {
        auto picture = std::make_shared<Texture>("", "short-lived", rendertest::PatternSurface());
        auto text = std::make_unique<TextImage>();
        text->Update("+291", font.get(), 90, 0, 1);
        return Frame(keep, 3, [&](gfx::Painter& p) {
            Busy(p);
            SDL_Texture* tex = picture->Get(backend->Renderer());
            p.DrawPictureQuads(*picture, tex, Quad(Turned(31, 500, 380, 300, 600), {1, 1, 1, 1}));
            SDL_Texture* glyphs = text->Get(backend->Renderer());
            ASSERT_TRUE(glyphs);
            // Scaled: drawn as a quad of the text's own pixels.
            const gfx::Pt big[4] = {{100, 400},
                                    {100 + 2.5f * static_cast<float>(text->Width()), 400},
                                    {100 + 2.5f * static_cast<float>(text->Width()),
                                     400 + 2.5f * static_cast<float>(text->Height())},
                                    {100, 400 + 2.5f * static_cast<float>(text->Height())}};
            p.DrawQuad(glyphs, text->Width(), text->Height(), IntRect{0, 0, text->Width(), text->Height()}, big,
                       {1, 0.8f, 0.2f, 1});
            std::vector<gfx::CopyPart> whole{{IntRect{0, 0, 64, 48}, false}};
            p.DrawCopyParts(tex, 64, 48, at, whole, {1, 1, 1, 0.7f});
            if (keep) {
                EXPECT_GT(gfx::PixelQueue::Active()->Kept(), 0u) << "the quads are kept, not drawn yet";
            }
            if (letGo) {
                picture.reset();
                text.reset();
            }
        });
    };
    // Texels read one at a time, as the sanitizers see (they do not look into vector gathers).
    gfx::UseWidePixelBodies(false);
    const auto reference = frame(false, false);
    EXPECT_EQ(rendertest::PixelsApart(reference, frame(true, true), 0), 0);
    gfx::UseWidePixelBodies(true);
}

// Paced, a frame is drawn in bands only once drawing it on one thread took a quarter of the frame's time, and
// back on one thread once the bands are quick again; unpaced, every frame with enough to draw is.
TEST_F(KeptPixels, APacedLoopDrawsInBandsOnlyWhenOneThreadIsSlow)
{
    auto busy = [this](gfx::Painter& p) { Busy(p); };
    auto bandedFrames = [&](double frameSeconds, int frames) {
        const auto before = gfx::PixelQueue::BandedSettles();
        for (int i = 0; i < frames; ++i) Frame(true, 3, busy, frameSeconds);
        return gfx::PixelQueue::BandedSettles() - before;
    };
    EXPECT_EQ(bandedFrames(0, 3), 3u) << "not paced";
    EXPECT_EQ(bandedFrames(1000, 3), 0u) << "a frame's drawing takes no part of a long frame";
    // A frame of a microsecond: the first is drawn at once and found slow, the rest in bands.
    EXPECT_EQ(bandedFrames(1e-6, 3), 2u) << "a frame's drawing is longer than a short frame";
    EXPECT_EQ(bandedFrames(1000, 2), 1u) << "quick again: one more in bands, then on one thread";
}

TEST_F(KeptPixels, OnePainterKeepsAtATime)
{
    gfx::Painter first(backend->Renderer(), backend->SoftwareTarget());
    ASSERT_TRUE(first.KeepPixelOps());
    EXPECT_EQ(gfx::PixelQueue::Active() != nullptr, true);
    {
        gfx::Painter second(backend->Renderer(), backend->SoftwareTarget());
        EXPECT_FALSE(second.KeepPixelOps());
    }
    EXPECT_TRUE(first.KeepPixelOps()) << "still the one keeping";
}
