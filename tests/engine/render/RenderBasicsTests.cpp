#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Color.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Font.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

using namespace engine;

TEST(DrawOrder, LayerThenOrderThenDepthThenGroupsStayTogether)
{
    int groupA = 0, groupB = 0;
    // Expected draw position in the comment.
    std::vector<SortKey> keys(7);
    keys[0] = {0, 5, 0, nullptr, 0, 0, 0, 0};  // 5: order 5
    keys[1] = {0, 1, -3, nullptr, 0, 0, 0, 1};  // 1: order 1, nearer (z -3) than key 2
    keys[2] = {0, 1, 2, nullptr, 0, 0, 0, 2};  // 0: order 1, farther
    keys[3] = {1, -9, 0, nullptr, 0, 0, 0, 3};  // 6: higher layer beats any order
    keys[4] = {0, 3, 0, &groupA, 0, 7, 0, 4, 4};  // 3: group A (order 3), its inner order 7 after inner 2
    keys[5] = {0, 3, 0, &groupB, 0, 0, 0, 5, 5};  // 4: group B, after group A (first seen later)
    keys[6] = {0, 3, 0, &groupA, 0, 2, 0, 6, 4};  // 2: group A, inner order 2
    auto order = SortDrawOrder(keys);
    std::vector<size_t> expected = {2, 1, 6, 4, 5, 0, 3};
    EXPECT_EQ(order, expected);
}

// An order sorted for last frame's keys, put in order for this frame's, is the order a whole sort gives: with no
// key moved, a few moved near or far, and so many moved (reversed, shuffled) that it sorts afresh.
TEST(DrawOrder, ResortingLastOrderGivesTheSortedOrder)
{
    int groupA = 0, groupB = 0;
    constexpr std::size_t kCount = 300;
    std::vector<SortKey> keys(kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        const void* group = i % 7 == 0 ? &groupA : i % 11 == 0 ? &groupB : nullptr;
        const std::uint32_t groupFirst = group == &groupB ? 11u : 0u;  // group A's first renderer is 0
        keys[i] = {static_cast<int>(i % 3),
                   static_cast<int>(i % 5),
                   static_cast<float>(i % 13),
                   group,
                   static_cast<int>(i % 2),
                   static_cast<int>(i % 4),
                   static_cast<float>(i % 6),
                   static_cast<std::uint32_t>(i),
                   groupFirst};
    }
    const std::vector<std::size_t> last = SortDrawOrder(keys);
    struct Case {
        const char* name;
        std::function<void(std::vector<SortKey>&)> move;
    };
    const Case cases[] = {
        {"nothing moved", [](std::vector<SortKey>&) {}},
        {"one moved to the front", [](std::vector<SortKey>& k) { k[150].depth = 1000; }},
        {"one moved to the back", [](std::vector<SortKey>& k) { k[20].layer = 9; }},
        {"a few moved a little",
         [](std::vector<SortKey>& k) {
             for (std::size_t i = 0; i < kCount; i += 37) k[i].depth += 1.5f;
         }},
        {"a group's inner order", [](std::vector<SortKey>& k) { k[7].innerOrder = -3; }},
        {"every depth reversed",
         [](std::vector<SortKey>& k) {
             for (SortKey& key : k) key.depth = -key.depth;
         }},
        {"shuffled",
         [](std::vector<SortKey>& k) {
             for (std::size_t i = 0; i < kCount; ++i) k[i].order = static_cast<int>((i * 7919) % 17);
         }},
    };
    for (const Case& c : cases) {
        std::vector<SortKey> now = keys;
        c.move(now);
        std::vector<std::size_t> order = last;
        ResortDrawOrder(now, order);
        EXPECT_EQ(order, SortDrawOrder(now)) << c.name;
    }
}

TEST(StateHash, AnyChangedByteOfShortAndLongRunsChangesTheHash)
{
    // Short runs go a word at a time, long ones in lanes: a change anywhere, in either, must show.
    for (const std::size_t size :
         {std::size_t{7}, std::size_t{8}, std::size_t{63}, std::size_t{64}, std::size_t{100}, std::size_t{1000}}) {
        std::vector<unsigned char> bytes(size);
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 37 + 11);
        auto hash = [&bytes] {
            StateHash h;
            h.Bytes(bytes.data(), bytes.size());
            return h.value;
        };
        const std::uint64_t base = hash();
        for (std::size_t i = 0; i < size; ++i) {
            bytes[i] ^= 1;
            EXPECT_NE(hash(), base) << "size " << size << ", byte " << i;
            bytes[i] ^= 1;
        }
        EXPECT_EQ(hash(), base);
    }
}

