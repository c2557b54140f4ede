/*
 * Checks the UI from layout to clicks: rectangles in screen pixels, the order in which canvases
 * draw and catch touches, fills, group alphas and the widgets. A test typically builds a few
 * rectangles with the fixture's helpers, steps the world, and compares pixels or raycast hits with
 * positions worked out on the 1080 x 1920 logical screen. Rectangle positions and fill amounts can
 * be read right after they are set, but pixels need a step, as the frame is drawn there. Tests
 * that run a table of scene changes put the objects back for each case.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "UIFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

using namespace engine;
using engine::testing::UIFixture;

namespace {
// Leaves z out, as the positions are compared on the screen plane.
void ExpectNear(Vector3 a, Vector3 b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}
}  // namespace

TEST_F(UIFixture, RectTransformsPlaceChildrenInScreenPixelsRightAfterEachChange)
{
    GameObject* canvas = MakeCanvas("Canvas", 0);
    auto* root = canvas->GetComponent<RectTransform>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetRect().width, 1080);
    EXPECT_EQ(root->GetRect().height, 1920);
    ExpectNear(root->Position(), {540, 960, 0}, "canvas centre");

    // Anchored to the top centre.
    auto* ticket = MakeRect("ticket", canvas, {0.5f, 1}, {92, -538}, {200, 100});
    // The top-centre anchor is at (540, 1920), so the position is 540 + 92 = 632 and 1920 - 538 =
    // 1382.
    ExpectNear(ticket->Position(), {632, 1382, 0}, "top-centre anchor");
    ticket->SetAnchoredPosition({-100, -100});
    ExpectNear(ticket->Position(), {440, 1820, 0}, "at once after a change");
    EXPECT_NEAR(ticket->AnchoredPosition().x, -100, 1e-4);

    // A stretched panel with a margin, and a child pinned to its bottom-left corner.
    auto* panel = MakeRect("panel", canvas, {0, 0}, {0, 0}, {0, 0});
    panel->SetAnchors({0, 0}, {1, 1});
    // With anchors at opposite corners the size delta is added to the parent's size: 1080 - 40 =
    // 1040 wide, which leaves 20 pixels on each side, so the corner lands at 20 + 10 = 30.
    panel->SetSizeDelta({-40, -40});
    EXPECT_NEAR(panel->GetRect().width, 1040, 1e-3);
    auto* corner = MakeRect("corner", panel->GetGameObject(), {0, 0}, {10, 10}, {20, 20});
    ExpectNear(corner->Position(), {30, 30, 0}, "inside the margin");
    // Growing the panel's margin moves the pinned child with it, keeping its anchored position.
    panel->SetSizeDelta({-200, -200});
    // The margin is now 100, so the corner is at 100 + 10.
    ExpectNear(corner->Position(), {110, 110, 0}, "moved with its parent's rect");
    EXPECT_NEAR(corner->AnchoredPosition().x, 10, 1e-4);
    // Setting the local position directly moves the anchored position too.
    corner->SetLocalPosition({0, 0, 0});
    ExpectNear(corner->Position(), {540, 960, 0}, "local position is relative to the parent's pivot");
    // The parent's pivot is at x 540 and the corner's anchor is at the panel's left edge, 100, so
    // the anchored x becomes 540 - 100 = 440.
    EXPECT_NEAR(corner->AnchoredPosition().x, 440, 1e-3);

    auto* bar = MakeRect("TileBar", canvas, {0.5f, 0.5f}, {0, 0}, {300, 40});
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 120);
    EXPECT_NEAR(bar->GetRect().height, 120, 1e-4);
    bar->SetAnchors({0, 0.5f}, {1, 0.5f});
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_NEAR(bar->GetRect().width, 500, 1e-3);
    // Across stretched anchors the size delta is the wanted size less the parent's: 500 - 1080 =
    // -580.
    EXPECT_NEAR(bar->SizeDelta().x, 500 - 1080, 1e-3);

    Vector3 c[4];
    ticket->SetPivot({0, 0});
    ticket->GetWorldCorners(c);
    // The pivot keeps its place (the anchored position); the rectangle moves around it.
    ExpectNear(c[0], {440, 1820, 0}, "bottom-left is the pivot now");
    ExpectNear(c[2], {640, 1920, 0}, "top-right corner");
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {540, 960}, nullptr, local));
    // The screen centre is the panel's pivot, so it is local (0, 0).
    EXPECT_NEAR(local.x, 0, 1e-3);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*ticket, {500, 1850}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*ticket, {400, 1850}));
}

TEST_F(UIFixture, ScreenPointToLocalPointThroughAUICamera)
{
    GameObject* camObj = world.CreateGameObject("UI Camera");
    // The camera looks at the screen centre and its orthographic size is half the 1920-pixel
    // height, so world and screen coordinates are the same and the target at (540 + 100, 960 +
    // 200) appears at (640, 1160). The point 10 pixels up and right of it is local (10, 10).
    camObj->GetTransform()->SetPosition({540, 960, -100});
    auto* uiCam = camObj->AddComponent<Camera>();
    uiCam->orthographicSize = 960;  // one world unit per logical pixel
    uiCam->drawsWorld = false;
    GameObject* canvas = MakeCanvas("Canvas", 0);
    auto* r = MakeRect("target", canvas, {0.5f, 0.5f}, {100, 200}, {50, 50});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {650, 1170}, uiCam, local));
    EXPECT_NEAR(local.x, 10, 1e-3);
    EXPECT_NEAR(local.y, 10, 1e-3);
    Vector3 s = uiCam->WorldToScreenPoint(r->Position());
    EXPECT_NEAR(s.x, 640, 1e-3);
    EXPECT_NEAR(s.y, 1160, 1e-3);
    // A pixel-space UI camera gives the same whatever its size and place; on a screen canvas even a world
    // camera does not change the local point.
    uiCam->orthographicSize = 5;
    // At size 5 one unit is 960 / 5 = 192 pixels, so without pixelSpace the target would land 100
    // * 192 pixels right of the centre.
    uiCam->pixelSpace = true;
    s = uiCam->WorldToScreenPoint(r->Position());
    EXPECT_NEAR(s.x, 640, 1e-3);
    EXPECT_NEAR(s.y, 1160, 1e-3);
    uiCam->pixelSpace = false;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {650, 1170}, uiCam, local));
    EXPECT_NEAR(local.x, 10, 1e-3);
    EXPECT_EQ(Camera::Main(&world), nullptr);  // it does not draw the world
}

TEST_F(UIFixture, TouchesGoToTheTopmostCatcherAndFallThroughWhatCatchesNothing)
{
    // The farm's touch catcher under every screen, a screen canvas above it with a button.
    GameObject* base = MakeCanvas("UIManager", 0);
    // Its colour has zero alpha: nothing is seen, yet the image still takes touches over the whole
    // screen.
    auto* catcherImg = MakeImage("TouchCatcher", base, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, Color(0, 0, 0, 0));
    auto* catcher = catcherImg->GetGameObject()->AddComponent<Button>();
    GameObject* screen = MakeCanvas("MainUI", 1, base);
    auto* btnImg = MakeImage("SeatBtn", screen, {0.5f, 0.5f}, {0, 0}, {200, 100}, Color::White());
    auto* button = btnImg->GetGameObject()->AddComponent<Button>();
    // A label over the button, not a raycast target.
    auto* label = MakeRect("label", btnImg->GetGameObject(), {0.5f, 0.5f}, {0, 0}, {200, 100})
                      ->GetGameObject()
                      ->AddComponent<Text>();
    label->SetText("Seat");
    label->raycastTarget = false;
    int catcherClicks = 0, buttonClicks = 0;
    catcher->onClick.AddListener([&] { ++catcherClicks; });
    button->onClick.AddListener([&] { ++buttonClicks; });
    world.Step(1.0f / 60.0f);

    // The two numbers are the clicks expected on the button and on the catcher. A target that
    // catches the touch without acting on it gives 0 and 0, which differs from falling through to
    // the catcher, 0 and 1.
    struct Case {
        const char* what;
        std::function<void()> setup;
        int button, catcher;
    };
    const Case cases[] = {
        {"button on top", [] {}, 1, 0},
        {"graphic disabled", [&] { btnImg->SetEnabled(false); }, 0, 1},
        {"not a raycast target", [&] { btnImg->raycastTarget = false; }, 0, 1},
        {"group does not block", [&] { screen->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 0, 1},
        {"screen inactive", [&] { screen->SetActive(false); }, 0, 1},
        {"not interactable: caught, no click", [&] { button->SetInteractable(false); }, 0, 0},
        {"group not interactable", [&] { screen->AddComponent<CanvasGroup>()->interactable = false; }, 0, 0},
    };
    for (const auto& c : cases) {
        c.setup();
        buttonClicks = catcherClicks = 0;
        Tap({540, 960});
        EXPECT_EQ(buttonClicks, c.button) << c.what;
        EXPECT_EQ(catcherClicks, c.catcher) << c.what;
        // Undo.
        btnImg->SetEnabled(true);
        btnImg->raycastTarget = true;
        button->SetInteractable(true);
        screen->SetActive(true);
        // A group left on the screen object would change the outcome of the cases after it; the
        // destroy is carried out by the step that follows.
        for (auto* g : screen->GetComponents<CanvasGroup>()) world.Destroy(g);
        world.Step(1.0f / 60.0f);
    }
    // Outside the button: the catcher.
    buttonClicks = catcherClicks = 0;
    Tap({100, 100});
    EXPECT_EQ(catcherClicks, 1);
    EXPECT_EQ(buttonClicks, 0);
}

TEST_F(UIFixture, HigherCanvasOrderDrawsAndCatchesFirstWhateverTheHierarchy)
{
    GameObject* root = MakeCanvas("UIManager", 0);
    GameObject* popup = MakeCanvas("Popup", 5, root);  // made first, sorts above
    GameObject* full = MakeCanvas("Full", 2, root);
    // This image covers x 340..740 and the one below, shifted by 100, covers 440..840, so 540 is
    // in both and 800 is in the lower one alone.
    auto* top = MakeImage("top", popup, {0.5f, 0.5f}, {0, 0}, {400, 400}, Color(1, 0, 0, 1));
    auto* below = MakeImage("below", full, {0.5f, 0.5f}, {100, 0}, {400, 400}, Color(0, 1, 0, 1));
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Pixel(540, 960), 0xFF0000FFu);
    EXPECT_EQ(Pixel(800, 960), 0x00FF00FFu);
    RaycastResult hit;
    UIRaycaster rc(world);
    ASSERT_TRUE(rc.Raycast({540, 960}, hit));
    EXPECT_EQ(hit.gameObject.Get(), top->GetGameObject());
    // The screen manager raises a canvas by its order.
    full->GetComponent<Canvas>()->sortingOrder = 9;
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Pixel(540, 960), 0x00FF00FFu);
    // The same raycaster is used again, so it has to see the changed order without being rebuilt.
    ASSERT_TRUE(rc.Raycast({540, 960}, hit));
    EXPECT_EQ(hit.gameObject.Get(), below->GetGameObject());
    // Within a canvas, later siblings draw over earlier ones, and children over parents.
    auto* child = MakeImage("child", below->GetGameObject(), {0.5f, 0.5f}, {0, 0}, {50, 50}, Color(0, 0, 1, 1));
    world.Step(1.0f / 60.0f);
    // The child sits at its parent's centre, 540 + 100 = 640.
    EXPECT_EQ(Pixel(640, 960), 0x0000FFFFu);
    ASSERT_TRUE(rc.Raycast({640, 960}, hit));
    EXPECT_EQ(hit.gameObject.Get(), child->GetGameObject());
}

TEST_F(UIFixture, TheCanvasesDrawnFollowActivitySortingAndHierarchyOrder)
{
    // Joins the names in draw order, back to front, so that one string shows both which canvases
    // are drawn and their order.
    auto names = [this] {
        std::string out;
        for (Canvas* c : CollectDrawCanvases(world)) out += (out.empty() ? "" : " ") + c->Name();
        return out;
    };
    GameObject* a = MakeCanvas("A", 0);
    GameObject* b = MakeCanvas("B", 0);
    GameObject* holder = world.CreateGameObject("Holder");
    GameObject* c = MakeCanvas("C", 0, holder);
    c->GetComponent<Canvas>()->overrideSorting = false;  // a root canvas all the same: no canvas above it
    GameObject* nested = MakeCanvas("Nested", 0, a);
    nested->GetComponent<Canvas>()->overrideSorting = false;  // draws as part of A
    GameObject* raised = MakeCanvas("Raised", 3, b);
    // A, B and C share order 0 and fall back to the hierarchy, and Raised follows with 3.
    EXPECT_EQ(names(), "A B C Raised");

    b->SetSiblingIndex(0);
    EXPECT_EQ(names(), "B A C Raised") << "hierarchy order among equal orders";
    holder->SetActive(false);
    EXPECT_EQ(names(), "B A Raised") << "an inactive parent hides its canvas";
    holder->SetActive(true);
    a->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(names(), "B C Raised") << "a disabled canvas";
    a->GetComponent<Canvas>()->SetEnabled(true);
    nested->GetComponent<Canvas>()->overrideSorting = true;
    // Order -1 puts Raised before its own parent B, while Nested comes right after A because at
    // equal order a child canvas follows its parent.
    raised->GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(names(), "Raised B A Nested C") << "orders and overrides read when drawn";
    // Raised is a child of B and goes with it; the step is what carries out the destroy.
    world.Destroy(b);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(names(), "A Nested C") << "a destroyed canvas and its subtree";

    // A canvas in a second world must not appear, even though both worlds are alive at once.
    World other;
    GameObject* elsewhere = other.CreateGameObject("Elsewhere");
    elsewhere->AddComponent<RectTransform>();
    elsewhere->AddComponent<Canvas>();
    EXPECT_EQ(names(), "A Nested C") << "another world's canvas";
}

TEST_F(UIFixture, ImageFillIsClampedWithNaNAsZeroAndDrawnAsAFill)
{
    GameObject* canvas = MakeCanvas("Canvas", 0);
    auto* img = MakeImage("buff", canvas, {0.5f, 0.5f}, {0, 0}, {400, 100}, Color::White());
    img->sprite = Sprite::FromTexture(Texture::Solid(40, 10, 0xFFFFFFFF));
    img->type = ImageType::Filled;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<float, float> cases[] = {
        {0.5f, 0.5f}, {nan, 0}, {-3, 0}, {7, 1}, {1, 1}, {0, 0}, {std::numeric_limits<float>::infinity(), 1}};
    for (auto [in, out] : cases) {
        img->SetFillAmount(in);
        EXPECT_EQ(img->FillAmount(), out) << in;
    }
    // The image spans x 340..740, so half from the left ends at 540, between the checks at 535 and
    // 545.
    img->SetFillAmount(0.5f);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Pixel(345, 960), 0xFFFFFFFFu);  // left end
    EXPECT_EQ(Pixel(535, 960), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(545, 960), 0x000000FFu);
    img->fillOrigin = 1;  // from the right
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Pixel(345, 960), 0x000000FFu);
    EXPECT_EQ(Pixel(735, 960), 0xFFFFFFFFu);
    img->fillMethod = FillMethod::Vertical;
    // Origin 0 is now the bottom edge: of y 910..1010 the half up to 960 is filled, so 920 is
    // white and 1000 is black.
    img->fillOrigin = 0;
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Pixel(540, 920), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(540, 1000), 0x000000FFu);
    img->fillMethod = FillMethod::Radial360;  // from the bottom, clockwise: half is the left half
    img->SetFillAmount(0.5f);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Pixel(400, 960), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(680, 960), 0x000000FFu);
    // Here NaN must reach the screen as an empty image, not just read back as 0.
    img->SetFillAmount(nan);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Pixel(400, 960), 0x000000FFu);

    // Native size is the sprite's pixel size.
    img->SetNativeSize();
    EXPECT_EQ(img->GetRectTransform()->SizeDelta(), (Vector2{40, 10}));
}

// The fan is drawn in few triangles (one per side it crosses): every direction inside the sweep is filled and
// every one outside is not, whatever the origin, direction and amount, on a square and on a wide rectangle.
TEST_F(UIFixture, RadialFillCoversExactlyItsSweep)
{
    GameObject* canvas = MakeCanvas("Canvas", 0);
    auto* img = MakeImage("timer", canvas, {0.5f, 0.5f}, {0, 0}, {400, 400}, Color::White());
    img->sprite = Sprite::FromTexture(Texture::Solid(40, 40, 0xFFFFFFFF));
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    const float kPi = 3.14159265f;
    // Angles for fillOrigin 0 to 3, counted counter-clockwise from the right as cos and sin do.
    const float startAngles[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    for (const bool wide : {false, true}) {
        img->GetRectTransform()->SetSizeDelta(wide ? Vector2{400, 200} : Vector2{400, 400});
        // The circle of checked points must fit inside the rectangle: half the height is 200 for
        // the square and 100 for the wide one.
        const float radius = wide ? 80.0f : 150.0f;
        for (const float amount : {0.1f, 0.3f, 0.62f, 0.9f, 1.0f})
            for (int origin = 0; origin < 4; ++origin)
                for (const bool clockwise : {false, true}) {
                    img->SetFillAmount(amount);
                    img->fillOrigin = origin;
                    img->fillClockwise = clockwise;
                    world.Step(1.0f / 60.0f);
                    for (int k = 0; k < 36; ++k) {
                        const float along = 5.0f + 10.0f * k;  // degrees from the origin, in the sweep's direction
                        const float swept = 360.0f * amount;
                        // Directions within 3 degrees of the sweep's edge are skipped, as a pixel
                        // there may go either way: amount 0.62 sweeps 223.2 degrees, so 225 is not
                        // tested while 215 must be filled and 235 empty.
                        if (std::fabs(along - swept) < 3.0f) continue;
                        // Clockwise turns subtract: from the bottom, 95 degrees clockwise is -90 -
                        // 95 = -185, which points left, and 95 counter-clockwise is 5, which
                        // points right.
                        const float a = (startAngles[origin] + (clockwise ? -along : along)) * kPi / 180.0f;
                        const uint32_t p = Pixel(540 + radius * std::cos(a), 960 + radius * std::sin(a));
                        EXPECT_EQ(p, along < swept ? 0xFFFFFFFFu : 0x000000FFu)
                            << (wide ? "wide" : "square") << " amount " << amount << " origin " << origin
                            << (clockwise ? " clockwise" : " counter-clockwise") << " at " << along << " degrees";
                    }
                }
    }
}

TEST_F(UIFixture, CanvasGroupAlphaMultipliesDownTheHierarchy)
{
    GameObject* canvas = MakeCanvas("Canvas", 0);
    auto* panel = MakeImage("panel", canvas, {0.5f, 0.5f}, {0, 0}, {400, 400}, Color(1, 1, 1, 1));
    panel->GetGameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* inner = MakeImage("inner", panel->GetGameObject(), {0.5f, 0.5f}, {0, 0}, {100, 100}, Color(1, 0, 0, 1));
    inner->GetGameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    world.Step(1.0f / 60.0f);
    // The panel covers x 340..740 and the inner image x 490..590, so 400 shows the panel alone.
    uint32_t p = Pixel(400, 960);
    EXPECT_NEAR(static_cast<int>(p >> 24), 128, 2);  // white at half over black
    uint32_t q = Pixel(540, 960);
    // Red at a quarter over the half-grey panel.
    EXPECT_NEAR(static_cast<int>(q >> 24), 128 + (255 - 128) / 4, 3);
    // The inner alpha is 0.5 * 0.5 = 0.25. Red goes a quarter of the way from 128 to 255, about
    // 160, while green has nothing added and falls to 128 * 0.75 = 96.
    EXPECT_NEAR(static_cast<int>((q >> 16) & 0xFF), 96, 3);
    inner->GetGameObject()->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    // Without the parent's 0.5 just its own 0.5 is left, not 0.25.
    EXPECT_FLOAT_EQ(GroupStateAt(inner->GetGameObject()).alpha, 0.5f);
}

TEST_F(UIFixture, EachGraphicIsDrawnWithTheAlphaOfTheGroupsAboveIt)
{
    // Groups above the canvas, on the canvas, on a nested canvas drawn as part of it, disabled, ignoring their
    // parents, two on one object: white squares on black show the alpha each was drawn with.
    GameObject* holder = world.CreateGameObject("Holder");
    holder->AddComponent<CanvasGroup>()->alpha = 0.8f;
    GameObject* canvas = MakeCanvas("Canvas", 0, holder);
    canvas->GetComponent<Canvas>()->overrideSorting = false;
    canvas->AddComponent<CanvasGroup>()->alpha = 0.9f;
    // Anchored to the left edge of the parent, x counts from there. The squares are 60 wide with
    // centres at least 70 apart, so none overlaps another and a pixel at a centre reads one
    // square.
    auto square = [&](const char* name, GameObject* parent, float x) {
        return MakeImage(name, parent, {0, 0.5f}, {x, 0}, {60, 60}, Color(1, 1, 1, 1));
    };
    std::vector<Image*> squares;
    squares.push_back(square("plain", canvas, 50));
    // ASSERT_NE returns from the lambda alone, which is why the lambda must return void.
    // Stretching a canvas over its parent makes x count from the screen's left edge there too.
    auto fill = [](GameObject* g) {
        auto* rt = g->GetComponent<RectTransform>();
        ASSERT_NE(rt, nullptr);
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
    };
    GameObject* nested = MakeCanvas("Nested", 0, canvas);
    nested->GetComponent<Canvas>()->overrideSorting = false;
    fill(nested);
    nested->AddComponent<CanvasGroup>()->alpha = 0.5f;
    squares.push_back(square("in nested", nested, 150));
    Image* off = square("disabled group", canvas, 250);
    auto* disabled = off->GetGameObject()->AddComponent<CanvasGroup>();
    disabled->alpha = 0.1f;
    disabled->SetEnabled(false);
    squares.push_back(off);
    Image* alone = square("ignores parents", nested, 350);
    auto* own = alone->GetGameObject()->AddComponent<CanvasGroup>();
    own->alpha = 0.7f;
    own->ignoreParentGroups = true;
    squares.push_back(alone);
    // The parent square's left edge is at 350 - 30 = 320, so this one is centred on 420, clear of
    // it, and takes its alpha from a group that ignores those above.
    squares.push_back(square("under it", alone->GetGameObject(), 100));
    Image* twice = square("two groups", canvas, 550);
    twice->GetGameObject()->AddComponent<CanvasGroup>()->alpha = 0.6f;
    twice->GetGameObject()->AddComponent<CanvasGroup>()->alpha = 0.75f;
    squares.push_back(twice);
    Image* hidden = square("hidden", canvas, 650);
    hidden->GetGameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    squares.push_back(hidden);
    // A disabled button under an overriding canvas tints a graphic of the outer canvas before it is drawn.
    GameObject* popup = MakeCanvas("Popup", 1, canvas);
    fill(popup);
    Image* tinted = square("tinted from a popup", canvas, 750);
    auto* button = MakeRect("button", popup, {0.5f, 0.5f}, {0, 800}, {10, 10})->GetGameObject()->AddComponent<Button>();
    // The button sits in the popup, which is drawn later than the outer canvas, yet its tint has
    // to be on the square in the same frame.
    button->targetGraphic = Ref<Graphic>(tinted);
    button->SetInteractable(false);
    squares.push_back(tinted);
    world.Step(1.0f / 60.0f);

    for (Image* img : squares) {
        Vector3 corners[4];
        img->GetRectTransform()->GetWorldCorners(corners);
        // The expected value uses GroupStateAt, so the test ties drawing to that function; for the
        // plain square it is 0.8 * 0.9 = 0.72, a grey of about 184. The tinted square is also
        // multiplied by the button's disabled colour.
        const float alpha = GroupStateAt(img->GetGameObject()).alpha * (img == tinted ? button->disabledColor.a : 1);
        const float grey = img == tinted ? button->disabledColor.r : 1;
        const uint32_t p = Pixel((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        EXPECT_NEAR(static_cast<int>(p >> 24), 255 * grey * alpha, 1.5) << img->Name();
    }
}

TEST_F(UIFixture, SliderToggleAndInputField)
{
    GameObject* canvas = MakeCanvas("Canvas", 0);
    // Slider: a 1000 px track with a fill rect inside.
    auto* track = MakeImage("expSlider", canvas, {0.5f, 0.5f}, {0, 0}, {1000, 40}, Color(0.2f, 0.2f, 0.2f, 1));
    auto* fill = MakeRect("Fill", track->GetGameObject(), {0, 0}, {0, 0}, {0, 0});
    // The fill starts with no width; the slider sets its right anchor to the value, so 0.25 of the
    // 1000-pixel track, which starts at x 40, fills up to 290.
    fill->SetAnchors({0, 0}, {0, 1});
    fill->SetPivot({0, 0.5f});
    fill->GetGameObject()->AddComponent<Image>()->color = Color(0, 1, 0, 1);
    auto* slider = track->GetGameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    float notified = -1;
    slider->onValueChanged.AddListener([&](float v) { notified = v; });
    const std::pair<float, float> values[] = {
        {0.25f, 0.25f}, {std::numeric_limits<float>::quiet_NaN(), 0}, {1.5f, 1}, {-2, 0}};
    for (auto [in, out] : values) {
        slider->SetValue(in);
        EXPECT_EQ(slider->value(), out) << in;
    }
    // The last table entry left the value at 0, so 0.25 is a real change and the listener hears
    // it.
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(notified, 0.25f);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.25f);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Pixel(100, 960), 0x00FF00FFu);
    EXPECT_NE(Pixel(500, 960), 0x00FF00FFu);
    // The track starts at x 40, and (790 - 40) / 1000 = 0.75.
    Tap({790, 960});  // three quarters along the track
    EXPECT_NEAR(slider->value(), 0.75f, 0.002f);

    // Toggle: a click flips it and shows its check mark.
    auto* bg = MakeImage("MusicToggle", canvas, {0.5f, 0}, {0, 200}, {120, 60}, Color(0.5f, 0.5f, 0.5f, 1));
    auto* check = MakeImage("check", bg->GetGameObject(), {0.5f, 0.5f}, {30, 0}, {40, 40}, Color(1, 1, 0, 1));
    check->raycastTarget = false;
    auto* toggle = bg->GetGameObject()->AddComponent<Toggle>();
    toggle->graphic = check;
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    // Sets the starting state without an event, so the list of changes holds just the two taps.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_TRUE(changes.empty());
    Tap({540, 200});
    EXPECT_TRUE(toggle->isOn());
    // The check mark is centred 30 pixels right of the toggle, at 570.
    EXPECT_EQ(Pixel(570, 200), 0xFFFF00FFu);
    Tap({540, 200});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // Input field: focus by a click, type, delete, end with Return.
    auto* box = MakeImage("InputField", canvas, {0.5f, 1}, {0, -200}, {400, 80}, Color::White());
    auto* label =
        MakeRect("Text", box->GetGameObject(), {0.5f, 0.5f}, {0, 0}, {380, 70})->GetGameObject()->AddComponent<Text>();
    label->raycastTarget = false;
    auto* field = box->GetGameObject()->AddComponent<InputField>();
    field->textComponent = label;
    field->characterLimit = 4;
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
    PlatformEvent typed;
    typed.type = PlatformEventType::TextInput;
    typed.text = "ab";
    UISystem::HandlePlatformEvent(typed);  // not focused: ignored
    EXPECT_EQ(field->text(), "");
    Tap({540, 1720});
    EXPECT_TRUE(field->IsFocused());
    // Platform events take effect at once, without a step, so the text can be read directly after
    // them.
    UISystem::HandlePlatformEvent(typed);
    typed.text = "ç";  // two bytes, one character
    UISystem::HandlePlatformEvent(typed);
    typed.text = "xyz";
    UISystem::HandlePlatformEvent(typed);
    // The limit counts characters, not bytes: "abçx" is 4 characters in 5 bytes, and y and z are
    // dropped.
    EXPECT_EQ(field->text(), "abçx");  // cut at the limit, on a character boundary
    PlatformEvent key;
    key.type = PlatformEventType::KeyDown;
    key.key = Key::Backspace;
    // Two presses remove x and then both bytes of ç; taking off a single byte would leave broken
    // UTF-8.
    UISystem::HandlePlatformEvent(key);
    UISystem::HandlePlatformEvent(key);
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(label->text(), "ab");
    key.key = Key::Return;
    UISystem::HandlePlatformEvent(key);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, "ab");
}

namespace {
// A button that also wants the pointer data of the click.
class PointerButton : public Button {
public:
    std::vector<Vector2> positions;
    void OnPointerClick(PointerEventData& e) override
    {
        // Without the base call the onClick listeners would not run; the position is recorded
        // after them.
        Button::OnPointerClick(e);
        positions.push_back(e.position);
    }
};
}  // namespace

TEST_F(UIFixture, ButtonListenersAndPointerClickOverride)
{
    GameObject* canvas = MakeCanvas("Canvas", 0);
    auto* img = MakeImage("GuideBtn", canvas, {0.5f, 0.5f}, {0, 0}, {300, 300}, Color::White());
    auto* b = img->GetGameObject()->AddComponent<PointerButton>();
    int clicks = 0;
    // Held in a named Callback so that RemoveListener can be given the same one that was added.
    Callback<void()> cb([&] { ++clicks; });
    b->onClick.AddListener(cb);
    b->onClick.AddListener(cb);  // added twice: runs twice
    Tap({500, 900});
    EXPECT_EQ(clicks, 2);
    // The click handler runs once for a tap, even with two listeners on the button.
    ASSERT_EQ(b->positions.size(), 1u);
    EXPECT_EQ(b->positions[0], (Vector2{500, 900}));
    // Removes one of the two entries, so the next tap adds 1: 2 + 1 = 3.
    b->onClick.RemoveListener(cb);
    Tap({500, 900});
    EXPECT_EQ(clicks, 3);
    b->onClick.RemoveAllListeners();
    Tap({500, 900});
    EXPECT_EQ(clicks, 3);
    b->onClick.AddListener(cb);
    Tap({500, 900});
    EXPECT_EQ(clicks, 4);
    // A click that hides the button: a second tap in the same frame finds it inactive.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([&] {
        ++clicks;
        img->GetGameObject()->SetActive(false);
    });
    // Both taps are queued before one step; the fixture's Tap would put a frame between them.
    world.Input().Tap({500, 900});
    world.Input().Tap({500, 900});
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(clicks, 5);
}

TEST_F(UIFixture, WorldSpaceCanvasDrawsThroughTheMainCamera)
{
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({5, 0, -20});
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color::Black();
    GameObject* board = MakeCanvas("NoticeBoard", 0);
    board->GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    auto* rt = board->GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    // 200 x 100 canvas pixels scaled by 0.01 are 2 x 1 world units, so the board covers x 4..6 and
    // y 1.5..2.5: (5.9, 2.4) is just inside and (6.1, 2) just outside.
    rt->SetSizeDelta({200, 100});
    rt->SetPosition({5, 2, 0});
    rt->SetLocalScale({0.01f, 0.01f, 1});  // 100 canvas pixels per world unit
    MakeImage("bg", board, {0.5f, 0.5f}, {0, 0}, {200, 100}, Color(0, 1, 0, 1));
    world.Step(1.0f / 60.0f);
    Vector3 centre = camera->WorldToScreenPoint({5, 2, 0});
    EXPECT_EQ(Pixel(centre.x, centre.y), 0x00FF00FFu);
    Vector3 inside = camera->WorldToScreenPoint({5.9f, 2.4f, 0});
    EXPECT_EQ(Pixel(inside.x, inside.y), 0x00FF00FFu);
    Vector3 outside = camera->WorldToScreenPoint({6.1f, 2, 0});
    EXPECT_EQ(Pixel(outside.x, outside.y), 0x000000FFu);
    // And it takes touches where it is drawn.
    RaycastResult hit;
    UIRaycaster rc(world);
    EXPECT_TRUE(rc.Raycast({centre.x, centre.y}, hit));
    EXPECT_FALSE(rc.Raycast({outside.x, outside.y}, hit));
}

namespace {

// Counts how often the world draws it.
class CountedRenderer : public Renderer {
public:
    int draws = 0;
    void Draw(RenderContext&) override { ++draws; }
};

}  // namespace

// Under a screen-space canvas that paints the whole screen an opaque flat colour (a loading screen) the world is
// not drawn; anything that lets some of it show draws it.
TEST_F(UIFixture, TheWorldIsNotDrawnUnderAnOpaqueScreenFiller)
{
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 0, -20});
    cam->AddComponent<Camera>();
    auto* counted = world.CreateGameObject("farm")->AddComponent<CountedRenderer>();
    GameObject* canvas = MakeCanvas("Loading", 0);
    auto* group = canvas->AddComponent<CanvasGroup>();
    RectTransform* rt = MakeRect("Background", canvas, {0, 0}, {0, 0}, {0, 0});
    rt->SetAnchors({0, 0}, {1, 1});
    auto* filler = rt->GetGameObject()->AddComponent<Image>();
    struct Case {
        const char* name;
        std::function<void()> set;
        bool drawn;
    };
    const Case cases[] = {
        {"an opaque filler", [] {}, false},
        {"a translucent filler", [&] { filler->color.a = 0.99f; }, true},
        {"a fading group", [&] { group->alpha = 0.9f; }, true},
        {"a filler short of the screen",
         [&] {
             // On a stretched rectangle a delta of -2 leaves the filler 1078 wide, and one
             // uncovered pixel column at either side is enough.
             rt->SetSizeDelta({-2, 0});
         },
         true},
        {"a picture (its texels may be clear)",
         [&] { filler->sprite = Sprite::FromTexture(Texture::Solid(4, 4, 0xFFFFFFFF)); }, true},
        {"a hidden filler", [&] { filler->SetEnabled(false); }, true},
    };
    for (const Case& c : cases) {
        // Back to the full opaque filler before the case is applied, so the cases do not add up.
        filler->color = Color(0.1f, 0.2f, 0.3f, 1);
        filler->sprite = nullptr;
        filler->SetEnabled(true);
        group->alpha = 1;
        rt->SetSizeDelta({0, 0});
        c.set();
        const int before = counted->draws;
        world.Step(1.0f / 60.0f);
        // Asks whether the count grew, not by how much, so more than one draw in a frame is fine.
        EXPECT_EQ(counted->draws > before, c.drawn) << c.name;
    }
}
