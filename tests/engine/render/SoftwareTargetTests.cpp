// What the painter writes on the software target itself, against what the renderer draws for the same calls:
// fills land on the renderer's very pixels, copies in parts on the same pixels within blend rounding
// (the renderer's blend rounds down by up to 3 levels, ours to nearest), and nothing lands beside either.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Painter.h"
#include "engine/render/PixelBlit.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/HeadlessScreen.h"

using namespace engine;

namespace {

struct SoftwareTarget : ::testing::Test {
    std::unique_ptr<HeadlessBackend> backend;
    std::shared_ptr<Texture> pattern;

    void SetUp() override
    {
        backend = rendertest::MakeHeadlessScreen();
        ASSERT_TRUE(backend);
        pattern = std::make_shared<Texture>("", "pattern", rendertest::PatternSurface());
    }

    // A frame over a varied background (the pattern stretched over the screen, opaque where it is), with `draw`
    // made by a painter that fills the software target itself or leaves every draw to the renderer.
    template <class Draw>
    std::vector<Uint32> Frame(bool ourOwn, Draw draw)
    {
        backend->Clear();
        {
            gfx::Painter painter(backend->Renderer());
            painter.Clear({0.2f, 0.3f, 0.25f, 1});
            const gfx::Pt screen[4] = {{0, 0}, {1080, 0}, {1080, 1920}, {0, 1920}};
            painter.DrawQuad(pattern->Get(backend->Renderer()), 64, 48, IntRect{0, 0, 64, 48}, screen, {1, 1, 1, 1});
            painter.Flush();
            if (ourOwn) painter.SetSoftwareTarget(backend->Surface());
            draw(painter);
            painter.Flush();
        }
        SDL_RenderFlush(backend->Renderer());
        return rendertest::SurfacePixels(backend->Surface());
    }

    static int Differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b, int tolerance)
    {
        return rendertest::PixelsApart(a, b, tolerance);
    }
};

struct Place {
    const char* name;
    float x, y, w, h;  // logical pixels, origin bottom-left
};

// Inside, on fractional edges, beside each edge of the screen, smaller than a pixel, and the whole screen.
const Place kPlaces[] = {
    {"inside", 300, 500, 240, 120},
    {"fractional", 301.3f, 499.7f, 240.9f, 121.5f},
    {"beside the left", -50.5f, 900, 200, 90},
    {"beside the right", 1000, 40, 300, 77},
    {"beside the top", 500, 1850, 120, 300},
    {"beside the bottom", 20, -60.2f, 99, 100},
    {"under a pixel", 700.2f, 700.2f, 0.6f, 0.6f},
    {"the screen", 0, 0, 1080, 1920},
};

}  // namespace

TEST_F(SoftwareTarget, FillsLandOnTheRenderersOwnPixels)
{
    const Color colours[] = {{0.6f, 0.3f, 0.9f, 1},
                             {1, 1, 1, 0.5f},
                             {0.04f, 0.11f, 0.17f, 0.533f},
                             {0.9f, 0.2f, 0.6f, 254 / 255.0f},
                             {0.3f, 0.8f, 0.1f, 1 / 255.0f}};
    for (const Place& p : kPlaces)
        for (const Color& c : colours) {
            const gfx::Pt q[4] = {{p.x, p.y}, {p.x + p.w, p.y}, {p.x + p.w, p.y + p.h}, {p.x, p.y + p.h}};
            auto fill = [&](gfx::Painter& painter) { painter.FillQuad(q, c); };
            const auto renderer = Frame(false, fill), own = Frame(true, fill);
            EXPECT_NE(renderer, Frame(false, [](gfx::Painter&) {})) << p.name << ": the fill was drawn";
            EXPECT_EQ(Differing(renderer, own, 0), 0) << p.name << " alpha " << c.a;
        }
}

