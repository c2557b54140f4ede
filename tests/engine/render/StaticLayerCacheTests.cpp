// A static layer cache draws the same picture as its renderers drawn one by one, keeps it while the camera pans,
// and makes it again (drawing directly in the frame of the change) when something it holds changes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticLayerCache.h"
#include "tests/engine/render/HeadlessScreen.h"

using namespace engine;

namespace {

// A checker texture: a misplaced or mis-scaled copy shows. `lightAlpha` below 255 makes its light squares
// translucent.
std::shared_ptr<Sprite> CheckerSprite(int size, float ppu, int lightAlpha = 255)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool dark = ((x / 4) + (y / 4)) % 2 == 0;
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(
                s->format, dark ? 40 : 200, dark ? 120 : 230, 60, static_cast<Uint8>(dark ? 255 : lightAlpha));
        }
    return Sprite::FromTexture(std::make_shared<Texture>("", "checker", s), ppu);
}

// Draws on its own every frame: never pictured.
class Restless : public MeshRenderer {
public:
    bool HashState(StateHash&) const override { return false; }
};

// Counts its draws, measuring ones included.
class CountingSprite : public SpriteRenderer {
public:
    int draws = 0;
    void Draw(RenderContext& ctx) override
    {
        ++draws;
        SpriteRenderer::Draw(ctx);
    }
};

struct CacheScene : ::testing::Test {
    World world;
    std::unique_ptr<HeadlessBackend> backend;
    Camera* camera = nullptr;
    GameObject* farm = nullptr;
    StaticLayerCache* cache = nullptr;
    SpriteRenderer* ground = nullptr;
    MeshRenderer* band = nullptr;
    MeshRenderer* pond = nullptr;
    GameObject* level1 = nullptr;
    SpriteRenderer* top = nullptr;
    std::shared_ptr<Texture> others;  // other textures of the game, when a case needs them

    void SetUp() override
    {
        backend = rendertest::MakeHeadlessScreen();
        ASSERT_TRUE(backend);
        GameObject* cam = world.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0.13f, -0.07f, -20});
        camera = cam->AddComponent<Camera>();

        farm = world.CreateGameObject("Farm");
        farm->GetTransform()->SetPosition({0.31f, 0.2f, 0});
        cache = farm->AddComponent<StaticLayerCache>();
        cache->maxSortingOrder = -11;
        ground = Add<SpriteRenderer>("Ground", farm, {0, 0}, -19);
        ground->sprite = CheckerSprite(32, 90);
        ground->drawMode = SpriteDrawMode::Tiled;
        ground->size = {9.3f, 13.1f};
        band = Add<MeshRenderer>("Band", farm, {3.5f, 1}, -15);
        band->SetPolygon({{-1, -1}, {3, -1.4f}, {3.2f, 2}, {-1, 1.5f}});  // half of it beyond the ground
        band->color = {1, 1, 1, 0.45f};
        pond = Add<MeshRenderer>("Pond", farm, {-1, -2}, -13);
        pond->SetPolygon({{-2, -1}, {2, -1.2f}, {0.3f, 2.4f}});
        pond->color = {0.1f, 0.4f, 0.8f, 1};
        pond->GetTransform()->SetLocalEulerAngles({0, 0, 23});
        level1 = world.CreateGameObject("Level1", farm);
        level1->SetActive(false);
        Add<MeshRenderer>("Deep", level1, {1, 3}, -12)->SetPolygon({{-1, -1}, {1, -1}, {0, 1}});
        top = Add<SpriteRenderer>("Top", farm, {0.5f, 0.5f}, -5);
        top->sprite = CheckerSprite(16, 30);
        // Outside the cached subtree, at an order between the cached ones, beside the farm.
        Add<SpriteRenderer>("Loose", nullptr, {-7, 0}, -16)->sprite = CheckerSprite(32, 40);
    }

    // A world offset of whole output pixels: a pan by a fraction of a pixel moves the edges of each scaled tile
    // drawn by itself by a pixel here and there, while the picture moves as one.
    Vector3 Pixels(int x, int y) const
    {
        const float unit = 2.0f / camera->PixelsPerUnit();
        return {static_cast<float>(x) * unit, static_cast<float>(y) * unit, 0};
    }

    template <class T>
    T* Add(const char* name, GameObject* parent, Vector2 at, int order)
    {
        GameObject* g = world.CreateGameObject(name, parent);
        g->GetTransform()->SetLocalPosition({at.x, at.y, 0});
        auto* r = g->AddComponent<T>();
        r->sortingOrder = order;
        return r;
    }

    std::vector<Uint32> Pixels()
    {
        SDL_RenderFlush(backend->Renderer());
        return rendertest::SurfacePixels(backend->Surface());
    }
    // One frame as the game draws it.
    std::vector<Uint32> Draw(int* drawCalls = nullptr)
    {
        backend->Clear();
        gfx::Painter p(backend->Renderer());
        const WorldRenderStats stats = RenderWorld(world, p, camera);
        if (drawCalls) *drawCalls = stats.drawCalls;
        return Pixels();
    }
    // The same frame with every renderer drawn by itself, leaving the cache untouched.
    std::vector<Uint32> DrawDirectly()
    {
        backend->Clear();
        gfx::Painter p(backend->Renderer());
        p.ClearBeforeNextDraw(camera->backgroundColor);
        RenderContext ctx{p, camera->WorldToScreen()};
        for (Renderer* r : CollectWorldRenderers(world)) r->Draw(ctx);
        p.Flush();
        return Pixels();
    }
    // Pixels that differ by more than a rounding step in a channel.
    static int Differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b)
    {
        return rendertest::PixelsApart(a, b, 3);
    }
    // Edge pixels may round the other way: at most a thousandth of the picture.
    void ExpectSamePicture(const char* what)
    {
        const auto direct = DrawDirectly();
        const auto drawn = Draw();
        EXPECT_LE(Differing(direct, drawn), static_cast<int>(direct.size() / 1000)) << what;
    }
};

}  // namespace

