// A copy prepared at its drawn size and tint looks as the painter's own scaled, tinted copy does, is made the
// second time the same is drawn and then kept (shared by drawers of the same, let go once its drawer stops drawing
// it), and a drawer whose size or tint keeps changing makes none. A copy drawn in
// parts (opaque runs unblended, transparent rows and margins left out) covers what it shows exactly once and lands
// on the very pixels the whole copy does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/World.h"
#include "engine/render/Painter.h"
#include "engine/render/StretchCache.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/HeadlessScreen.h"

using namespace engine;

namespace {

// Fixture of the tests that compare one way of drawing with another: gtest builds it anew for
// every TEST_F, so a test may swap `picture` or fill the screen without touching the next one. The
// reference and the tried frame both go through Frame, so they differ only in what `draw` does.
struct StretchScene : ::testing::Test {
    std::unique_ptr<HeadlessBackend> backend;
    std::shared_ptr<Texture> picture;

    void SetUp() override
    {
        backend = rendertest::MakeHeadlessScreen();
        // A fatal failure in SetUp makes gtest skip the test's body, so the tests use `backend`
        // without checking it again.
        ASSERT_TRUE(backend);
        // Soft-edged stripes: translucent texels that a wrong blend or a misplaced copy shows.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
        // Pitch is in bytes, hence the division by 4 to step in Uint32 pixels. Alpha runs from 15
        // at y = 0 to 250 at y = 47 and does not wrap, so no texel is fully opaque or fully clear
        // and the blend matters for the whole picture.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                    SDL_MapRGBA(surface->format, (x * 4) & 255, x % 8 < 4 ? 220 : 40, 90, (y * 5 + 15) & 255);
        picture = std::make_shared<Texture>("", "stripes", surface);
    }

    // The output's pixels after `draw` on a cleared frame.
    std::vector<Uint32> Frame(const std::function<void(gfx::Painter&)>& draw)
    {
        // The order matters: the painter is flushed first, then SDL, which may hold its render
        // commands in a queue until SDL_RenderFlush. Reading the surface before both would compare
        // unfinished frames.
        backend->Clear();
        gfx::Painter painter(backend->Renderer());
        painter.Clear({0.2f, 0.3f, 0.25f, 1});
        draw(painter);
        painter.Flush();
        SDL_RenderFlush(backend->Renderer());
        return rendertest::SurfacePixels(backend->Surface());
    }

    // Draws one whole frame with the current `picture`, through `cache` or, when that is null,
    // straight by the painter as the reference. `at`, `w` and `h` are logical; y grows upwards, so
    // `at` is the lower left corner. Two calls with the same arguments count as two frames of a
    // steady drawer.
    std::vector<Uint32> Draw(StretchCache* cache, IntRect src, gfx::Pt at, float w, float h, Color c)
    {
        const gfx::Pt q[4] = {{at.x, at.y}, {at.x + w, at.y}, {at.x + w, at.y + h}, {at.x, at.y + h}};
        SDL_Texture* tex = picture->Get(backend->Renderer());
        return Frame([&](gfx::Painter& painter) {
            if (cache)
                cache->Draw(painter, *picture, tex, src, q, c);
            else
                painter.DrawQuad(tex, picture->Width(), picture->Height(), src, q, c);
        });
    }
    // Pixels apart by more than the fast blit's rounding in some channel.
    static int Differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b)
    {
        return rendertest::PixelsApart(a, b, 8);
    }
};

