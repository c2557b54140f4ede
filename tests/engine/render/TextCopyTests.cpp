// A text holds one copy of its pixels: the glyphs, then their device texture, then a copy stretched to the size it is
// drawn at once that size has held for two frames; its colour is applied when it is copied.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/HeadlessScreen.h"

using namespace engine;

namespace {

TEST(TextCopies, ATextKeepsOneCopyAtTheSizeItIsDrawn)
{
    auto backend = rendertest::MakeHeadlessScreen();
    ASSERT_TRUE(backend);
    SDL_Renderer* r = backend->Renderer();
    auto font = Font::Builtin();
    ASSERT_TRUE(font);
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

TEST(TextCopies, ATextWhoseSizeChangesEveryFrameMakesNoCopy)
{
    auto backend = rendertest::MakeHeadlessScreen();
    ASSERT_TRUE(backend);
    auto font = Font::Builtin();
    ASSERT_TRUE(font);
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
TEST(TextCopies, ATextWhoseColourChangesEveryFrameMakesOneCopy)
{
    World world;
    auto backend = rendertest::MakeHeadlessScreen();
    ASSERT_TRUE(backend);
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 0, -20});
    cam->AddComponent<Camera>()->backgroundColor = Color::Black();
    auto* label = world.CreateGameObject("label")->AddComponent<WorldText>();
    label->SetText("FULL");
    label->fontSize = 80;
    const Color colours[] = {Color::Red(), Color(0, 0.8f, 0, 1), Color(0.2f, 0.3f, 1, 1), Color(1, 1, 0, 0.6f),
                             Color::Red(), Color(0, 0.8f, 0, 1)};
    for (const Color& c : colours) {
        label->SetFaceColor(c);
        world.Step(1.0f / 60);
        backend->Clear();
        {
            gfx::Painter painter(backend->Renderer());
            painter.SetSoftwareTarget(backend->SoftwareTarget());
            RenderWorld(world, painter, Camera::Main(&world));
        }
        SDL_RenderFlush(backend->Renderer());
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

}  // namespace