TEST_F(CacheScene, DrawsTheSamePictureAsItsRenderersAndKeepsItWhilePanning)
{
    const auto direct = DrawDirectly();
    EXPECT_EQ(Differing(direct, Draw()), 0) << "the first frame draws them one by one";
    EXPECT_FALSE(cache->DrewPicture());
    const auto cached = Draw();
    ASSERT_TRUE(cache->DrewPicture());
    EXPECT_EQ(cache->PicturesMade(), 1);
    EXPECT_LE(Differing(direct, cached), static_cast<int>(direct.size() / 1000));
    for (Vector3 pan : {Pixels(61, -32), Pixels(-130, 15), Pixels(1, 27)}) {
        camera->GetTransform()->SetPosition(camera->GetTransform()->Position() + pan);
        ExpectSamePicture("panned");
        EXPECT_TRUE(cache->DrewPicture());
    }
    EXPECT_EQ(cache->PicturesMade(), 1) << "a pan keeps the picture";
}

TEST_F(CacheScene, AChangeOfWhatItHoldsMakesThePictureAgain)
{
    struct Case {
        const char* name;
        std::function<void(CacheScene&)> change;
        bool remade;
    };
    const Case cases[] = {
        {"a level shown", [](CacheScene& s) { s.level1->SetActive(true); }, true},
        {"a member hidden", [](CacheScene& s) { s.band->GetGameObject()->SetActive(false); }, true},
        {"a member disabled", [](CacheScene& s) { s.pond->SetEnabled(false); }, true},
        {"a member moved",
         [](CacheScene& s) {
             s.pond->GetTransform()->SetLocalPosition({-1.5f, -2, 0});
         },
         true},
        {"the farm placed",
         [](CacheScene& s) {
             s.farm->GetTransform()->SetPosition({4, 1, 0});
         },
         true},
        {"zoomed", [](CacheScene& s) { s.camera->orthographicSize *= 0.8f; }, true},
        {"colour",
         [](CacheScene& s) {
             s.band->color = {1, 0.8f, 0.8f, 0.6f};
         },
         true},
        {"sprite", [](CacheScene& s) { s.ground->sprite = CheckerSprite(32, 60); }, true},
        {"size",
         [](CacheScene& s) {
             s.ground->size = {7, 7};
         },
         true},
        {"draw mode", [](CacheScene& s) { s.ground->drawMode = SpriteDrawMode::Simple; }, true},
        {"order above the cached ones", [](CacheScene& s) { s.pond->sortingOrder = -3; }, true},
        {"a renderer above them moved",
         [](CacheScene& s) {
             s.top->GetTransform()->SetLocalPosition({1, 1, 0});
         },
         false},
        {"background",
         [](CacheScene& s) {
             s.camera->backgroundColor = {0.5f, 0.2f, 0.2f, 1};
         },
         false},
    };
    for (const Case& c : cases) {
        TearDown();
        world.Clear();
        world.ProcessDestroys();
        SetUp();
        Draw();
        Draw();
        ASSERT_EQ(cache->PicturesMade(), 1) << c.name;
        c.change(*this);
        ExpectSamePicture(c.name);
        EXPECT_EQ(cache->DrewPicture(), !c.remade) << c.name << ": the frame of a change draws directly";
        ExpectSamePicture(c.name);
        EXPECT_TRUE(cache->DrewPicture()) << c.name;
        EXPECT_EQ(cache->PicturesMade(), c.remade ? 2 : 1) << c.name;
    }
}

