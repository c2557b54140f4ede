/*
 * Draws screens and checks that pixels and taps agree with the layout. One test builds its scene
 * by hand and reads the saved PNG, one loads a JSON template with sprites from a bundle it writes
 * itself, and one lets the frame driver replay scripted touches. The first two use the fixture,
 * where a world step draws the frame that is checked; the driver test makes its own world, backend
 * and UI system. Expected positions are in logical pixels with the origin at the bottom left.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "UIFixture.h"
#include "engine/render/Renderer.h"
#include "tests/support/TempDir.h"

using namespace engine;
using engine::testing::UIFixture;

namespace {

// Image rows run from the top, so y is flipped: in a 1920-row image, y 225 is row 1695. The
// surface must hold four bytes per pixel, x must stay below the screen width and y above 0, since
// y 0 would give the row after the last. The result is 0xRRGGBBAA.
uint32_t PngPixel(SDL_Surface* s, float x, float y)
{
    // Logical coordinates, origin bottom-left, into a surface of any size.
    int px = static_cast<int>(x * s->w / Screen::width),
        py = static_cast<int>((Screen::height - y) * s->h / Screen::height);
    Uint32 v = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + py * s->pitch)[px];
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | a;
}

// Counts pixels in a logical rectangle matching a predicate.
template <class P>
int Count(SDL_Surface* s, float x0, float y0, float x1, float y1, P pred)
{
    // Samples every second logical pixel each way and leaves out x1 and y1: the 200 x 80 label
    // area below gives 100 * 40 = 4000 samples, so a count is about a quarter of the area matched.
    int n = 0;
    for (float y = y0; y < y1; y += 2)
        for (float x = x0; x < x1; x += 2)
            if (pred(PngPixel(s, x, y))) ++n;
    return n;
}

}  // namespace

TEST_F(UIFixture, HeadlessScreenshotShowsSpriteTextAndButtonWhereTheLayoutPutsThem)
{
    // World: camera and a red sprite 2 units above the centre.
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 0, -20});
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color(0, 0, 0, 1);
    GameObject* fish = world.CreateGameObject("fish");
    fish->GetTransform()->SetPosition({0, 2, 0});
    fish->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(Texture::Solid(100, 100, 0xFF0000FF));

    // UI: a blue button at the bottom centre with a white label, a yellow title at the top left.
    GameObject* canvas = MakeCanvas("MainUI", 1);
    // Anchored at the bottom centre, the 400 x 160 button is centred on (540, 300); the pixel
    // checks further down stay 5 pixels inside or outside its edges.
    auto* btnImg = MakeImage("PlayBtn", canvas, {0.5f, 0}, {0, 300}, {400, 160}, Color(0, 0, 1, 1));
    auto* button = btnImg->GetGameObject()->AddComponent<Button>();
    auto* label = MakeRect("Text", btnImg->GetGameObject(), {0.5f, 0.5f}, {0, 0}, {400, 160})
                      ->GetGameObject()
                      ->AddComponent<Text>();
    label->SetText("PLAY");
    label->fontSize = 64;
    label->alignment = TextAnchor::MiddleCenter;
    // The label covers the whole button, so it is kept out of raycasts and the tap reaches the
    // button's own image.
    label->raycastTarget = false;
    auto* title = MakeRect("Title", canvas, {0, 1}, {250, -80}, {400, 100})->GetGameObject()->AddComponent<Text>();
    title->SetText("Level 12");
    title->fontSize = 56;
    title->color = Color(1, 1, 0, 1);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    world.Step(1.0f / 60.0f);
    pondtest::TempDir temp;
    auto path = temp / "shot.png";
    std::string err;
    ASSERT_TRUE(backend->SaveScreenshot(path.string(), &err)) << err;
    SDL_Surface* raw = IMG_Load(path.string().c_str());
    ASSERT_TRUE(raw) << IMG_GetError();
    // The loader picks a surface format from the PNG, while PngPixel reads 32-bit pixels, so the
    // image is converted first.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    std::filesystem::remove(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, Screen::width);
    EXPECT_EQ(shot->h, Screen::height);

    // The sprite: about 89.8 px square centred 2 units (about 180 px) above the screen centre.
    const float ppu = camera->PixelsPerUnit();
    EXPECT_EQ(PngPixel(shot, 540, 960 + 2 * ppu), 0xFF0000FFu);
    EXPECT_EQ(PngPixel(shot, 540 + 0.45f * ppu, 960 + 2 * ppu), 0xFF0000FFu);
    EXPECT_EQ(PngPixel(shot, 540 + 0.55f * ppu, 960 + 2 * ppu), 0x000000FFu);

    // The button: blue at its corners (x 340..740, y 220..380), with white label pixels in its middle.
    EXPECT_EQ(PngPixel(shot, 345, 225), 0x0000FFFFu);
    EXPECT_EQ(PngPixel(shot, 735, 375), 0x0000FFFFu);
    EXPECT_EQ(PngPixel(shot, 335, 300), 0x000000FFu);
    // Red and green are enough to tell the label from the button, whose blue has both at 0;
    // testing blue would tell nothing.
    auto white = [](uint32_t p) { return (p >> 24) > 200 && ((p >> 16) & 0xFF) > 200; };
    EXPECT_GT(Count(shot, 440, 260, 640, 340, white), 50);
    EXPECT_EQ(Count(shot, 345, 225, 420, 375, white), 0);  // centred: nothing at the left end

    // The title: yellow inside its rectangle (x 50..450, y 1790..1890, upper-left aligned), nothing below it.
    auto yellow = [](uint32_t p) { return (p >> 24) > 200 && ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 80; };
    EXPECT_GT(Count(shot, 50, 1820, 300, 1890, yellow), 50);
    EXPECT_EQ(Count(shot, 50, 1700, 450, 1785, yellow), 0);
    SDL_FreeSurface(shot);

    // And the button takes the tap where it is drawn.
    Tap({400, 250});
    EXPECT_EQ(clicks, 1);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

#include <fstream>
#include <iterator>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/BundleAssetResolver.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"

namespace {

// Left half red, right half blue, matching the two 32 x 32 atlas rectangles used below. The PNG
// goes through a temporary file and is read back as the bytes the bundle stores.
Bytes PngOfHalves()
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect l{0, 0, 32, 32}, r{32, 0, 32, 32};
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    pondtest::TempDir temp;
    auto path = temp / "atlas.png";
    IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    Bytes b(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) b[i] = std::byte(static_cast<unsigned char>(raw[i]));
    return b;
}

// Sprite references read as bundle, atlas and sprite name, so "tex-ui", "UIAtlas" and the two
// sprite names must match what the test writes into the bundle. The label's anchors run from 0 to
// 1 with no size delta, so it takes the button's whole rectangle.
const char* kDemoTemplate = R"({
  "name": "Demo",
  "children": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -20]},
     "components": [{"type": "Camera", "backgroundColor": "#000000"}]},
    {"name": "fish", "transform": {"position": [0, 2, 0], "scale": [3, 3]},
     "components": [{"type": "SpriteRenderer", "sprite": "tex-ui:UIAtlas/fish"}]},
    {"name": "MainUI", "transform": {"type": "RectTransform"},
     "components": [{"type": "Canvas", "sortingOrder": 1}],
     "children": [
       {"name": "PlayBtn",
        "transform": {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                      "anchoredPosition": [0, 300], "sizeDelta": [400, 160]},
        "components": [{"type": "Image", "sprite": "tex-ui:UIAtlas/btn"}, {"type": "Button"}],
        "children": [
          {"name": "Text", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           "components": [{"type": "Text", "text": "PLAY", "fontSize": 64, "alignment": "MiddleCenter",
                           "color": "#FFFFFF", "raycastTarget": false}]}
        ]}
     ]}
  ]
})";

}  // namespace

TEST_F(UIFixture, TemplateWithAtlasSpritesTextAndButtonRendersWhereItsLayoutSays)
{
    // The template names component types by strings, so the registrations come before it is parsed
    // and instantiated.
    RegisterRenderDecoders();
    RegisterRenderComponents();
    RegisterUIComponents();
    RegisterAudioComponents();
    pondtest::TempDir temp;
    auto bundlePath = temp / "tex-ui";
    {
        // The inner scope ends the writer before the file is opened for reading.
        BundleWriter w("tex-ui");
        w.Add("ui", AssetType::Texture, "assets/ui.png", PngOfHalves(), false);
        w.AddText("UIAtlas", AssetType::SpriteAtlas, "assets/UIAtlas.atlas.json",
                  R"({"pixelsPerUnit": 32, "sprites": {"fish": {"texture": "ui", "rect": [0, 0, 32, 32]},
                                                       "btn": {"texture": "ui", "rect": [32, 0, 32, 32]}}})");
        w.Write(bundlePath);
    }
    auto bundle = AssetBundle::Open(bundlePath);
    ASSERT_TRUE(bundle);
    world.SetAssetResolver(&BundleAssetResolver::Instance());
    auto tmpl = ObjectTemplate::ParseText(kDemoTemplate, "prefab:Demo", &BundleAssetResolver::Instance());
    ASSERT_NE(tmpl, nullptr);
    GameObject* demo = world.Instantiate(*tmpl);
    ASSERT_TRUE(demo);
    world.Step(1.0f / 60.0f);

    auto* camera = Camera::Main(&world);
    ASSERT_TRUE(camera);
    const float ppu = camera->PixelsPerUnit();
    // The fish sprite: 32 px at 32 px per unit, scaled 3: 3 units square, centred 2 units above the centre.
    EXPECT_EQ(Pixel(540, 960 + 2 * ppu), 0xFF0000FFu);
    // Half of 3 units is 1.5, so 1.4 is inside and 1.6 outside.
    EXPECT_EQ(Pixel(540 + 1.4f * ppu, 960 + 2 * ppu + 1.4f * ppu), 0xFF0000FFu);
    EXPECT_EQ(Pixel(540 + 1.6f * ppu, 960 + 2 * ppu), 0x000000FFu);
    // The button image from the atlas (blue), with the white label in its middle.
    EXPECT_EQ(Pixel(345, 225), 0x0000FFFFu);
    EXPECT_EQ(Pixel(735, 375), 0x0000FFFFu);
    EXPECT_EQ(Pixel(335, 300), 0x000000FFu);
    int white = 0;
    // Counts pure white alone, with the alpha byte shifted out, so the blended edges of the glyphs
    // are left out.
    for (float y = 260; y < 340; y += 2)
        for (float x = 440; x < 640; x += 2)
            if ((Pixel(x, y) >> 8) == 0xFFFFFFu) ++white;
    EXPECT_GT(white, 20);

    auto* button = demo->GetComponentInChildren<Button>();
    ASSERT_TRUE(button);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Tap({700, 250});
    EXPECT_EQ(clicks, 1);

    // A missing sprite is reported with the template, object and field.
    std::string bad = kDemoTemplate;
    // Both names are 12 characters long. The object is still called fish while its sprite path no
    // longer contains the word, so finding "fish" in the message shows that the object was named.
    bad.replace(bad.find("UIAtlas/fish"), 12, "UIAtlas/nope");
    // Parsing and instantiating are both inside the try, so the test accepts the error from
    // either; getting past both is the failure.
    try {
        auto t = ObjectTemplate::ParseText(bad, "prefab:Demo", &BundleAssetResolver::Instance());
        ASSERT_NE(t, nullptr);
        world.Instantiate(*t);
        ADD_FAILURE() << "a missing sprite was accepted";
    } catch (const TemplateError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("fish"), std::string::npos) << m;
        EXPECT_NE(m.find("sprite"), std::string::npos) << m;
    }
    world.SetAssetResolver(nullptr);
    bundle->Unload(true);
    std::filesystem::remove(bundlePath);
}

#include "engine/backend/FrameDriver.h"

TEST(FrameDriver, ScriptedTouchesReachTheWorldAndTheLastFrameIsSaved)
{
    World world;
    BackendSettings s;
    s.width = 540;
    s.height = 960;
    // The output is 540 x 960, half the logical screen, yet touches and ReadLogicalPixel use
    // logical coordinates, so (540, 960) is the screen's centre. Down in frame 2 and up in frame 3
    // both fall within the 5 frames run, giving one click.
    s.inputTimeline =
        R"([{"frame": 2, "type": "down", "x": 540, "y": 960}, {"frame": 3, "type": "up", "x": 540, "y": 960}])";
    std::string err;
    auto backend = HeadlessBackend::Create(s, &err);
    ASSERT_TRUE(backend) << err;
    UISystem ui(world, backend.get());
    GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* b = world.CreateGameObject("Btn", canvas);
    // No anchors or position are set, so the button has to sit at the canvas centre by default for
    // the touch to hit it.
    b->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
    b->AddComponent<Image>()->color = Color(0, 1, 0, 1);
    int clicks = 0;
    b->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    pondtest::TempDir temp;
    auto shot = temp / "driver.png";
    RunOptions opt;
    opt.frames = 5;
    opt.screenshot = shot.string();
    EXPECT_EQ(RunFrames(*backend, world, opt, &err), 0) << err;
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world.GetTimeState().frameCount, 5);
    SDL_Surface* img = IMG_Load(shot.string().c_str());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->w, 540);
    SDL_FreeSurface(img);
    // Removed now because the path is used again: the last check takes a file there as a sign of a
    // new screenshot.
    std::filesystem::remove(shot);
    EXPECT_EQ(backend->ReadLogicalPixel(540, 960), 0x00FF00FFu);

    opt.frames = 1;
    opt.screenshot = "/nonexistent-dir/shot.png";
    EXPECT_EQ(RunFrames(*backend, world, opt, &err), 1);
    EXPECT_NE(err.find("/nonexistent-dir/shot.png"), std::string::npos);

    // A quit ends the run early; no screenshot is kept then.
    opt.screenshot = shot.string();
    PlatformEvent q;
    q.type = PlatformEventType::Quit;
    // The quit is queued before the run, so it ends short of the 100 frames, and that still counts
    // as success, 0.
    backend->Inject(q);
    opt.frames = 100;
    EXPECT_EQ(RunFrames(*backend, world, opt, &err), 0);
    EXPECT_TRUE(world.IsQuitRequested());
    EXPECT_FALSE(std::filesystem::exists(shot));
}
