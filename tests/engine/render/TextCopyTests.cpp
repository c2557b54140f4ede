// A text holds one copy of its pixels: the glyphs, then their device texture, then a copy stretched to the size it is
// drawn at once that size has held for two frames; its colour is applied when it is copied.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/PixelQueue.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/HeadlessScreen.h"

using namespace engine;

namespace {

// The headless screen and the built-in font the texts are made with.
struct TextCopies : ::testing::Test {
    std::unique_ptr<HeadlessBackend> backend = rendertest::MakeHeadlessScreen();
    std::shared_ptr<Font> font = Font::Builtin();
    void SetUp() override
    {
        ASSERT_TRUE(backend);
        ASSERT_TRUE(font);
    }
};

TEST_F(TextCopies, ATextKeepsOneCopyAtTheSizeItIsDrawn)
{
    SDL_Renderer* r = backend->Renderer();
    TextImage img;
    img.Update("12.5K coins", font.get(), 48, 0, 1);
    ASSERT_GT(img.Width(), 0);
    EXPECT_EQ(img.Copies(), 1);
    const int w = img.Width() / 2, h = img.Height() / 2;
    struct Step {
        const char* what;
        bool stretched;  // a stretched copy is handed out
    } steps[] = {{"first time at half size", false}, {"second time", true}, {"third time", true}};
    SDL_Texture* copy = nullptr;
    for (const Step& s : steps) {
        SDL_Texture* t = img.Stretched(r, w, h);
        EXPECT_EQ(t != nullptr, s.stretched) << s.what;
        if (!t) {
            ASSERT_TRUE(img.Get(r)) << s.what;  // drawn from the image itself
        } else {
            EXPECT_TRUE(!copy || t == copy) << s.what << ": made again";
            copy = t;
        }
        EXPECT_EQ(img.Copies(), 1) << s.what;
    }
    int cw = 0, ch = 0;
    ASSERT_EQ(SDL_QueryTexture(copy, nullptr, nullptr, &cw, &ch), 0);
    EXPECT_EQ(cw, w);
    EXPECT_EQ(ch, h);
    EXPECT_EQ(img.CopiesMade(), 1);
    // Drawn unstretched again: the device texture of the glyphs is the one copy.
    EXPECT_TRUE(img.Get(r));
    EXPECT_EQ(img.Copies(), 1);
}

TEST_F(TextCopies, ATextWhoseSizeChangesEveryFrameMakesNoCopy)
{
    TextImage img;
    img.Update("+250", font.get(), 48, 0, 1);
    for (int frame = 0; frame < 8; ++frame) {
        const int grow = frame % 3;
        EXPECT_FALSE(img.Stretched(backend->Renderer(), img.Width() / 2 + grow, img.Height() / 2 + grow)) << frame;
        EXPECT_TRUE(img.Get(backend->Renderer()));
    }
    EXPECT_EQ(img.CopiesMade(), 0);
    EXPECT_EQ(img.Copies(), 1);
}

// A world label whose colour changes every frame: one copy is made, and each frame shows the colour of that frame.
TEST_F(TextCopies, ATextWhoseColourChangesEveryFrameMakesOneCopy)
{
    World world;
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 0, -20});
    cam->AddComponent<Camera>()->backgroundColor = Color::Black();
    auto* label = world.CreateGameObject("label")->AddComponent<WorldText>();
    label->SetText("FULL");
    label->fontSize = 80;
    const Color colours[] = {Color::Red(),         Color(0, 0.8f, 0, 1), Color(0.2f, 0.3f, 1, 1),
                             Color(1, 1, 0, 0.6f), Color::Red(),         Color(0, 0.8f, 0, 1)};
    for (const Color& c : colours) {
        label->SetFaceColor(c);
        world.Step(1.0f / 60);
        rendertest::DrawWorld(*backend, world);
        // The brightest pixel of the label (over black) has this frame's colour.
        const SDL_Surface* out = backend->Surface();
        ASSERT_EQ(out->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
        const Uint8* best = nullptr;
        int bestSum = -1;
        for (int y = 0; y < out->h; ++y)
            for (int x = 0; x < out->w; ++x) {
                const Uint8* p = static_cast<const Uint8*>(out->pixels) + y * out->pitch + x * 4;
                if (p[0] + p[1] + p[2] > bestSum) bestSum = p[0] + p[1] + p[2], best = p;
            }
        const auto byte = [](float v, float a) { return static_cast<int>(v * a * 255 + 0.5f); };
        EXPECT_NEAR(best[0], byte(c.r, c.a), 3);
        EXPECT_NEAR(best[1], byte(c.g, c.a), 3);
        EXPECT_NEAR(best[2], byte(c.b, c.a), 3);
    }
    EXPECT_EQ(label->CopiesMade(), 1) << "a stretched copy made for each colour";
}