TEST(HtmlColor, ParsesHtmlColours)
{
    auto c = ColorFromHtml("#F6C664");
    ASSERT_TRUE(c);
    EXPECT_EQ(ColorByte(c->r), 0xF6);
    EXPECT_EQ(ColorByte(c->g), 0xC6);
    EXPECT_EQ(ColorByte(c->b), 0x64);
    EXPECT_FLOAT_EQ(c->a, 1);
    auto d = ColorFromHtml("95959580");
    ASSERT_TRUE(d);
    EXPECT_EQ(ColorByte(d->a), 0x80);
    for (const char* bad : {"", "#12345", "#GG0000", "#1234567"}) EXPECT_FALSE(ColorFromHtml(bad)) << bad;
    EXPECT_EQ(ColorByte(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(ColorByte(2.0f), 255);
}

TEST(SpriteAtlas, ParsesNamedSpritesAndFindsMissingOnesAsNull)
{
    auto atlas = SpriteAtlas::Parse(R"({"texture": "ui", "pixelsPerUnit": 50,
        "sprites": {"btn": {"rect": [0, 0, 32, 16], "pivot": [0, 1], "border": [2, 2, 2, 2]},
                    "icon": {"rect": [32, 0, 8, 8], "pixelsPerUnit": 8}}})",
                                    "tex-ui", "UIAtlas");
    ASSERT_EQ(atlas->Count(), 2u);
    auto btn = atlas->GetSprite("btn");
    ASSERT_TRUE(btn);
    EXPECT_EQ(btn->Rect(), (IntRect{0, 0, 32, 16}));
    EXPECT_FLOAT_EQ(btn->PivotX(), 0);
    EXPECT_FLOAT_EQ(btn->PivotY(), 1);
    EXPECT_FLOAT_EQ(btn->PixelsPerUnit(), 50);
    EXPECT_TRUE(btn->HasBorder());
    EXPECT_FLOAT_EQ(atlas->GetSprite("icon")->PixelsPerUnit(), 8);
    EXPECT_EQ(atlas->GetSprite("nope"), nullptr);
    EXPECT_EQ(btn->GetTexture(), nullptr);  // no such texture loaded: draws nothing, no throw

    // The picture is found by bundle and name once it is decoded, whatever the order.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 16, 32, SDL_PIXELFORMAT_RGBA32);
    auto tex = std::make_shared<Texture>("tex-ui", "ui", s);
    TextureRegistry::Add(tex);
    EXPECT_EQ(btn->GetTexture(), tex.get());
    tex->Unload();
    EXPECT_EQ(btn->GetTexture(), nullptr);  // an unloaded picture is not drawn
}

TEST(SpriteAtlas, RejectsBadEntriesNamingAtlasAndSprite)
{
    struct Case {
        const char* json;
        const char* fragment;
    };
    const std::string deep = R"({"texture":"t","sprites":)" + std::string(5000, '[') + std::string(5000, ']') + "}";
    const Case cases[] = {
        {"[]", "not a JSON object"},
        {deep.c_str(), "nested deeper than 128 levels"},
        {R"({"texture":"t"})", "needs \"sprites\""},
        {R"({"texture":"t","sprites":{"a":{"rect":[0,0,4]}}})", "sprite \"a\": needs \"rect\""},
        {R"({"texture":"t","sprites":{"b":{"rect":[0,0,0,4]}}})", "sprite \"b\": empty"},
        {R"({"sprites":{"c":{"rect":[0,0,4,4]}}})", "sprite \"c\": no texture"},
        {R"({"texture":"t","sprites":{"d":{"rect":[0,0,4,4],"pivot":[1]}}})", "sprite \"d\": pivot"},
    };
    for (const auto& c : cases) {
        try {
            SpriteAtlas::Parse(c.json, "tex-ui", "UIAtlas");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::runtime_error& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("atlas tex-ui UIAtlas"), std::string::npos) << m;
            EXPECT_NE(m.find(c.fragment), std::string::npos) << m;
        }
    }
}