TEST_F(CacheScene, FallsBackToDrawingEachRendererAndGivesFarPicturesBack)
{
    struct Case {
        const char* name;
        std::function<void(CacheScene&)> change;
    };
    const Case cases[] = {
        {"larger than a texture may be",
         [](CacheScene& s) {
             s.ground->size = {900, 13};
         }},
        {"a member that changes on its own",
         [](CacheScene& s) {
             s.Add<Restless>("Restless", s.farm, {0, 0}, -14)->SetPolygon({{0, 0}, {1, 0}, {0, 1}});
         }},
        {"the game's other textures leave no room for it",
         [](CacheScene& s) {
             const std::size_t left = Texture::kTotalBudgetBytes - Texture::TotalBytes();
             s.others = Texture::Solid(1024, static_cast<int>(left / 4096) - 1, 0x102030FFu, "others");
         }},
    };
    for (const Case& c : cases) {
        TearDown();
        world.Clear();
        world.ProcessDestroys();
        SetUp();
        c.change(*this);
        for (int i = 0; i < 3; ++i) ExpectSamePicture(c.name);
        EXPECT_FALSE(cache->DrewPicture()) << c.name;
        EXPECT_EQ(cache->PicturesMade(), 0) << c.name;
        others.reset();
    }

    TearDown();
    world.Clear();
    world.ProcessDestroys();
    SetUp();
    Draw();
    Draw();
    ASSERT_TRUE(cache->HasPicture());
    const std::size_t bytes = StaticLayerCache::PictureBytes();
    EXPECT_GT(bytes, 0u);
    camera->GetTransform()->SetPosition({80, 0, -20});
    Draw();
    EXPECT_FALSE(cache->HasPicture()) << "far beside the view";
    EXPECT_EQ(StaticLayerCache::PictureBytes(), 0u);
    camera->GetTransform()->SetPosition({0, 0, -20});
    Draw();
    ExpectSamePicture("back in view");
    EXPECT_EQ(cache->PicturesMade(), 2);
    cache->SetEnabled(false);
    EXPECT_EQ(StaticLayerCache::PictureBytes(), 0u) << "a disabled cache keeps no picture";
}