// Three frames for each case: the first is drawn without a copy, the second makes it and the third
// reuses it. All three must match the direct drawing, so a player of the picture sees no change
// when the copy takes over.
TEST_F(StretchScene, PreparedCopiesLookLikeThePaintersOwnAndAreMadeOnce)
{
    struct Case {
        const char* name;
        IntRect src;
        float w, h;
        Color c;
    };
    // With two logical pixels to an output pixel, 300 x 220 comes out as 150 x 110, while 128 x 96
    // comes out as 64 x 48, the picture's own size, so there the tint alone is at work. The last
    // case is 250 x 150 output pixels.
    const Case cases[] = {
        {"scaled", {0, 0, 64, 48}, 300, 220, {1, 1, 1, 1}},
        {"tinted at its own size", {0, 0, 64, 48}, 128, 96, {0.6f, 0.8f, 1, 1}},
        {"a part, scaled and faded", {8, 4, 40, 30}, 170, 90, {1, 0.5f, 0.5f, 0.5f}},
        {"partly beside the screen", {0, 0, 64, 48}, 500, 300, {0.9f, 0.9f, 0.9f, 1}},
    };
    for (const Case& c : cases) {
        // The position is chosen by the case's name, so the text here must stay equal to the one
        // in the table. The std::string makes it a comparison of characters rather than of
        // pointers. From x = -170, the first 85 output columns fall left of the screen.
        const gfx::Pt at = std::string(c.name) == "partly beside the screen" ? gfx::Pt{-170, 1700} : gfx::Pt{301, 917};
        // A new cache for each case, so that its counts start from zero.
        StretchCache cache;
        const auto direct = Draw(nullptr, c.src, at, c.w, c.h, c.c);
        EXPECT_LE(Differing(direct, Draw(&cache, c.src, at, c.w, c.h, c.c)), 0) << c.name << ": first sight";
        EXPECT_EQ(cache.Copies(), 0u) << c.name << ": no copy for a size drawn once";
        EXPECT_LE(Differing(direct, Draw(&cache, c.src, at, c.w, c.h, c.c)), 0) << c.name << ": the copy";
        EXPECT_EQ(cache.Copies(), 1u) << c.name;
        EXPECT_LE(Differing(direct, Draw(&cache, c.src, at, c.w, c.h, c.c)), 0) << c.name << ": the copy again";
        EXPECT_EQ(cache.Size(), 1u) << c.name << ": drawn again from the same copy";
    }
}

TEST_F(StretchScene, ADrawerThatKeepsChangingMakesNoCopiesAndHoldsFewEntries)
{
    StretchCache cache;  // two logical pixels to an output pixel: every frame a pixel wider
    // Widths go from 200 to 318 logical, which is 100 to 159 output pixels: sixty different sizes,
    // none seen twice.
    for (int i = 0; i < 60; ++i) Draw(&cache, {0, 0, 64, 48}, {100, 100}, 200.0f + 2 * i, 150, {1, 1, 1, 1});
    EXPECT_EQ(cache.Copies(), 0u);
    // Sixty sizes were drawn, so staying within this bound shows that entries of sizes no longer
    // drawn are dropped while the drawer is still changing.
    EXPECT_LE(cache.Size(), 18u);
    // Once it settles, the second frame at one size makes the copy.
    Draw(&cache, {0, 0, 64, 48}, {100, 100}, 400, 150, {1, 1, 1, 1});
    // 400 logical is 200 output pixels, a width the loop did not reach, so the draw before this
    // one was the first sight of it and this is the second.
    Draw(&cache, {0, 0, 64, 48}, {100, 100}, 400, 150, {1, 1, 1, 1});
    EXPECT_EQ(cache.Copies(), 1u);
}

// An RGBA32 picture whose alpha at (x, y) is `alpha(x, y)` (colours vary so a misplaced part shows).
SDL_Surface* PictureOf(int w, int h, const std::function<int(int, int)>& alpha)
{
    // The caller owns the surface: it either frees it or hands it to a Texture, which takes it
    // over.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, (x * 7) & 255, (y * 11) & 255, (x * y) & 255, static_cast<Uint8>(alpha(x, y)));
    return s;
}

// Reads one pixel of a 32-bit surface. The channels are taken apart by the surface's own format,
// so their order in memory does not matter here.
Uint8 AlphaAt(const SDL_Surface* s, int x, int y)
{
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b, &a);
    return a;
}

// One picture, given as a size and an alpha for each pixel. The same cases serve the check of how
// the parts are cut and the two checks of how they look when drawn.
struct PartsCase {
    const char* name;
    int w, h;
    std::function<int(int, int)> alpha;
    bool mostlyCopied;  // most of what shows is opaque and should be copied
};