namespace {
std::unique_ptr<HeadlessBackend> FullSizeBackend()
{
    BackendSettings s;
    s.width = Screen::width;
    s.height = Screen::height;
    std::string err;
    auto b = HeadlessBackend::Create(s, &err);
    EXPECT_TRUE(b) << err;
    return b;
}
}  // namespace

TEST(Painter, DrawsAlignedMirroredAndRotatedQuadsInScreenSpace)
{
    auto b = FullSizeBackend();
    ASSERT_TRUE(b);
    b->Clear();
    gfx::Painter p(b->Renderer());
    // Left half red, right half green, so mirroring shows.
    auto tex = Texture::Solid(2, 1, 0xFF0000FF);
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect left{0, 0, 8, 4}, right{8, 0, 8, 4};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        tex = std::make_shared<Texture>("", "halves", s);
    }
    SDL_Texture* t = tex->Get(b->Renderer());
    ASSERT_TRUE(t);
    IntRect all{0, 0, 16, 4};
    const gfx::Pt plain[4] = {{100, 100}, {300, 100}, {300, 200}, {100, 200}};
    p.DrawQuad(t, 16, 4, all, plain, Color::White());
    const gfx::Pt mirrored[4] = {{700, 100}, {500, 100}, {500, 200}, {700, 200}};
    p.DrawQuad(t, 16, 4, all, mirrored, Color(1, 1, 1, 1));
    // Rotated 90 degrees about (540, 1000): source bottom-left goes to the bottom-right.
    const gfx::Pt rotated[4] = {{600, 900}, {600, 1100}, {400, 1100}, {400, 900}};
    p.DrawQuad(t, 16, 4, all, rotated, Color::White());
    // Sheared: drawn as triangles.
    const gfx::Pt sheared[4] = {{100, 1700}, {300, 1700}, {350, 1800}, {150, 1800}};
    p.DrawQuad(t, 16, 4, all, sheared, Color::White());
    EXPECT_EQ(b->ReadLogicalPixel(140, 1720), 0xFF0000FFu);
    EXPECT_EQ(b->ReadLogicalPixel(320, 1780), 0x00FF00FFu);
    const gfx::Pt flat[4] = {{800, 1500}, {900, 1500}, {900, 1600}, {800, 1600}};
    p.FillQuad(flat, Color(0, 0, 1, 1));
    EXPECT_EQ(b->ReadLogicalPixel(150, 150), 0xFF0000FFu);
    EXPECT_EQ(b->ReadLogicalPixel(250, 150), 0x00FF00FFu);
    EXPECT_EQ(b->ReadLogicalPixel(550, 150), 0x00FF00FFu);
    EXPECT_EQ(b->ReadLogicalPixel(650, 150), 0xFF0000FFu);
    EXPECT_EQ(b->ReadLogicalPixel(500, 950), 0xFF0000FFu);
    EXPECT_EQ(b->ReadLogicalPixel(500, 1050), 0x00FF00FFu);
    // 45 degrees about (540, 1400).
    const gfx::Pt diag[4] = {{540, 1300}, {640, 1400}, {540, 1500}, {440, 1400}};
    p.DrawQuad(t, 16, 4, all, diag, Color::White());
    EXPECT_EQ(b->ReadLogicalPixel(540, 1320), 0xFF0000FFu);  // between bl and tl
    EXPECT_EQ(b->ReadLogicalPixel(620, 1400), 0x00FF00FFu);
    EXPECT_EQ(b->ReadLogicalPixel(850, 1550), 0x0000FFFFu);
    EXPECT_EQ(b->ReadLogicalPixel(50, 50), 0x000000FFu);
    EXPECT_EQ(p.DrawCalls(), 6);
}