TEST_F(CacheScene, APictureOverTheWholeOutputTakesThePlaceOfTheClearWithTheSamePixels)
{
    // Translucent squares over the whole view: the picture is blended onto the background.
    ground->sprite = CheckerSprite(32, 90, 150);
    ground->size = {16, 26};
    // Drawn before the picture when shown, so that the picture is blended onto a clear made first.
    SpriteRenderer* dot = Add<SpriteRenderer>("Dot", nullptr, {-4, 8}, -30);
    dot->sprite = Sprite::FromTexture(Texture::Solid(4, 4, 0xFF0000FFu), 100);
    dot->SetEnabled(false);
    Draw();
    Draw();
    ASSERT_TRUE(cache->DrewPicture());
    for (Color background : {camera->backgroundColor, Color{0.8f, 0.1f, 0.3f, 1}}) {
        camera->backgroundColor = background;
        int composedCalls = 0, blendedCalls = 0;
        const auto composed = Draw(&composedCalls);
        EXPECT_TRUE(cache->DrewPicture());
        EXPECT_TRUE(cache->HasComposed());
        EXPECT_FALSE(cache->PictureResident()) << "the picture kept decoded beside its composed copy";
        dot->SetEnabled(true);
        const auto red = Draw(&blendedCalls);
        dot->color = {0, 0, 1, 1};
        const auto blended = Draw();
        dot->color = Color::White();
        dot->SetEnabled(false);
        int under = 0, differing = 0;
        for (std::size_t i = 0; i < composed.size(); ++i) {
            if (red[i] != blended[i]) {
                ++under;  // under the dot
                continue;
            }
            if (composed[i] != blended[i]) ++differing;
        }
        EXPECT_GT(under, 0);
        EXPECT_EQ(differing, 0) << "the same pixels as blended onto the clear";
        EXPECT_LE(composedCalls + 2, blendedCalls) << "neither the clear nor the dot";
    }
    EXPECT_EQ(cache->PicturesMade(), 1) << "another background keeps the picture";
    cache->SetEnabled(false);
    EXPECT_EQ(StaticLayerCache::PictureBytes(), 0u) << "the composed copy's memory is given back too";
}

TEST_F(CacheScene, MembersBesideTheViewAreMeasuredOnceAndDrawnAgainWhenTheyComeBack)
{
    auto* counted = Add<CountingSprite>("Counted", farm, {2, -3}, -17);
    counted->sprite = CheckerSprite(16, 40);
    const Vector3 home = camera->GetTransform()->Position();
    // Beside the view, but within a screen or two of it.
    camera->GetTransform()->SetPosition(home + Pixels(700, 0));
    ExpectSamePicture("beside the view");
    Draw();  // measured: beside the view
    int draws = counted->draws;
    for (int i = 0; i < 3; ++i) Draw();
    EXPECT_EQ(counted->draws, draws) << "neither measured nor drawn again";
    ExpectSamePicture("still beside the view");
    EXPECT_EQ(cache->PicturesMade(), 0);

    counted->color = {1, 0.5f, 0.5f, 1};
    draws = counted->draws;
    Draw();
    EXPECT_GT(counted->draws, draws) << "a change is measured again";
    ExpectSamePicture("changed beside the view");

    struct Pan {
        const char* name;
        Vector3 at;
    };
    // Partly in view, tiles cut by the edge of the output round their own way when drawn by themselves.
    for (const Pan& pan : {Pan{"partly in view", home + Pixels(350, 0)}, Pan{"back in view", home}}) {
        camera->GetTransform()->SetPosition(pan.at);
        Draw();
        Draw();
        EXPECT_TRUE(cache->DrewPicture()) << pan.name;
    }
    ExpectSamePicture("back in view");
    EXPECT_EQ(cache->PicturesMade(), 1) << "made once in view, kept while panning";
}

TEST_F(CacheScene, OnlyThePictureUnderTheWholeOutputKeepsAComposedCopy)
{
    ground->sprite = CheckerSprite(32, 90, 150);
    ground->size = {16, 26};
    // A second farm like the first, a screen beside it: near enough for the first to keep its picture when the
    // camera is over the second.
    GameObject* other = world.CreateGameObject("Farm2");
    other->GetTransform()->SetPosition({14.31f, 0.2f, 0});
    other->AddComponent<StaticLayerCache>()->maxSortingOrder = -11;
    auto* otherGround = Add<SpriteRenderer>("Ground2", other, {0, 0}, -19);
    otherGround->sprite = ground->sprite;
    otherGround->drawMode = SpriteDrawMode::Tiled;
    otherGround->size = ground->size;
    Draw();
    Draw();
    const std::size_t home = StaticLayerCache::PictureBytes();  // this farm's picture and its composed copy
    camera->GetTransform()->SetPosition(camera->GetTransform()->Position() + Pixels(643, 0));
    for (int i = 0; i < 3; ++i) Draw();
    ASSERT_TRUE(cache->HasPicture());
    // Both pictures and one composed copy, not two.
    EXPECT_LT(StaticLayerCache::PictureBytes(), home * 7 / 4);
    EXPECT_GT(StaticLayerCache::PictureBytes(), home * 5 / 4);
}