std::vector<PartsCase> PartsCases()
{
    // Captured by value in the disc's lambda below: that lambda leaves this function inside a
    // std::function, and a reference to this local would dangle.
    auto inDisc = [](int x, int y, int cx, int cy, int r) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
    // The cases differ in how their opaque pixels lie. The bar is one solid block in columns 20 to
    // 69 and rows 8 to 29; the disc's runs change length from row to row; in the dots, an opaque
    // pixel comes once in 23 columns of a row, so its runs are a single pixel long.
    return {
        {"rounded panel", 120, 80,
         [](int x, int y) {
             // Distance to the inner rectangle of columns 10 to 109 and rows 10 to 69, zero inside
             // it. At (0, 0) the squares sum to 200 and the pixel is clear; at (3, 3) to 98, so
             // 128; at (5, 5) to 50, so opaque. The straight sides get a translucent rim two
             // pixels wide, as 10 and 9 squared exceed 64 but 8 squared does not.
             const int dx = std::max({0, 10 - x, x - 109}), dy = std::max({0, 10 - y, y - 69});
             return dx * dx + dy * dy > 100 ? 0 : dx * dx + dy * dy > 64 ? 128 : 255;
         },
         true},
        {"disc with a soft rim", 90, 90,
         [inDisc](int x, int y) { return inDisc(x, y, 45, 45, 40) ? 255
                                      : inDisc(x, y, 45, 45, 43)  ? 90
                                                                  : 0; }, true},
        {"transparent margins around a bar", 100, 40,
         [](int x, int y) { return x >= 20 && x < 70 && y >= 8 && y < 30 ? 255 : 0; }, true},
        {"translucent all over", 60, 50, [](int, int) { return 120; }, false},
        {"opaque all over", 70, 30, [](int, int) { return 255; }, true},
        {"nothing to show", 40, 40, [](int, int) { return 0; }, false},
        {"scattered dots", 64, 64,
         [](int x, int y) { return (x * 31 + y * 17) % 23 == 0 ? 255
                                : (x + y) % 19 == 0            ? 60
                                                               : 0; }, false},
    };
}

TEST(CopyParts, CoverWhatShowsOnceAndCopyOnlyOpaquePixels)
{
    for (const PartsCase& c : PartsCases()) {
        SDL_Surface* s = PictureOf(c.w, c.h, c.alpha);
        const auto rows = gfx::RowSpansOf(s);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.h)) << c.name;
        const auto parts = gfx::CopyPartsOf(rows, c.w);
        // How many parts cover each pixel, row after row, so pixel (x, y) is at y * w + x.
        std::vector<int> covered(static_cast<std::size_t>(c.w * c.h), 0);
        long copied = 0, shown = 0;
        for (const gfx::CopyPart& p : parts) {
            // Must come before the loops below: a part reaching outside the picture would index
            // past the end of `covered`. The ASSERT leaves the test at once, where an EXPECT would
            // go on.
            ASSERT_TRUE(p.rect.x >= 0 && p.rect.y >= 0 && p.rect.w > 0 && p.rect.h > 0 && p.rect.x + p.rect.w <= c.w &&
                        p.rect.y + p.rect.h <= c.h)
                << c.name;
            for (int y = p.rect.y; y < p.rect.y + p.rect.h; ++y)
                for (int x = p.rect.x; x < p.rect.x + p.rect.w; ++x) {
                    ++covered[static_cast<std::size_t>(y * c.w + x)];
                    // An opaque part is put on the screen unblended, so a single pixel in it with
                    // less alpha would replace the background instead of mixing with it.
                    if (p.opaque) {
                        EXPECT_EQ(AlphaAt(s, x, y), 255) << c.name << " copies (" << x << ", " << y << ")";
                        ++copied;
                    }
                }
        }
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const int n = covered[static_cast<std::size_t>(y * c.w + x)];
                // A translucent pixel drawn twice is blended twice and comes out too strong, so
                // overlap is wrong even where the colours agree.
                EXPECT_LE(n, 1) << c.name << " draws (" << x << ", " << y << ") twice";
                // The demand is one-sided: a clear pixel may lie inside a blended part or be left
                // out, as it changes nothing, but one that shows must be covered.
                if (AlphaAt(s, x, y) != 0) {
                    ++shown;
                    EXPECT_EQ(n, 1) << c.name << " leaves out (" << x << ", " << y << ")";
                }
            }
        // More than half of what shows must be in opaque parts. The bar shows 50 * 22 = 1100
        // pixels, so at least 551 of them have to be copied; blending everything would pass the
        // checks above but fail here. The empty picture must give no parts, and the remaining
        // cases have no demand on the share.
        if (c.mostlyCopied) {
            EXPECT_GT(copied * 2, shown) << c.name;
        } else if (shown == 0) {
            EXPECT_TRUE(parts.empty()) << c.name;
        }
        SDL_FreeSurface(s);
    }
}