// Shapes wholly beside the screen cost nothing; one that reaches it by a pixel is drawn, and so is its part.
TEST(Painter, ShapesWhollyBesideTheScreenAreSkippedAndEdgeShapesDrawn)
{
    auto b = FullSizeBackend();
    ASSERT_TRUE(b);
    b->Clear();
    gfx::Painter p(b->Renderer());
    auto box = [](float x0, float y0, float x1, float y1) {
        return std::array<gfx::Pt, 4>{gfx::Pt{x0, y0}, gfx::Pt{x1, y0}, gfx::Pt{x1, y1}, gfx::Pt{x0, y1}};
    };
    struct Case {
        std::array<gfx::Pt, 4> corners;
        bool drawn;
    } cases[] = {
        {box(-300, 100, -1, 300), false},  // left
        {box(1081, 100, 1400, 300), false},  // right (1080 wide)
        {box(100, -500, 300, -2), false},  // below
        {box(100, 1921, 300, 2500), false},  // above (1920 high)
        {box(-300, 100, 10, 300), true},  // over the left edge
        {box(1070, 1900, 1400, 2500), true},  // over the top-right corner
        {box(-5000, -5000, 5000, 5000), true},  // around the whole screen
    };
    int expected = 0;
    for (const auto& c : cases) {
        p.FillQuad(c.corners.data(), Color(0, 0, 1, 0.5f));
        expected += c.drawn ? 1 : 0;
        EXPECT_EQ(p.DrawCalls(), expected) << c.corners[0].x << "," << c.corners[0].y;
    }
    EXPECT_NE(b->ReadLogicalPixel(5, 200), 0x000000FFu) << "the part over the left edge shows";
    const Color white = Color::White();
    const std::vector<gfx::Vertex> beside = {
        {{-200, 10}, 0, 0, white}, {{-100, 10}, 0, 0, white}, {{-150, 80}, 0, 0, white}};
    p.DrawTriangles(nullptr, beside, {0, 1, 2});
    EXPECT_EQ(p.DrawCalls(), expected);
}

// Opaque pictures and fills are copied without blending; anything translucent (picture or tint) still blends,
// and so does a turned copy, whose corners lie outside the picture. The result looks the same either way.
TEST(Painter, OpaqueDrawingIsCopiedAndTranslucentDrawingBlends)
{
    auto b = FullSizeBackend();
    ASSERT_TRUE(b);
    gfx::Painter p(b->Renderer());
    p.Clear(Color(0, 1, 0, 1));
    auto opaque = Texture::Solid(8, 8, 0xFF0000FF);
    auto translucent = Texture::Solid(8, 8, 0xFF000080);
    EXPECT_TRUE(opaque->IsOpaque());
    EXPECT_FALSE(translucent->IsOpaque());
    SDL_Texture* o = opaque->Get(b->Renderer());
    SDL_Texture* t = translucent->Get(b->Renderer());
    auto quad = [](float x, float y, gfx::Pt out[4]) {
        out[0] = {x, y}, out[1] = {x + 100, y}, out[2] = {x + 100, y + 100}, out[3] = {x, y + 100};
    };
    const IntRect all{0, 0, 8, 8};
    struct Case {
        const char* what;
        SDL_Texture* texture;  // null: a fill
        Color color;
        unsigned expected;  // at the quad's centre, over green
    };
    const Case cases[] = {
        {"opaque picture", o, Color::White(), 0xFF0000FFu},
        {"opaque picture, half-transparent tint", o, Color(1, 1, 1, 0.5f), 0x807F00FFu},
        {"opaque picture again after it", o, Color::White(), 0xFF0000FFu},
        {"translucent picture", t, Color::White(), 0x807F00FFu},
        {"opaque fill", nullptr, Color(0, 0, 1, 1), 0x0000FFFFu},
        {"half-transparent fill", nullptr, Color(0, 0, 1, 0.5f), 0x007F80FFu},
    };
    float x = 0;
    for (const Case& c : cases) {
        gfx::Pt q[4];
        quad(x, 100, q);
        if (c.texture)
            p.DrawQuad(c.texture, 8, 8, all, q, c.color);
        else
            p.FillQuad(q, c.color);
        const unsigned got = b->ReadLogicalPixel(x + 50, 150);
        // Blending may round either way by one step per channel.
        for (int shift : {24, 16, 8, 0})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((c.expected >> shift) & 0xFF), 1)
                << c.what;
        x += 150;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(o, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_NONE);  // the translucent tint blended that one draw only

    // Turned 45 degrees: the corners of its bounding box keep the background.
    const gfx::Pt diag[4] = {{540, 1300}, {640, 1400}, {540, 1500}, {440, 1400}};
    p.DrawQuad(o, 8, 8, all, diag, Color::White());
    EXPECT_EQ(b->ReadLogicalPixel(540, 1400), 0xFF0000FFu);
    EXPECT_EQ(b->ReadLogicalPixel(455, 1315), 0x00FF00FFu);
}