// A clear sets the renderer's own pixels over the whole target, over whatever was drawn before it.
TEST_F(SoftwareTarget, ClearsLandOnTheRenderersOwnPixels)
{
    const gfx::Pt box[4] = {{300, 500}, {540, 500}, {540, 620}, {300, 620}};
    for (const Color& c : {Color{0.09f, 0.2f, 0.31f, 1}, Color{1, 0.5f, 0, 1}, Color{0, 0, 0, 1}}) {
        auto clear = [&](gfx::Painter& painter) {
            painter.FillQuad(box, {0.9f, 0.1f, 0.1f, 1});  // opaque: the renderer draws it
            painter.Clear(c);
            painter.FillQuad(box, {1, 1, 1, 0.5f});
        };
        const auto renderer = Frame(false, clear), own = Frame(true, clear);
        EXPECT_EQ(Differing(renderer, own, 0), 0) << c.r;
        EXPECT_EQ(own.front(), renderer.front());
    }
}

TEST_F(SoftwareTarget, CopiesInPartsLookAsTheRenderersOwn)
{
    // A prepared copy (a streaming texture on this renderer) and a picture's own texture, both 64 x 48.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(SDL_BlitSurface(const_cast<SDL_Surface*>(pattern->Pixels()), nullptr, source, nullptr), 0);
    std::vector<gfx::RowSpan> rows;
    SDL_Texture* prepared = Texture::StretchSurface(backend->Renderer(), source, nullptr, 64, 48, 0xFFFFFFFFu, &rows);
    SDL_FreeSurface(source);
    ASSERT_NE(prepared, nullptr) << SDL_GetError();
    const std::vector<gfx::CopyPart> parts = gfx::CopyPartsOf(rows, 64);
    ASSERT_GT(parts.size(), 2u);
    struct Source {
        const char* name;
        SDL_Texture* texture;
    };
    const Source sources[] = {{"prepared copy", prepared}, {"picture", pattern->Get(backend->Renderer())}};
    const Color tints[] = {{1, 1, 1, 1}, {0.6f, 0.9f, 0.3f, 1}, {1, 0.5f, 1, 0.45f}};
    // Whole output pixels (the copy is one texel a pixel: 2 logical pixels at this scale).
    const Place places[] = {{"inside", 300, 500, 128, 96},
                            {"beside the left", -40, 900, 128, 96},
                            {"beside the right", 1000, 40, 128, 96},
                            {"beside the top", 500, 1860, 128, 96},
                            {"beside the bottom", 20, -50, 128, 96}};
    for (const Source& s : sources)
        for (const Place& p : places)
            for (const Color& t : tints) {
                const gfx::Pt q[4] = {{p.x, p.y}, {p.x + p.w, p.y}, {p.x + p.w, p.y + p.h}, {p.x, p.y + p.h}};
                auto copy = [&](gfx::Painter& painter) { painter.DrawCopyParts(s.texture, 64, 48, q, parts, t); };
                const auto renderer = Frame(false, copy), own = Frame(true, copy);
                EXPECT_NE(renderer, Frame(false, [](gfx::Painter&) {})) << s.name << " " << p.name;
                EXPECT_EQ(Differing(renderer, own, 3), 0) << s.name << " " << p.name << " tint " << t.r << t.a;
            }
    SDL_DestroyTexture(prepared);
}

// A composed picture under the whole output, copied row by row into the target, lands on the renderer's own copy's
// very pixels at every offset, and in place of the clear to come only when it covers the output.
TEST_F(SoftwareTarget, ComposedCopiesLandOnTheRenderersOwnPixels)
{
    const int outW = backend->Surface()->w, outH = backend->Surface()->h;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, outW + 61, outH + 43, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                SDL_MapRGBA(surface->format, (x * 7) & 255, (y * 5) & 255, (x + y) & 255, 255);
    Texture composed("", "composed", surface);
    // A second that keeps its pixels only in its device texture, as the farm's composed ground does.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(copy, nullptr);
    Texture deviceOnly("", "composed on the device", copy);
    ASSERT_TRUE(deviceOnly.KeepOnlyOn(backend->Renderer()));
    ASSERT_EQ(deviceOnly.Pixels(), nullptr);
    const Color background{0.2f, 0.3f, 0.25f, 1};
    struct Case {
        const char* name;
        int x, y;
        bool lands;
    };
    const Case cases[] = {{"at the corner", 0, 0, true},
                          {"shifted", -17, -29, true},
                          {"to its far corner", -61, -43, true},
                          {"short of the left edge", 3, 0, false},
                          {"short of the bottom", -61, -44, false}};
    for (Texture* picture : {&composed, &deviceOnly})
        for (const Case& c : cases) {
            bool drew[2] = {};
            std::vector<Uint32> frames[2];
            for (int own = 0; own < 2; ++own)
                frames[own] = Frame(own == 1, [&](gfx::Painter& painter) {
                    painter.ClearBeforeNextDraw(background);
                    drew[own] = painter.DrawComposedPixelCopy(*picture, background, c.x, c.y);
                });
            EXPECT_EQ(drew[0], c.lands) << picture->Name() << ", " << c.name;
            EXPECT_EQ(drew[1], c.lands) << picture->Name() << ", " << c.name;
            EXPECT_EQ(Differing(frames[0], frames[1], 0), 0) << picture->Name() << ", " << c.name;
        }
}

