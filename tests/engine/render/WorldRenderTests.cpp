/*
 * Checks what the world renderer paints by drawing small scenes into a headless backend and
 * reading single pixels back. The fixture owns the world, the backend and a camera at z -20; a
 * test adds objects, calls Draw, then asks PixelAtWorld for the colour at a world point. Draw
 * paints without stepping the world, so a change shows at the next Draw and PixelAtWorld reports
 * the frame drawn last. The order tests also use the list from CollectWorldRenderers, whose last
 * entry is the frontmost.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// Packs a colour as 0xRRGGBBAA, the layout the pixel checks use. Adding 0.5 before the cast rounds
// to the nearest value, so 0.5 gives 127.5 + 0.5 = 128, or 0x80. Components must lie in 0..1, as a
// larger one can spill into its neighbour's byte.
uint32_t Rgba(Color c)
{
    auto b = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}

// With the default 100 pixels per unit a 100 x 50 texture covers 1 x 0.5 world units, which is
// where the edge positions in the tests come from.
std::shared_ptr<Sprite> SolidSprite(uint32_t rgba, int w, int h, float ppu = 100)
{
    return Sprite::FromTexture(Texture::Solid(w, h, rgba), ppu);
}

struct WorldFixture : ::testing::Test {
    World world;
    std::unique_ptr<HeadlessBackend> backend;
    Camera* camera = nullptr;

    void SetUp() override
    {
        BackendSettings s;
        s.width = Screen::width;
        s.height = Screen::height;
        std::string err;
        backend = HeadlessBackend::Create(s, &err);
        ASSERT_TRUE(backend) << err;
        GameObject* cam = world.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -20});
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = Color::Black();
    }
    // Clears first so that pixels left from an earlier Draw in the same test cannot satisfy a
    // check. The world is not stepped here, which is why tests that destroy something call
    // ProcessDestroys themselves.
    void Draw()
    {
        backend->Clear();
        gfx::Painter p(backend->Renderer());
        RenderWorld(world, p, camera);
    }
    SpriteRenderer* AddSprite(const char* name, uint32_t rgba, Vector3 pos, int w = 100, int h = 100)
    {
        GameObject* g = world.CreateGameObject(name);
        g->GetTransform()->SetPosition(pos);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = SolidSprite(rgba, w, h);
        return r;
    }
    // Converts through the camera's current position, so moving the camera after Draw would read a
    // different spot of the old frame.
    uint32_t PixelAtWorld(Vector3 w)
    {
        Vector3 s = camera->WorldToScreenPoint(w);
        return backend->ReadLogicalPixel(s.x, s.y);
    }
};

}  // namespace

TEST_F(WorldFixture, CameraConvertsBetweenWorldAndScreen)
{
    // The screen's 1920 pixels span about 21.38 units, 10.69 above and below the camera, and 1920
    // / 21.38 is 89.8.
    EXPECT_NEAR(camera->PixelsPerUnit(), 89.8, 0.05);
    EXPECT_EQ(Camera::Main(&world), camera);
    struct Case {
        Vector3 camPos;
        Vector3 world;
        Vector2 screen;
    };
    const float ppu = camera->PixelsPerUnit();
    // The third case moves the camera along with the point, so x stays at 540 while 10.69 units up
    // is 10.69 * 89.8 = 960 pixels above the centre, the top edge. The last one works back from
    // the bottom-left pixel.
    const Case cases[] = {
        {{0, 0, -20}, {0, 0, 0}, {540, 960}},
        {{0, 0, -20}, {1, -1, 0}, {540 + ppu, 960 - ppu}},
        {{23.4f, 0, -20}, {23.4f, 10.69f, 0}, {540, 1920}},
        {{-5, 2, -20}, {-5 - 540 / ppu, 2 - 960 / ppu, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        camera->GetTransform()->SetPosition(c.camPos);
        Vector3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.01);
        EXPECT_NEAR(s.y, c.screen.y, 0.01);
        EXPECT_NEAR(s.z, c.world.z - c.camPos.z, 1e-5);
        Vector3 back = camera->ScreenToWorldPoint({c.screen.x, c.screen.y, 0});
        EXPECT_NEAR(back.x, c.world.x, 1e-3);
        EXPECT_NEAR(back.y, c.world.y, 1e-3);
        EXPECT_FLOAT_EQ(back.z, c.camPos.z);  // distance 0: the camera's plane
    }
    EXPECT_FLOAT_EQ(camera->ScreenToWorldPoint({540, 960, 10}).z, -10.0f);
}

TEST_F(WorldFixture, SpritesLandWhereTheCameraPutsThemWithTheirPivot)
{
    // The centred pivot puts the sprite at x 1.5..2.5 and y 2.75..3.25, so 2.45 and 3.2 fall just
    // inside, 2.55 and 3.3 just outside.
    auto* r = AddSprite("s", 0xFF0000FF, {2, 3, 0}, 100, 50);  // 1 x 0.5 units
    Draw();
    EXPECT_EQ(PixelAtWorld({2, 3, 0}), 0xFF0000FFu);
    EXPECT_EQ(PixelAtWorld({2.45f, 3.2f, 0}), 0xFF0000FFu);
    EXPECT_EQ(PixelAtWorld({2.55f, 3, 0}), 0x000000FFu);
    EXPECT_EQ(PixelAtWorld({2, 3.3f, 0}), 0x000000FFu);
    // Hidden when disabled or inactive.
    r->SetEnabled(false);
    Draw();
    EXPECT_EQ(PixelAtWorld({2, 3, 0}), 0x000000FFu);
    r->SetEnabled(true);
    r->GetGameObject()->SetActive(false);
    Draw();
    EXPECT_EQ(PixelAtWorld({2, 3, 0}), 0x000000FFu);
}

TEST_F(WorldFixture, DrawOrderFollowsOrderThenDepthThenSortingGroups)
{
    // Same order: the nearer one (smaller z) is in front, whatever the creation order.
    AddSprite("near", 0x00FF00FF, {0, 0, -1});
    AddSprite("far", 0xFF0000FF, {0, 0, 1});
    // A higher order beats depth.
    auto* front = AddSprite("front", 0x0000FFFF, {3, 0, 5});
    AddSprite("back", 0xFFFF00FF, {3, 0, -5});
    front->sortingOrder = 2;
    // A sorting group orders its children as one: child order 100 inside group 0 stays under a loose order 1.
    GameObject* grp = world.CreateGameObject("mask");
    grp->GetTransform()->SetPosition({-3, 0, 0});
    grp->AddComponent<SortingGroup>()->sortingOrder = 0;
    auto* inGroup = AddSprite("person", 0xFF00FFFF, {-3, 0, -9});
    // The pixel checks at x -3 need the child to stay there when it gains a parent; were its
    // position taken as local to the group, it would move to -6.
    inGroup->GetGameObject()->SetParent(grp);
    inGroup->sortingOrder = 100;
    // This one has the larger z and so lies behind the person; it wins by order alone, 1 against
    // the group's 0.
    AddSprite("loose", 0x00FFFFFF, {-3, 0, 9})->sortingOrder = 1;
    Draw();
    EXPECT_EQ(PixelAtWorld({0, 0, 0}), 0x00FF00FFu);
    EXPECT_EQ(PixelAtWorld({3, 0, 0}), 0x0000FFFFu);
    EXPECT_EQ(PixelAtWorld({-3, 0, 0}), 0x00FFFFFFu);
    // Raising the group's order brings all of it in front.
    grp->GetComponent<SortingGroup>()->sortingOrder = 5;
    Draw();
    EXPECT_EQ(PixelAtWorld({-3, 0, 0}), 0xFF00FFFFu);
    auto order = CollectWorldRenderers(world);
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(order.back()->Name(), "person");
}

namespace {

// Notes the order it is drawn in.
class Probe : public Renderer {
public:
    // Must point at the test's list before the first frame, since Draw follows it without a check.
    std::vector<const Renderer*>* drawn = nullptr;
    void Draw(RenderContext&) override { drawn->push_back(this); }
};

}  // namespace

// The steps build on each other, so their order matters: the group stays disabled after its step,
// and b, tiedRoot and e are changed before the steps that destroy them. After each change the
// order really drawn must equal the list CollectWorldRenderers gives.
TEST_F(WorldFixture, DrawOrderFollowsEveryChangeOfTheSceneFromFrameToFrame)
{
    std::vector<const Renderer*> drawn;
    auto add = [&](const char* name, GameObject* parent, float z, int order) {
        GameObject* g = world.CreateGameObject(name, parent);
        g->GetTransform()->SetLocalPosition({0, 0, z});
        auto* p = g->AddComponent<Probe>();
        p->drawn = &drawn;
        p->sortingOrder = order;
        return p;
    };
    GameObject* farm = world.CreateGameObject("farm");
    Probe* a = add("a", farm, 0, 0);
    Probe* b = add("b", farm, 1, 0);
    Probe* c = add("c", nullptr, 0, 1);
    GameObject* grp = world.CreateGameObject("group");
    auto* sorting = grp->AddComponent<SortingGroup>();
    Probe* d = add("d", grp, 0, 9);
    Probe* e = add("e", grp, 0, -3);
    add("tie", farm, 0, 7);
    Probe* tied = add("tied", farm, 0, 7);  // only the hierarchy orders these two
    add("tied root", nullptr, 0, 11);
    Probe* tiedRoot = add("tied root too", nullptr, 0, 11);
    // It starts inactive under "inner", so it is missing from the list until the "shown deep
    // inside" step, which turns on an object two levels below the farm.
    Probe* deep = add("deep", add("inner", farm, 0, 5)->GetGameObject(), 0, 6);
    deep->GetGameObject()->SetActive(false);
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"an order", [&] { a->sortingOrder = 2; }},
        {"a layer", [&] { c->sortingLayer = -1; }},
        {"a depth",
         [&] {
             b->GetTransform()->SetLocalPosition({0, 0, -4});
         }},
        {"a parent's depth",
         [&] {
             farm->GetTransform()->SetPosition({0, 0, 3});
         }},
        {"a group's order", [&] { sorting->sortingOrder = 4; }},
        {"a group's depth",
         [&] {
             grp->GetTransform()->SetPosition({0, 0, -2});
         }},
        {"an order inside a group", [&] { e->sortingOrder = 20; }},
        {"hidden", [&] { farm->SetActive(false); }},
        {"shown", [&] { farm->SetActive(true); }},
        {"disabled", [&] { d->SetEnabled(false); }},
        {"enabled", [&] { d->SetEnabled(true); }},
        {"group disabled", [&] { sorting->SetEnabled(false); }},
        {"reordered siblings", [&] { tied->GetGameObject()->SetSiblingIndex(0); }},
        {"reordered roots", [&] { tiedRoot->GetGameObject()->SetSiblingIndex(0); }},
        {"shown deep inside", [&] { deep->GetGameObject()->SetActive(true); }},
        {"reparented", [&] { c->GetGameObject()->SetParent(grp); }},
        {"made a root", [&] { deep->GetGameObject()->SetParent(nullptr); }},
        {"added", [&] { add("f", farm, 0, 2); }},
        {"component added", [&] { a->GetGameObject()->AddComponent<Probe>()->drawn = &drawn; }},
        {"destroyed",
         [&] {
             world.Destroy(b->GetGameObject());
             world.ProcessDestroys();
         }},
        {"root destroyed",
         [&] {
             world.Destroy(tiedRoot->GetGameObject());
             world.ProcessDestroys();
         }},
        {"component destroyed",
         [&] {
             world.Destroy(e);
             world.ProcessDestroys();
         }},
        {"a depth that is not a number",
         [&] {
             // NaN compares false with any number, so a sort using plain less-than on depth would
             // have no consistent order to follow. Drawing and collecting still have to agree.
             a->GetTransform()->SetLocalPosition({0, 0, NAN});
         }},
    };
    for (const Case& k : cases) {
        k.change();
        // The second frame follows no change, so it also tries any order carried over from the
        // first.
        for (int frame = 0; frame < 2; ++frame) {
            drawn.clear();
            Draw();
            const auto expected = CollectWorldRenderers(world);
            EXPECT_EQ(drawn, std::vector<const Renderer*>(expected.begin(), expected.end())) << k.name;
        }
    }
}

TEST_F(WorldFixture, ProgressMaterialFillsFromTheLeftOnItsOwnInstance)
{
    auto* a = AddSprite("bar", 0xFFFFFFFF, {0, 0, 0}, 200, 20);  // 2 units wide
    auto* b = AddSprite("other", 0xFFFFFFFF, {0, 2, 0}, 200, 20);
    // The bar spans x -1..1, so a progress of 0.25 fills 0.5 units and ends at -0.5: -0.6 is white
    // and -0.4 is black. Going through material() keeps the value away from the other bar.
    a->material().SetFloat("_Progress", 0.25f);
    EXPECT_FALSE(b->sharedMaterial()->HasFloat("_Progress"));  // the instance is a renderer's own
    Draw();
    EXPECT_EQ(PixelAtWorld({-0.9f, 0, 0}), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAtWorld({-0.6f, 0, 0}), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAtWorld({-0.4f, 0, 0}), 0x000000FFu);
    EXPECT_EQ(PixelAtWorld({0.9f, 2, 0}), 0xFFFFFFFFu);
    // Zero, a negative number and NaN must leave the bar empty even at -0.95, close to the left
    // end where a small fill would show first.
    for (float p : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        a->material().SetFloat("_Progress", p);
        Draw();
        EXPECT_EQ(PixelAtWorld({-0.95f, 0, 0}), 0x000000FFu) << p;
    }
    a->material().SetFloat("_Progress", 7);
    Draw();
    EXPECT_EQ(PixelAtWorld({0.95f, 0, 0}), 0xFFFFFFFFu);
    a->material().SetFloat("_StencilComp", 4);  // stored, not drawn
    EXPECT_FLOAT_EQ(a->material().GetFloat("_StencilComp"), 4);
}

TEST_F(WorldFixture, FlipRotationAndScaleComeFromTheTransform)
{
    // Left half red, right half green.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect l{0, 0, 50, 100}, rr{50, 0, 50, 100};
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &rr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    auto sprite = Sprite::FromTexture(std::make_shared<Texture>("", "halves", s));
    auto* r = AddSprite("fish", 0, {0, 0, 0});
    r->sprite = sprite;
    r->flipX = true;
    // Scaling by 2 widens the 1-unit sprite to x -1..1; at its own size the checks at 0.8 would
    // fall outside it.
    r->GetTransform()->SetLocalScale({2, 2, 1});
    Draw();
    EXPECT_EQ(PixelAtWorld({-0.8f, 0, 0}), 0x00FF00FFu);
    EXPECT_EQ(PixelAtWorld({0.8f, 0, 0}), 0xFF0000FFu);
    r->flipX = false;
    r->GetTransform()->SetLocalEulerAngles({0, 0, 90});  // counter-clockwise: the left half goes down
    Draw();
    EXPECT_EQ(PixelAtWorld({0, -0.8f, 0}), 0xFF0000FFu);
    EXPECT_EQ(PixelAtWorld({0, 0.8f, 0}), 0x00FF00FFu);
    // Half-transparent green over the black background gives 255 * 0.5 = 127.5, which Rgba rounds
    // to 128, while the alpha read back stays at 255.
    r->color = Color(1, 1, 1, 0.5f);
    Draw();
    EXPECT_EQ(PixelAtWorld({0, 0.8f, 0}), Rgba(Color(0, 0.5f, 0, 1)) | 0) << std::hex << PixelAtWorld({0, 0.8f, 0});
}

TEST_F(WorldFixture, TiledSpriteAndPolygonMeshFillTheirAreas)
{
    auto* ground = AddSprite("ground", 0x804020FF, {0, -5, 1}, 64, 64);
    ground->drawMode = SpriteDrawMode::Tiled;
    // The area is 10 x 2 units around (0, -5), so x -5..5 and y -6..-4, while one 64-pixel tile is
    // 0.64 units. Pixels near two opposite corners show that the tiling reaches both ends.
    ground->size = {10, 2};
    GameObject* water = world.CreateGameObject("Water");
    auto* mesh = water->AddComponent<MeshRenderer>();
    // An L-shaped (concave) pond.
    mesh->SetPolygon({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
    // Six corners make 6 - 2 = 4 triangles of three indices each.
    EXPECT_EQ(mesh->triangles.size(), 12u);
    mesh->color = Color(0, 0, 1, 1);
    mesh->sortingOrder = 1;
    Draw();
    EXPECT_EQ(PixelAtWorld({-4.9f, -5.9f, 0}), 0x804020FFu);
    EXPECT_EQ(PixelAtWorld({4.9f, -4.1f, 0}), 0x804020FFu);
    EXPECT_EQ(PixelAtWorld({0, -3.9f, 0}), 0x000000FFu);
    EXPECT_EQ(PixelAtWorld({3.5f, 0.5f, 0}), 0x0000FFFFu);
    EXPECT_EQ(PixelAtWorld({0.5f, 3.5f, 0}), 0x0000FFFFu);
    EXPECT_EQ(PixelAtWorld({2.5f, 2.5f, 0}), 0x000000FFu);  // the notch stays empty
}

TEST_F(WorldFixture, WorldTextIsRenderedOncePerChange)
{
    GameObject* g = world.CreateGameObject("full");
    auto* t = g->AddComponent<WorldText>();
    t->SetText("FULL");
    t->SetFaceColor(Color::Red());
    t->fontSize = 60;
    Draw();
    Draw();
    EXPECT_EQ(t->RenderCount(), 1);
    // Some red where the text is centred, nothing far from it.
    bool red = false;
    // Looks along one row for a pixel that is pure red or has red above half, because glyph edges
    // are blended with the background and the exact place of a stroke depends on the font.
    for (float x = -0.8f; x <= 0.8f && !red; x += 0.02f)
        red = PixelAtWorld({x, 0, 0}) == 0xFF0000FFu || (PixelAtWorld({x, 0, 0}) >> 24) > 0x80;
    EXPECT_TRUE(red);
    EXPECT_EQ(PixelAtWorld({3, 0, 0}), 0x000000FFu);
    t->SetText("LOW");
    Draw();
    EXPECT_EQ(t->RenderCount(), 2);
}