// Rows wholly opaque, wholly clear, translucent in every pixel (their alphas together cover every bit of 255,
// none alone does) and opaque in a middle run only: each row's opaque run is found as it is.
TEST(Texture, OpaqueRunsPerRowKind)
{
    constexpr int w = 12;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(s);
    for (int x = 0; x < w; ++x) {
        auto px = [&](int y) { return static_cast<Uint8*>(s->pixels) + y * s->pitch + 4 * x; };
        const Uint8 alphas[4] = {255, 0, static_cast<Uint8>(x % 2 ? 0x80 : 0x7F),
                                 static_cast<Uint8>(x >= 3 && x < 9 ? 255 : 40)};
        for (int y = 0; y < 4; ++y) {
            Uint8* p = px(y);
            p[0] = p[1] = p[2] = 200;
            p[3] = alphas[y];
        }
    }
    auto t = std::make_shared<Texture>("", "rows", s);
    EXPECT_FALSE(t->IsOpaque());
    EXPECT_TRUE(t->IsOpaqueIn(0, 0, w, 1));
    EXPECT_FALSE(t->IsOpaqueIn(0, 1, 1, 1));
    EXPECT_FALSE(t->IsOpaqueIn(5, 2, 1, 1));
    EXPECT_TRUE(t->IsOpaqueIn(3, 3, 6, 1));
    EXPECT_FALSE(t->IsOpaqueIn(2, 3, 2, 1));
    EXPECT_FALSE(t->IsOpaqueIn(8, 3, 2, 1));
}

// A picture with see-through corners: a copy of its middle is opaque, one that shows a corner is not.
TEST(Painter, APictureSeenOnlyInItsOpaquePartIsCopiedAndAScreenFillerTakesTheClearsPlace)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    const SDL_Rect corner{0, 0, 2, 2};
    SDL_FillRect(s, &corner, SDL_MapRGBA(s->format, 255, 0, 0, 0));
    auto rounded = std::make_shared<Texture>("", "rounded", s);
    EXPECT_FALSE(rounded->IsOpaque());
    EXPECT_TRUE(rounded->IsOpaqueIn(2, 0, 14, 16));
    EXPECT_TRUE(rounded->IsOpaqueIn(0, 2, 16, 14));
    EXPECT_FALSE(rounded->IsOpaqueIn(1, 1, 4, 4));

    auto b = FullSizeBackend();
    ASSERT_TRUE(b);
    SDL_Texture* t = rounded->Get(b->Renderer());
    const IntRect all{0, 0, 16, 16};
    {
        // Twice the screen's size around its middle: only opaque texels land on the screen, so the copy takes
        // the place of the clear (one pass) and shows everywhere.
        gfx::Painter p(b->Renderer());
        p.ClearBeforeNextDraw(Color(0, 1, 0, 1));
        const gfx::Pt big[4] = {{-540, -960}, {1620, -960}, {1620, 2880}, {-540, 2880}};
        p.DrawQuad(t, 16, 16, all, big, Color::White());
        EXPECT_EQ(p.DrawCalls(), 1);
        EXPECT_EQ(b->ReadLogicalPixel(2, 2), 0xFF0000FFu);
    }
    {
        // The same picture on a part of the screen: the clear comes first, the corner blends over it.
        gfx::Painter p(b->Renderer());
        p.ClearBeforeNextDraw(Color(0, 1, 0, 1));
        const gfx::Pt part[4] = {{0, 0}, {160, 0}, {160, 160}, {0, 160}};
        p.DrawQuad(t, 16, 16, all, part, Color::White());
        EXPECT_EQ(p.DrawCalls(), 2);
        EXPECT_EQ(b->ReadLogicalPixel(5, 155), 0x00FF00FFu);  // the see-through corner (top-left)
        EXPECT_EQ(b->ReadLogicalPixel(80, 80), 0xFF0000FFu);
        EXPECT_EQ(b->ReadLogicalPixel(500, 900), 0x00FF00FFu);
    }
    {
        // A screen-filling opaque fill drawn first is the clear itself; what follows draws over it.
        gfx::Painter p(b->Renderer());
        p.ClearBeforeNextDraw(Color(0, 1, 0, 1));
        const gfx::Pt screen[4] = {{0, 0}, {1080, 0}, {1080, 1920}, {0, 1920}};
        p.FillQuad(screen, Color(0, 0, 1, 1));
        const gfx::Pt box[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        p.FillQuad(box, Color(1, 1, 1, 1));
        EXPECT_EQ(b->ReadLogicalPixel(540, 960), 0x0000FFFFu);
        EXPECT_EQ(b->ReadLogicalPixel(50, 50), 0xFFFFFFFFu);
    }
    {
        // Nothing drawn: the clear is made when the painter goes (or on Flush).
        gfx::Painter p(b->Renderer());
        p.ClearBeforeNextDraw(Color(1, 1, 0, 1));
        p.Flush();
        EXPECT_EQ(b->ReadLogicalPixel(540, 960), 0xFFFF00FFu);
    }
}