// Labels of the same text share one device texture of it (a farm shows the same sale amount many times at once);
// any difference in what is rendered makes a texture of its own, and the last image to go frees it.
TEST_F(TextCopies, ImagesOfTheSameTextShareOneTexture)
{
    SDL_Renderer* r = backend->Renderer();
    const int before = TextImage::SharedTextures();
    {
        auto first = std::make_unique<TextImage>();
        TextImage second;
        first->Update("+17.49k", font.get(), 60, 0, 1);
        second.Update("+17.49k", font.get(), 60, 0, 1);
        SDL_Texture* shared = first->Get(r);
        ASSERT_TRUE(shared);
        EXPECT_EQ(second.Get(r), shared);
        EXPECT_EQ(TextImage::SharedTextures(), before + 1);
        struct Other {
            const char* what;
            const char* text;
            int size, wrap, align;
        } others[] = {{"another text", "+17.50k", 60, 0, 1},
                      {"another size", "+17.49k", 61, 0, 1},
                      {"another wrap width", "+17.49k", 60, 40, 1},
                      {"another alignment", "+17.49k", 60, 0, 0}};
        for (const Other& o : others) {
            TextImage other;
            other.Update(o.text, font.get(), o.size, o.wrap, o.align);
            SDL_Texture* t = other.Get(r);
            ASSERT_TRUE(t) << o.what;
            EXPECT_NE(t, shared) << o.what;
        }
        EXPECT_EQ(TextImage::SharedTextures(), before + 1) << "the others' textures went with them";
        first.reset();
        int w = 0, h = 0;
        ASSERT_EQ(SDL_QueryTexture(shared, nullptr, nullptr, &w, &h), 0) << "freed while another image shows it";
        EXPECT_EQ(w, second.Width());
        EXPECT_EQ(h, second.Height());
        EXPECT_EQ(second.Get(r), shared);
        // A new text on the one left: its own texture, and the old one's goes.
        second.Update("+291", font.get(), 60, 0, 1);
        EXPECT_TRUE(second.Get(r));
        EXPECT_EQ(TextImage::SharedTextures(), before + 1);
    }
    EXPECT_EQ(TextImage::SharedTextures(), before);
}

// On the software screen a text's texture is one the painter reads and blends itself (RGBA32, streaming), as a
// picture's: the renderer's own blit of the glyphs' format was the slowest blend of a frame.
TEST_F(TextCopies, ATextOnTheSoftwareScreenIsOneThePainterComposes)
{
    TextImage message;
    message.Update("Hurry your anglers!", font.get(), 40, 0, 1);
    SDL_Texture* t = message.Get(backend->Renderer());
    ASSERT_TRUE(t);
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    ASSERT_EQ(SDL_QueryTexture(t, &format, &access, &w, &h), 0);
    EXPECT_EQ(format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    EXPECT_EQ(access, SDL_TEXTUREACCESS_STREAMING);
    EXPECT_EQ(w, message.Width());
    EXPECT_EQ(h, message.Height());
    // The glyphs came through the conversion: some texels are clear, some are not.
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(t, nullptr, &pixels, &pitch), 0);
    int clear = 0, inked = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            (static_cast<const Uint8*>(pixels)[y * pitch + x * 4 + 3] == 0 ? clear : inked) += 1;
    SDL_UnlockTexture(t);
    EXPECT_GT(clear, 0);
    EXPECT_GT(inked, 0);
}

}  // namespace

// A text drawn scaled on the software screen (one that grows every frame has no copy of its size) is a quad of its
// own pixels the painter blends itself, kept with the frame's other pixels, and looks as the renderer's scaled copy.
TEST_F(TextCopies, AScaledTextOnTheSoftwareScreenIsComposedFromItsOwnPixels)
{
    TextImage label;
    label.Update("+291 Hurry!", font.get(), 60, 0, 1);
    SDL_Texture* t = label.Get(backend->Renderer());
    ASSERT_TRUE(t);
    const float w = 2.3f * static_cast<float>(label.Width()), h = 2.3f * static_cast<float>(label.Height());
    const gfx::Pt q[4] = {{300, 800}, {300 + w, 800}, {300 + w, 800 + h}, {300, 800 + h}};
    auto frame = [&](SDL_Surface* target, bool draw) {
        backend->Clear();
        {
            gfx::Painter p(backend->Renderer(), target);
            if (target) {
                EXPECT_TRUE(p.KeepPixelOps());
            }
            p.Clear({0.2f, 0.3f, 0.25f, 1});
            if (draw)
                p.DrawQuad(t, label.Width(), label.Height(), IntRect{0, 0, label.Width(), label.Height()}, q,
                           {1, 0.8f, 0.2f, 1});
            if (target) {
                EXPECT_EQ(gfx::PixelQueue::Active()->Kept(), draw ? 2u : 1u) << "composed, not left to the renderer";
            }
        }
        SDL_RenderFlush(backend->Renderer());
        return rendertest::SurfacePixels(backend->Surface());
    };
    const auto renderer = frame(nullptr, true), composed = frame(backend->SoftwareTarget(), true);
    const auto background = frame(backend->SoftwareTarget(), false);
    const int inked = rendertest::PixelsApart(renderer, background, 0);
    EXPECT_GT(inked, 500);
    // Glyph edges may sample a texel apart; a misplaced, untinted or unblended text differs all over.
    EXPECT_LE(rendertest::PixelsApart(renderer, composed, 14), inked / 3) << inked << " pixels inked";
}