TEST_F(StretchScene, DrawersOfTheSamePartSizeAndTintShareOneCopyWhichGoesWithTheLastOfThem)
{
    const IntRect src{8, 4, 40, 30};
    const Color faded{1, 0.5f, 0.5f, 0.5f};
    const auto direct = Draw(nullptr, src, {301, 917}, 170, 90, faded);
    // The count is shared by all caches, so the test measures against what was there before its
    // own.
    const std::size_t before = StretchCache::LiveCopies();
    {
        // The caches live in this block so that their destructors have run when the count is
        // checked after it.
        StretchCache first, second, otherTint;
        // Two rounds, as the first draw of a size makes no copy. The two caches differ in tint
        // alone, which gives two copies and not one.
        for (int i = 0; i < 2; ++i) {
            Draw(&first, src, {301, 917}, 170, 90, faded);
            Draw(&otherTint, src, {301, 917}, 170, 90, {1, 1, 1, 0.5f});
        }
        ASSERT_EQ(first.Copies(), 1u);
        EXPECT_EQ(StretchCache::LiveCopies(), before + 2);
        // Another place on the screen, the same size and tint: the same copy.
        const auto elsewhere = Draw(nullptr, src, {20, 40}, 170, 90, faded);
        Draw(&second, src, {20, 40}, 170, 90, faded);
        EXPECT_LE(Differing(elsewhere, Draw(&second, src, {20, 40}, 170, 90, faded)), 0) << "the shared copy";
        // Copies() counts what this cache holds, shared or not, while LiveCopies() counts the
        // distinct ones: `second` has one, yet the total stays at two.
        EXPECT_EQ(second.Copies(), 1u);
        EXPECT_EQ(StretchCache::LiveCopies(), before + 2) << "a second copy of the same was made";
        // Gives up the first cache's hold on the copy. `second` must keep it usable by itself,
        // which the next frame shows.
        first.Clear();
        EXPECT_LE(Differing(elsewhere, Draw(&second, src, {20, 40}, 170, 90, faded)), 0) << "its first drawer gone";
        // Another picture's part of the same size and tint is not this one's.
        std::shared_ptr<Texture> kept = picture;
        // Draw reads the `picture` member, so swapping it changes what `third` draws. `kept` holds
        // the striped picture alive meanwhile and puts it back below.
        picture = std::make_shared<Texture>("", "plain", PictureOf(64, 48, [](int, int) { return 255; }));
        StretchCache third;
        Draw(&third, src, {20, 40}, 170, 90, faded);
        Draw(&third, src, {20, 40}, 170, 90, faded);
        EXPECT_EQ(StretchCache::LiveCopies(), before + 3);
        picture = kept;
    }
    EXPECT_EQ(StretchCache::LiveCopies(), before) << "copies outlived their drawers";
    StretchCache again;
    Draw(&again, src, {301, 917}, 170, 90, faded);
    EXPECT_LE(Differing(direct, Draw(&again, src, {301, 917}, 170, 90, faded)), 0) << "made again";
}