// A scaled picture that overflows a software target is drawn from a copy stretched once: pixel for pixel what the
// renderer itself draws, also when drawn again from the kept copy.
TEST(Painter, AnOverflowingScaledPictureLooksTheSameDrawnFromItsStretchedCopy)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < 7 * 5; ++i) px[i] = SDL_MapRGBA(s->format, Uint8(i * 37), Uint8(i * 11), Uint8(255 - i), 255);
    const IntRect part{1, 1, 5, 3};
    const gfx::Pt big[4] = {{-333.3f, -211.7f}, {1411, -211.7f}, {1411, 2100}, {-333.3f, 2100}};
    for (int width : {540, 1080}) {
        // A picture per renderer: its device textures belong to the renderer that made them.
        auto picture = std::make_shared<Texture>("", "checks", SDL_DuplicateSurface(s));
        BackendSettings settings;
        settings.width = width;
        settings.height = width * 16 / 9;
        std::string err;
        auto b = HeadlessBackend::Create(settings, &err);
        auto reference = HeadlessBackend::Create(settings, &err);
        ASSERT_TRUE(b && reference) << err;
        SDL_Texture* t = picture->Get(b->Renderer());
        ASSERT_TRUE(t);
        {
            gfx::Painter p(b->Renderer());
            p.Clear(Color::Black());
            p.DrawQuad(t, 7, 5, part, big, Color::White());
            p.DrawQuad(t, 7, 5, part, big, Color::White());  // the stretched copy again
        }
        // The renderer on its own, from a texture it knows nothing about.
        SDL_Renderer* r = reference->Renderer();
        SDL_Texture* plain = SDL_CreateTextureFromSurface(r, s);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        const SDL_Rect from{1, 1, 5, 3};
        const SDL_FRect to{-333.3f, static_cast<float>(Screen::height) - 2100, 1411 + 333.3f, 2100 + 211.7f};
        SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(r, plain, &from, &to);
        SDL_RenderFlush(r);
        SDL_RenderFlush(b->Renderer());
        SDL_Surface *got = b->Surface(), *want = reference->Surface();
        int differing = 0;
        for (int y = 0; y < got->h; ++y)
            differing +=
                std::memcmp(static_cast<Uint8*>(got->pixels) + y * got->pitch,
                            static_cast<Uint8*>(want->pixels) + y * want->pitch, static_cast<size_t>(got->w) * 4) != 0;
        EXPECT_EQ(differing, 0) << "rows differ at width " << width;
        SDL_DestroyTexture(plain);
    }
    SDL_FreeSurface(s);
}

// The clear is the background in one pass; a window of another shape keeps black bars beside it.
TEST(Painter, ClearCoversTheScreenAndLeavesLetterboxBarsBlack)
{
    for (int width : {540, 640}) {
        BackendSettings s;
        s.width = width;
        s.height = 960;
        std::string err;
        auto b = HeadlessBackend::Create(s, &err);
        ASSERT_TRUE(b) << err;
        gfx::Painter p(b->Renderer());
        p.Clear(Color(0.2f, 0.4f, 0.6f, 0.5f));  // alpha taken as opaque
        EXPECT_EQ(b->ReadLogicalPixel(540, 960), 0x336699FFu) << width;
        // ReadLogicalPixel maps onto the whole surface: x = 0 is the bar when there is one.
        EXPECT_EQ(b->ReadLogicalPixel(0, 960), width == 540 ? 0x336699FFu : 0x000000FFu) << width;
        EXPECT_EQ(p.DrawCalls(), 1);
    }
}