// The blend rounds to nearest in every lane, the vector body and the scalar tail alike, with and without a tint.
TEST(PixelBlit, BlendsWithExactRounding)
{
    constexpr int kWidth = 7;  // one block of four and a tail of three
    for (int tinted = 0; tinted < 2; ++tinted)
        for (int a = 0; a < 256; a += 3)
            for (int base = 0; base < 256; base += 17) {
                std::uint8_t src[kWidth * 4], dst[kWidth * 4], want[kWidth * 4];
                const gfx::Tint tint = tinted ? gfx::Tint{200, 90, 255, 170} : gfx::Tint{};
                const int tc[4] = {tint.r, tint.g, tint.b, tint.a};
                for (int i = 0; i < kWidth; ++i) {
                    for (int c = 0; c < 4; ++c) {
                        src[i * 4 + c] = static_cast<std::uint8_t>(c == 3 ? a : (base + 40 * i + 70 * c) & 255);
                        dst[i * 4 + c] = static_cast<std::uint8_t>((255 - base + 31 * i + 50 * c) & 255);
                    }
                    int s[4];
                    for (int c = 0; c < 4; ++c) s[c] = (src[i * 4 + c] * tc[c] + 127) / 255;
                    for (int c = 0; c < 4; ++c) {
                        const int over = c == 3 ? 255 : s[c];
                        want[i * 4 + c] =
                            static_cast<std::uint8_t>((over * s[3] + dst[i * 4 + c] * (255 - s[3]) + 127) / 255);
                    }
                }
                const gfx::PixelBlock from{src, kWidth * 4, kWidth, 1}, to{dst, kWidth * 4, kWidth, 1};
                gfx::BlitPixels(from, 0, 0, kWidth, 1, to, 0, 0, tint, true);
                for (int i = 0; i < kWidth * 4; ++i)
                    ASSERT_EQ(dst[i], want[i])
                        << "alpha " << a << " base " << base << " byte " << i << (tinted ? " tinted" : "");
            }
}

// Where the processor does rows eight pixels a step, every kind of row gives the four-at-a-time body's very pixels:
// widths that end in each body and the tail, blocks of clear and opaque texels (which the bodies skip or copy).
TEST(PixelBlit, WideRowsGiveTheNarrowRowsPixels)
{
    struct Kind {
        const char* name;
        bool fill, blend;
        gfx::Tint tint;
    };
    const Kind kinds[] = {{"blend", false, true, {}},
                          {"tinted blend", false, true, {200, 90, 255, 170}},
                          {"tinted copy", false, false, {30, 250, 128, 99}},
                          {"fill", true, true, {40, 110, 170, 136}}};
    const int widths[] = {1, 7, 8, 9, 12, 15, 16, 17, 33};
    // Enough rows of scattered bytes that every rounding case of the blend comes up.
    constexpr int kMost = 33, kRows = 400;
    auto frame = [&](const Kind& k, int w, bool wide) {
        gfx::UseWidePixelBodies(wide);
        std::vector<std::uint8_t> src(kMost * kRows * 4), dst(kMost * kRows * 4);
        std::uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<std::uint8_t>(seed >> 24);
        };
        for (int i = 0; i < kMost * kRows; ++i) {
            // Runs of eight clear, eight opaque and mixed texels, shifted a pixel per row.
            const int run = (i + i / kMost) / 8 % 3;
            for (int c = 0; c < 4; ++c) {
                const std::uint8_t any = next();
                const auto alpha = static_cast<std::uint8_t>(run == 0 ? 0 : run == 1 ? 255 : any);
                src[static_cast<std::size_t>(i * 4 + c)] = c < 3 ? any : alpha;
                dst[static_cast<std::size_t>(i * 4 + c)] = next();
            }
        }
        const gfx::PixelBlock from{src.data(), kMost * 4, kMost, kRows}, to{dst.data(), kMost * 4, kMost, kRows};
        if (k.fill)
            gfx::BlendFill(to, 0, 0, w, kRows, k.tint);
        else
            gfx::BlitPixels(from, 0, 0, w, kRows, to, 0, 0, k.tint, k.blend);
        return dst;
    };
    if (!gfx::UseWidePixelBodies(true)) GTEST_SKIP() << "this processor has no wider bodies";
    for (const Kind& k : kinds)
        for (const int w : widths) EXPECT_EQ(frame(k, w, true), frame(k, w, false)) << k.name << ", " << w << " wide";
    gfx::UseWidePixelBodies(true);
}