// Three tints are drawn for two frames each and get a copy each; then the last alone is drawn
// until the others have been idle too long.
TEST_F(StretchScene, ACopyItsDrawerStoppedDrawingIsLetGoAndMadeAgainWithTheSamePixelsWhenDrawnAgain)
{
    World world;  // its frames are the drawer's clock
    // Sets the frame number directly instead of stepping the world, so the test decides exactly
    // how many frames pass between draws.
    auto frame = [&](std::int64_t f) { world.GetTimeState().frameCount = f; };
    const IntRect src{0, 0, 64, 48};
    const Color steps[] = {{1, 1, 1, 0.9f}, {1, 1, 1, 0.6f}, {1, 1, 1, 1}};  // a fade that ends at full colour
    StretchCache cache;
    std::int64_t f = 1;
    std::vector<Uint32> fadeStep;
    for (const Color& c : steps) {
        frame(f++);
        Draw(&cache, src, {100, 100}, 300, 220, c);
        frame(f++);
        const auto shown = Draw(&cache, src, {100, 100}, 300, 220, c);
        // Kept from the second frame of the first step, when it is already drawn from its copy,
        // for comparison with the copy made later.
        if (fadeStep.empty()) fadeStep = shown;
    }
    EXPECT_EQ(cache.Copies(), 3u);
    // `f` is 7 here and the other two steps were last drawn at frames 2 and 4. The loop runs up to
    // and including frame 7 + kIdleFrames, so both have been idle for longer than kIdleFrames by
    // its end, while the full-coloured one is drawn throughout.
    for (std::int64_t end = f + StretchCache::kIdleFrames; f <= end; ++f) {
        frame(f);
        Draw(&cache, src, {100, 100}, 300, 220, steps[2]);
    }
    EXPECT_EQ(cache.Copies(), 1u) << "the fade's steps kept their copies";
    // Back to the first step: its copy made again at once, with the pixels it had.
    frame(++f);
    EXPECT_LE(Differing(fadeStep, Draw(&cache, src, {100, 100}, 300, 220, steps[0])), 0);
    // The full-coloured copy and the remade one. A single draw was enough, where a size and tint
    // not drawn before take two.
    EXPECT_EQ(cache.Copies(), 2u);
}

TEST_F(StretchScene, ACopyDrawnInPartsLandsOnTheWholeCopysPixels)
{
    SDL_Renderer* renderer = backend->Renderer();
    // Logical positions that fall on and between output pixels (two logical pixels to one output pixel).
    const gfx::Pt places[] = {{300, 900}, {301, 917}, {300.5f, 899.75f}, {-37.25f, 1850.5f}, {1001.3f, 13.9f}};
    for (const PartsCase& c : PartsCases()) {
        SDL_Surface* s = PictureOf(c.w, c.h, c.alpha);
        std::vector<gfx::RowSpan> rows;
        // Stretched to its own size, so the copy has the picture's pixels and any difference below
        // comes from the drawing. `rows` is filled in the same call.
        SDL_Texture* copy = Texture::StretchSurface(renderer, s, nullptr, c.w, c.h, 0xFFFFFFFFu, &rows);
        ASSERT_TRUE(copy) << c.name;
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.h)) << c.name;
        const auto parts = gfx::CopyPartsOf(rows, c.w);
        for (const gfx::Pt at : places) {
            const float w = 2.0f * c.w + 0.5f, h = 2.0f * c.h + 0.25f;  // the size a drawer at this place covers
            const gfx::Pt q[4] = {{at.x, at.y}, {at.x + w, at.y}, {at.x + w, at.y + h}, {at.x, at.y + h}};
            int outW = 0, outH = 0;
            // The comparison holds only if the quad comes out at exactly the copy's size, or the
            // whole copy would be scaled and the parts would not match. For the 120 wide panel,
            // 240.5 logical is 120.25 output pixels and has to give 120.
            ASSERT_TRUE(SoftwarePixelSize(renderer, q, outW, outH));
            ASSERT_EQ(outW, c.w);
            ASSERT_EQ(outH, c.h);
            const auto whole = Frame([&](gfx::Painter& p) {
                p.DrawQuad(copy, c.w, c.h, IntRect{0, 0, c.w, c.h}, q, {1, 1, 1, 1});
            });
            const auto inParts = Frame([&](gfx::Painter& p) { p.DrawCopyParts(copy, c.w, c.h, q, parts); });
            int differing = 0;
            // Counts pixels that differ at all, with no tolerance: a part placed one pixel off or
            // blended in another way is caught even where the colours are close.
            for (std::size_t i = 0; i < whole.size(); ++i) differing += whole[i] != inParts[i];
            EXPECT_EQ(differing, 0) << c.name << " at (" << at.x << ", " << at.y << ")";
        }
        SDL_DestroyTexture(copy);
        SDL_FreeSurface(s);
    }
}