TEST(TextImage, RendersOnlyWhenTheTextChanges)
{
    auto font = Font::Builtin();
    ASSERT_TRUE(font);
    TextImage img;
    EXPECT_TRUE(img.Update("100%", font.get(), 40, 0, 1));
    EXPECT_GT(img.Width(), 0);
    EXPECT_GT(img.Height(), 0);
    EXPECT_FALSE(img.Update("100%", font.get(), 40, 0, 1));
    EXPECT_EQ(img.RenderCount(), 1);
    int w = img.Width();
    EXPECT_TRUE(img.Update("100% done", font.get(), 40, 0, 1));
    EXPECT_GT(img.Width(), w);
    EXPECT_TRUE(img.Update("", font.get(), 40, 0, 1));
    EXPECT_EQ(img.Width(), 0);
    EXPECT_EQ(img.RenderCount(), 3);
}

#include "engine/render/Mesh.h"

TEST(Mesh, ParsesTrianglesOrAPolygonAndRejectsBadIndices)
{
    auto m = Mesh::Parse(R"({"vertices": [[0,0],[2,0],[0,2]], "triangles": [0,1,2]})", "mesh", "FishFarm1_Level1");
    EXPECT_FLOAT_EQ(m->Area(), 2);
    auto p = Mesh::Parse(R"({"polygon": [[0,0],[4,0],[4,1],[1,1],[1,4],[0,4]]})", "mesh", "L");
    EXPECT_EQ(p->triangles.size(), 12u);
    EXPECT_FLOAT_EQ(p->Area(), 7);
    for (const char* bad : {R"({"vertices": [[0,0],[1,0],[0,1]], "triangles": [0,1,3]})",
                            R"({"vertices": [[0,0],[1,0],[0,1]], "triangles": [0,1]})", R"({"polygon": [[0,0],[1,0]]})",
                            R"({"polygon": [[0,0],[1],[2,2]]})", "[]"}) {
        try {
            Mesh::Parse(bad, "mesh", "M");
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("mesh mesh M"), std::string::npos) << e.what();
        }
    }
}

TEST(Mesh, DeepNestingIsRefusedAndHugePolygonsAreWalkedSafely)
{
    const std::string deep = R"({"polygon": )" + std::string(5000, '[') + std::string(5000, ']') + "}";
    try {
        Mesh::Parse(deep, "mesh", "M");
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("mesh mesh M: nested deeper than 128 levels"), std::string::npos)
            << e.what();
    }
    // 50,000 points, past the count whose square overflows 32 bits (the sanitizer build traps that); all on
    // one line, so no ear is found and the walk ends after one pass.
    std::vector<Vector2> line;
    for (int i = 0; i < 50000; ++i) line.push_back({static_cast<float>(i), 0.0f});
    EXPECT_TRUE(TriangulatePolygon(line).empty());
}

TEST(SpriteAtlas, ChecksPicturesAndRectsForThePacker)
{
    auto atlas = SpriteAtlas::Parse(R"({"texture": "ui", "sprites": {
        "ok": {"rect": [0, 0, 32, 32]}, "wide": {"rect": [40, 0, 32, 32]},
        "lost": {"rect": [0, 0, 8, 8], "texture": "gone"}, "fat": {"rect": [0, 0, 8, 8], "border": [5, 0, 5, 0]}}})",
                                    "tex-ui", "UIAtlas");
    auto faults = atlas->Check([](const std::string& tex) -> std::optional<std::pair<int, int>> {
        if (tex == "ui") return std::make_pair(64, 32);
        return std::nullopt;
    });
    ASSERT_EQ(faults.size(), 3u);
    std::string all;
    for (auto& f : faults) all += f + "\n";
    EXPECT_NE(all.find("sprite \"wide\": rect [40, 0, 32, 32] lies outside texture \"ui\" (64 x 32)"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("sprite \"lost\": no texture \"gone\""), std::string::npos) << all;
    EXPECT_NE(all.find("sprite \"fat\": borders"), std::string::npos) << all;
}