// A picture quad's rows gather the same texels eight at a time as one at a time: upright, turned, mirrored and
// scaled walks, ones that start or end beside the picture (clear texels there), and lengths ending in each lane.
// Nothing is written beyond a row.
TEST(PixelBlit, WideGatherGivesTheNarrowGathersTexels)
{
    constexpr int kW = 40, kH = 30;
    std::vector<std::uint32_t> picture(kW * kH);
    // Clear texels in runs along each row besides the ones beside the picture.
    for (int i = 0; i < kW * kH; ++i)
        picture[static_cast<std::size_t>(i)] = (i % kW) % 11 < 4 ? 0x00123456u : 0x01000000u * (1 + i % 250) + i;
    gfx::TexelWalk walk;
    walk.texels = reinterpret_cast<const std::uint8_t*>(picture.data());
    walk.pitch = kW * 4;
    walk.u0 = 2, walk.du = 33.5f, walk.v0 = 25, walk.dv = -21.25f;
    walk.tx0 = 2, walk.tx1 = 35, walk.ty0 = 3, walk.ty1 = 24;
    struct Walk {
        const char* name;
        double s, sdx, t, tdx;
    };
    const Walk walks[] = {{"upright", 0.01, 0.031, 0.4, 0},         {"turned", 0.02, 0.027, 0.1, 0.019},
                          {"mirrored", 0.97, -0.029, 0.8, -0.011},  {"enlarged", 0.2, 0.004, 0.3, 0.001},
                          {"from beside", -0.15, 0.03, 0.5, 0.002}, {"to beside", 0.6, 0.045, 0.95, 0.004},
                          {"onto the edge", 0.625, 0.125, 0.25, 0}};
    const int lengths[] = {1, 3, 7, 8, 9, 15, 16, 17, 31, 40};
    // The texels, and the span GatherRow gave checked against them: from the first to the last not wholly clear.
    auto gathered = [&](const Walk& w, int n, bool wide) {
        gfx::UseWidePixelBodies(wide);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(n) + 8, 0xDEADBEEFu);
        const auto [from, to] = gfx::GatherRow(walk, w.s, w.sdx, w.t, w.tdx, n, out.data());
        int first = 0, end = 0;
        for (int i = 0; i < n; ++i)
            if (out[static_cast<std::size_t>(i)] >> 24 != 0) {
                if (end == 0) first = i;
                end = i + 1;
            }
        EXPECT_EQ(from, first) << w.name << ", " << n << " long, wide " << wide;
        EXPECT_EQ(to, end) << w.name << ", " << n << " long, wide " << wide;
        return out;
    };
    if (!gfx::UseWidePixelBodies(true)) GTEST_SKIP() << "this processor has no wider bodies";
    for (const Walk& w : walks)
        for (const int n : lengths) {
            const auto wide = gathered(w, n, true), narrow = gathered(w, n, false);
            EXPECT_EQ(wide, narrow) << w.name << ", " << n << " long";
            EXPECT_EQ(wide[static_cast<std::size_t>(n)], 0xDEADBEEFu) << w.name << ": written beyond the row";
        }
    EXPECT_EQ(gathered(walks[4], 8, false)[0], 0u) << "a texel beside the picture is clear";
    EXPECT_EQ(gathered(walks[6], 8, true)[3], 0u) << "s = 1 lies beside the picture";
    gfx::UseWidePixelBodies(true);
}