// World labels keep their colour as a modulation of the stretched copy: the renderer then blends as it does the
// scaled, tinted copy of the picture itself.
TEST_F(StretchScene, AnUntintedCopyDrawnInPartsWithAColourLandsOnTheTintedScaledCopysPixels)
{
    SDL_Renderer* renderer = backend->Renderer();
    // The last tint has an alpha of 0.55, so even the parts marked opaque must then mix with the
    // background to match the reference.
    const Color tints[] = {{0.64f, 0.44f, 0.25f, 1}, {1, 0.5f, 1, 1}, {0.3f, 0.9f, 0.6f, 0.55f}};
    const gfx::Pt places[] = {{300, 900}, {300.5f, 899.75f}, {-37.25f, 1850.5f}};
    for (const PartsCase& c : PartsCases()) {
        SDL_Surface* s = PictureOf(c.w, c.h, c.alpha);
        Texture picture("", "case", s);  // takes the surface
        SDL_Texture* tex = picture.Get(renderer);
        ASSERT_TRUE(tex) << c.name;
        // Half as large again: the panel's 120 x 80 becomes 180 x 120. The sizes of the cases are
        // all even, so the division loses nothing.
        const int outW = c.w * 3 / 2, outH = c.h * 3 / 2;  // stretched, not a one-to-one copy
        for (const gfx::Pt at : places) {
            const float w = 2.0f * outW + 0.5f, h = 2.0f * outH + 0.25f;  // two logical pixels to one output pixel
            const gfx::Pt q[4] = {{at.x, at.y}, {at.x + w, at.y}, {at.x + w, at.y + h}, {at.x, at.y + h}};
            int pw = 0, ph = 0;
            ASSERT_TRUE(SoftwarePixelSize(renderer, q, pw, ph));
            ASSERT_EQ(pw, outW);
            ASSERT_EQ(ph, outH);
            std::vector<gfx::RowSpan> rows;
            SDL_Texture* copy = picture.MakeStretched(renderer, 0, 0, c.w, c.h, outW, outH, 0xFFFFFFFFu, &rows);
            ASSERT_TRUE(copy) << c.name;
            // Cut from the rows of the stretched copy and for its width, not the picture's, since
            // the parts are rectangles within the copy.
            const auto parts = gfx::CopyPartsOf(rows, outW);
            for (const Color& tint : tints) {
                const auto scaled = Frame([&](gfx::Painter& p) {
                    p.DrawQuad(tex, c.w, c.h, IntRect{0, 0, c.w, c.h}, q, tint);
                });
                const auto inParts = Frame([&](gfx::Painter& p) { p.DrawCopyParts(copy, outW, outH, q, parts, tint); });
                int differing = 0;
                for (std::size_t i = 0; i < scaled.size(); ++i) differing += scaled[i] != inParts[i];
                EXPECT_EQ(differing, 0) << c.name << " at (" << at.x << ", " << at.y << ") alpha " << tint.a;
            }
            SDL_DestroyTexture(copy);
        }
    }
}

TEST(StretchSurface, APictureOfAnotherFormatStretchesToTheSamePixelsAsTheGeneralBlit)
{
    // Rendered text comes as ARGB8888; its copies are RGBA32 as every other.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer);
    SDL_Surface* text = SDL_CreateRGBSurfaceWithFormat(0, 298, 132, 32, SDL_PIXELFORMAT_ARGB8888);
    // A fixed seed, so that a failure comes back with the same pixels on the next run.
    std::srand(5);
    // rand() may give as few as 15 bits; the unsigned multiplication wraps and spreads them over
    // the whole pixel, alpha included.
    for (int i = 0; i < text->w * text->h; ++i)
        static_cast<Uint32*>(text->pixels)[i] = static_cast<Uint32>(std::rand()) * 2654435761u;
    // Reads a texture back by copying it one to one into the corner of the target. Without
    // blending, the texels arrive with their own alpha instead of mixed with the cleared
    // background, so clear texels are compared too. The target, 400 x 300, has room for the
    // largest size below.
    auto pixelsOf = [&](SDL_Texture* t, int w, int h) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        const SDL_Rect r{0, 0, w, h};
        SDL_RenderCopy(renderer, t, &r, &r);
        SDL_RenderFlush(renderer);
        std::vector<Uint32> out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.push_back(static_cast<Uint32*>(target->pixels)[y * target->pitch / 4 + x]);
        return out;
    };
    // Exactly half, the picture's own size, slightly wider but much lower, much narrower but
    // almost as high, and a single pixel.
    const struct {
        int w, h;
    } sizes[] = {{149, 66}, {298, 132}, {300, 50}, {37, 131}, {1, 1}};
    for (const auto& size : sizes) {
        SDL_Surface* reference = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_RGBA32);
        // A surface with an alpha channel blends by default; the scaled blit would then mix the
        // text into the empty reference instead of copying its pixels.
        SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_NONE);
        ASSERT_EQ(SDL_BlitScaled(text, nullptr, reference, nullptr), 0);
        SDL_Texture* expected = SDL_CreateTextureFromSurface(renderer, reference);
        std::vector<gfx::RowSpan> rows;
        SDL_Texture* made = Texture::StretchSurface(renderer, text, nullptr, size.w, size.h, 0xFFFFFFFFu, &rows);
        ASSERT_TRUE(expected && made);
        // The rows noted while stretching must equal those found by scanning the finished
        // reference, as the parts are cut from them.
        EXPECT_EQ(rows, gfx::RowSpansOf(reference)) << size.w << "x" << size.h;
        EXPECT_EQ(pixelsOf(made, size.w, size.h), pixelsOf(expected, size.w, size.h)) << size.w << "x" << size.h;
        SDL_DestroyTexture(made);
        SDL_DestroyTexture(expected);
        SDL_FreeSurface(reference);
    }
    SDL_FreeSurface(text);
    // The renderer goes before `target`, the surface it draws on.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace

// A picture drawn one to one and untinted onto the screen the painter fills is copied from the picture itself in
// the parts its rows give: its opaque middle unblended, its clear margins not at all, and the pixels those of the
// renderer's own blended copy.
TEST(OneToOneCopies, AreCopiedFromThePictureInPartsWithTheRenderersPixels)
{
    auto backend = rendertest::MakeHeadlessScreen();
    ASSERT_TRUE(backend);
    // Clear margins, soft edges and an opaque middle.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 80, 60, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            // Distance to the nearest border. Up to 5 it is clear, 6 gives 40, 11 gives 240, and
            // from 12 on it is opaque.
            const int edge = std::min({x, y, 79 - x, 59 - y});
            const Uint8 a = edge < 6 ? 0 : edge < 12 ? static_cast<Uint8>(40 * (edge - 5)) : 255;
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                SDL_MapRGBA(surface->format, (x * 3) & 255, (y * 4) & 255, 150, a);
        }
    auto picture = std::make_shared<Texture>("", "framed", surface);
    SDL_Renderer* r = backend->Renderer();
    SDL_Texture* tex = picture->Get(r);
    ASSERT_TRUE(tex);
    // Cuts the frame unevenly: two clear columns remain on the left and none on the right, four
    // clear rows at the top and two at the bottom. Parts taken from the whole picture's rows
    // without regard to `src` would land wrong.
    const IntRect src{4, 2, 70, 54};
    // 2 logical pixels to an output pixel: the quad covers src's size in output pixels.
    const gfx::Pt at{301, 917};
    const gfx::Pt q[4] = {{at.x, at.y}, {at.x + 140, at.y}, {at.x + 140, at.y + 108}, {at.x, at.y + 108}};
    auto background = [&] {
        backend->Clear();
        gfx::Painter painter(r);
        painter.Clear({0.2f, 0.3f, 0.25f, 1});
    };
    // The renderer's own copy.
    background();
    const SDL_Rect s{src.x, src.y, src.w, src.h};
    // SDL measures y downwards from the top, the quad upwards from the bottom, so the rectangle
    // starts at the quad's upper edge, at.y + 108 in logical height.
    const SDL_FRect d{at.x, static_cast<float>(Screen::height) - at.y - 108, 140, 108};
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(r, tex, &s, &d);
    SDL_RenderFlush(r);
    const std::vector<Uint32> reference = rendertest::SurfacePixels(backend->Surface());
    StretchCache cache;
    // Two frames, because the second is when a stretched picture would get its copy.
    for (int frame = 0; frame < 2; ++frame) {
        background();
        int calls = 0;
        {
            gfx::Painter painter(r);
            painter.SetSoftwareTarget(backend->SoftwareTarget());
            cache.Draw(painter, *picture, tex, src, q, Color::White());
            calls = painter.DrawCalls();
        }
        SDL_RenderFlush(r);
        EXPECT_EQ(rendertest::PixelsApart(reference, rendertest::SurfacePixels(backend->Surface()), 3), 0) << frame;
        // The background was cleared by another painter, so these calls belong to the picture; one
        // drawn whole would not need more than two.
        EXPECT_GT(calls, 2) << frame << ": not copied in parts";
        EXPECT_EQ(cache.Copies(), 0u) << frame << ": a copy was made of a picture drawn at its own size";
    }
}