TEST(PixelBlit, CopiesOnlyWhatLiesInBothBlocks)
{
    struct Case {
        const char* name;
        int sx, sy, w, h, dx, dy;
    };
    const Case cases[] = {
        {"inside", 1, 1, 3, 2, 2, 3},
        {"source beside its left and top", -2, -1, 4, 3, 0, 0},
        {"beyond the source", 3, 2, 9, 9, 0, 0},
        {"beside the target's left and top", 0, 0, 4, 4, -3, -2},
        {"beyond the target", 0, 0, 5, 5, 4, 4},
        {"wholly beside", 0, 0, 5, 5, 9, 0},
    };
    std::uint8_t src[5 * 4 * 4];
    for (int i = 0; i < 5 * 4; ++i)
        for (int c = 0; c < 4; ++c) src[i * 4 + c] = static_cast<std::uint8_t>(i + 1);
    for (const Case& k : cases) {
        std::uint8_t dst[6 * 6 * 4] = {};
        gfx::BlitPixels({src, 5 * 4, 5, 4}, k.sx, k.sy, k.w, k.h, {dst, 6 * 4, 6, 6}, k.dx, k.dy, {}, false);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                // The texel that lands on (x, y), if any.
                const int tx = x - k.dx + k.sx, ty = y - k.dy + k.sy;
                const bool lands = x >= k.dx && x < k.dx + k.w && y >= k.dy && y < k.dy + k.h && tx >= 0 && tx < 5 &&
                    ty >= 0 && ty < 4;
                const int want = lands ? ty * 5 + tx + 1 : 0;
                EXPECT_EQ(dst[(y * 6 + x) * 4], want) << k.name << " at (" << x << ", " << y << ")";
            }
    }
}

TEST_F(SoftwareTarget, FlatMeshesLookAsTheRenderersOwnAndBlendEachPixelOnce)
{
    auto mesh = [](std::vector<gfx::Pt> points, const std::vector<int>& indices, Color c) {
        return [points = std::move(points), indices, c](gfx::Painter& painter) {
            std::vector<gfx::Vertex> verts;
            for (const gfx::Pt& p : points) verts.push_back({p, 0, 0, c});
            painter.DrawTriangles(nullptr, verts, indices);
        };
    };
    const Color shade{0.1f, 0.15f, 0.2f, 0.78f}, solid{0.8f, 0.5f, 0.2f, 1};
    // A convex fan around its centre, as the farm's meshes are made.
    std::vector<gfx::Pt> fan{{540, 960}};
    std::vector<int> fanIndices;
    for (int i = 0; i <= 12; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 6;
        fan.push_back({540 + 301.7f * std::cos(a), 960 + 233.3f * std::sin(a)});
        if (i > 0) fanIndices.insert(fanIndices.end(), {0, i, i + 1});
    }
    struct Case {
        const char* name;
        std::function<void(gfx::Painter&)> draw;
        int edgePixels;  // about the outline's length in output pixels: edges may fall a pixel apart
    };
    const Case cases[] = {
        {"a translucent fan", mesh(fan, fanIndices, shade), 900},
        {"an opaque fan", mesh(fan, fanIndices, solid), 900},
        {"wound the other way", mesh({{100, 100}, {100, 700}, {600, 300}}, {0, 1, 2}, shade), 2 * 700},
        {"beside the screen", mesh({{-300, -200}, {500, 100}, {200, 2500}}, {0, 1, 2}, solid), 2 * 1400},
        {"a sliver", mesh({{100, 1000}, {900, 1003}, {100, 1004}}, {0, 1, 2}, shade), 900},
    };
    for (const Case& c : cases) {
        const auto renderer = Frame(false, c.draw), own = Frame(true, c.draw);
        EXPECT_NE(own, Frame(false, [](gfx::Painter&) {})) << c.name << ": the mesh was drawn";
        EXPECT_LE(Differing(renderer, own, 3), c.edgePixels) << c.name;
    }
    // A translucent square cut into triangles, fan-wise and along a diagonal, blends every pixel once: it is the
    // fill of the same square exactly, with no seam where triangles meet.
    const gfx::Pt q[4] = {{200, 400}, {700, 400}, {700, 1000}, {200, 1000}};
    const auto square = Frame(true, [&](gfx::Painter& painter) { painter.FillQuad(q, shade); });
    const auto halves = Frame(true, mesh({q[0], q[1], q[2], q[3]}, {0, 1, 2, 0, 2, 3}, shade));
    const auto quarters =
        Frame(true, mesh({q[0], q[1], q[2], q[3], {451.3f, 677.9f}}, {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0}, shade));
    EXPECT_EQ(Differing(square, halves, 0), 0);
    EXPECT_EQ(Differing(square, quarters, 0), 0);
}

TEST_F(SoftwareTarget, TexturedTrianglesLookAsTheRenderersOwnAndBlendEachPixelOnce)
{
    // Smooth in colour and opacity, so that a texel's move between the two samplings changes a pixel only a little.
    SDL_Surface* smooth = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            static_cast<Uint32*>(smooth->pixels)[y * smooth->pitch / 4 + x] =
                SDL_MapRGBA(smooth->format, static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 5),
                            x < 32 && y < 24 ? 40 : 200, static_cast<Uint8>(150 + y * 2));
    auto gradient = std::make_shared<Texture>("", "gradient", smooth);
    SDL_Texture* tex = gradient->Get(backend->Renderer());
    auto triangles = [tex](std::vector<gfx::Vertex> verts, std::vector<int> indices) {
        return [tex, verts = std::move(verts), indices = std::move(indices)](gfx::Painter& painter) {
            painter.DrawTriangles(tex, verts, indices);
        };
    };
    const Color white{1, 1, 1, 1}, faded{0.9f, 0.7f, 1, 0.6f};
    // A radial fill's shape: a fan from the centre of a rectangle to points along its sides.
    auto radial = [&](Color c) {
        std::vector<gfx::Vertex> v{{{540, 960}, 0.5f, 0.5f, c}};
        const float corners[][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.4f}};
        for (const auto& k : corners) v.push_back({{340 + 400 * k[0], 760 + 400 * k[1]}, k[0], 1 - k[1], c});
        return triangles(v, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5});
    };
    struct Case {
        const char* name;
        std::function<void(gfx::Painter&)> draw;
        int edgePixels;  // about the outline's length in output pixels: edges may fall a pixel apart
    };
    const Case cases[] = {
        {"a radial fan", radial(white), 1000},
        {"a tinted radial fan", radial(faded), 1000},
        {"turned and beside the screen",
         triangles({{{-200, 300}, 0, 1, white}, {{700, -100}, 1, 1, white}, {{400, 1400}, 0.5f, 0, white}}, {0, 1, 2}),
         2000},
    };
    for (const Case& c : cases) {
        const auto renderer = Frame(false, c.draw), own = Frame(true, c.draw);
        EXPECT_NE(own, Frame(false, [](gfx::Painter&) {})) << c.name << ": the triangles were drawn";
        // The texel under each pixel's centre, against the renderer's own stepping, which also blends some pixels
        // along the edges between its triangles twice.
        EXPECT_LE(Differing(renderer, own, 14), c.edgePixels) << c.name;
    }
    // A translucent picture cut into two triangles over whole pixels lands as its copy does, pixel for pixel: no
    // seam where they meet, no pixel lost or blended twice.
    SDL_Surface* solid = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(solid, nullptr, SDL_MapRGBA(solid->format, 200, 120, 40, 150));
    auto glass = std::make_shared<Texture>("", "glass", solid);
    SDL_Texture* glassTex = glass->Get(backend->Renderer());
    const gfx::Pt q[4] = {{300, 500}, {428, 500}, {428, 596}, {300, 596}};  // 64 x 48 output pixels
    const auto copy = Frame(true, [&](gfx::Painter& painter) {
        painter.DrawCopyParts(glassTex, 64, 48, q, {{IntRect{0, 0, 64, 48}, false}});
    });
    const auto halves = Frame(true, [&](gfx::Painter& painter) {
        painter.DrawTriangles(glassTex,
                              {{q[0], 0, 1, white}, {q[1], 1, 1, white}, {q[2], 1, 0, white}, {q[3], 0, 0, white}},
                              {0, 1, 2, 0, 2, 3});
    });
    EXPECT_EQ(Differing(copy, halves, 0), 0);
}