// An 8 x 8 picture of one colour is blown up to 600 x 450 output pixels. The cache has to give the
// renderer's look without keeping a stretched copy, however long the size holds.
TEST(OneColourPictures, AreFilledWithTheirModulatedColourAndNeverCopied)
{
    auto backend = rendertest::MakeHeadlessScreen();
    ASSERT_TRUE(backend);
    SDL_Renderer* r = backend->Renderer();
    struct Case {
        const char* name;
        Uint8 red, green, blue, alpha;
        Color tint;
    };
    // In the second case the modulated colour is about (115, 162, 90) with alpha 153: 230 * 0.5,
    // 180 * 0.9, 90 * 1 and 255 * 0.6. An opaque picture thus still has to be blended once its
    // tint is faded.
    const Case cases[] = {
        {"a translucent shade", 0, 0, 0, 150, {1, 1, 1, 1}},
        {"an opaque panel, tinted and faded", 230, 180, 90, 255, {0.5f, 0.9f, 1, 0.6f}},
    };
    for (const Case& c : cases) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, c.red, c.green, c.blue, c.alpha));
        auto picture = std::make_shared<Texture>("", "flat", surface);
        SDL_Texture* tex = picture->Get(r);
        ASSERT_TRUE(tex);
        const gfx::Pt at{-40, 300};
        const gfx::Pt q[4] = {{at.x, at.y}, {at.x + 1200, at.y}, {at.x + 1200, at.y + 900}, {at.x, at.y + 900}};
        // Null draws the reference by the painter; both ways share the same target and background,
        // so the cache is the one difference.
        auto frame = [&](StretchCache* cache) {
            backend->Clear();
            {
                gfx::Painter painter(r);
                painter.SetSoftwareTarget(backend->SoftwareTarget());
                painter.Clear({0.2f, 0.3f, 0.25f, 1});
                if (cache)
                    cache->Draw(painter, *picture, tex, {0, 0, 8, 8}, q, c.tint);
                else
                    painter.DrawQuad(tex, 8, 8, {0, 0, 8, 8}, q, c.tint);
                painter.Flush();
            }
            SDL_RenderFlush(r);
            return rendertest::SurfacePixels(backend->Surface());
        };
        const std::vector<Uint32> reference = frame(nullptr);
        StretchCache cache;
        // Three frames: first sight, the frame in which another picture would get its copy, and
        // one after it.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rendertest::PixelsApart(reference, frame(&cache), 3), 0) << c.name << ", frame " << i;
            EXPECT_EQ(cache.Copies(), 0u) << c.name << ", frame " << i << ": a stretched copy was made";
        }
    }
}
