/*
 * Checks particle emission by count, time and position, then checks what is drawn by reading
 * pixels from a headless screen. Emitters are configured while their object is inactive, because
 * activating it starts the run with whatever settings are present. The count tests step by 0.1 s
 * and choose rates, bursts and lifetimes that give exact numbers. The drawing tests use one
 * motionless particle for each system, so its centre and edges can be worked out from the camera
 * scale. Template parsing is checked separately for emitters that would never emit.
 */
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.1f;

// The default set-up is a single burst of 10 at time 0 with no steady rate, a run of 0.5 s and a
// lifetime of 0.3 s. Tests override these fields before they activate the object.
struct ParticleFixture : ::testing::Test {
    World world;
    GameObject* go = world.CreateGameObject("effect");
    ParticleSystem* ps = nullptr;
    void SetUp() override
    {
        go->SetActive(false);
        ps = go->AddComponent<ParticleSystem>();
        ps->seed = 7;
        ps->rateOverTime = 0;
        ps->bursts = {{0, 10}};
        ps->loop = false;
        ps->duration = 0.5f;
        // Both ends of the range are equal, so the whole burst dies together.
        ps->startLifetime = {0.3f, 0.3f};
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
};

TEST_F(ParticleFixture, PlaysWhenActivatedAndRestartsWhenReActivated)
{
    EXPECT_TRUE(ps->IsStopped());
    go->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 10);
    Frames(7);  // the particles died and the run is over
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsStopped());

    // Parked mid-run and shown again: a fresh run, the old particles gone.
    go->SetActive(false);
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 10);
    Frames(1);
    // Only 0.2 s have passed, so the particles are still alive. Three more steps would take them
    // past 0.3 s, so a count of 10 afterwards means their time stood still.
    go->SetActive(false);
    Frames(3);  // inactive: frozen
    EXPECT_EQ(ps->ParticleCount(), 10);
    go->SetActive(true);
    // The clock is back at 0 before any step runs, so activation itself does the restart. The next
    // count is 10 and not 20, because the frozen particles were dropped.
    EXPECT_NEAR(ps->Time(), 0, 1e-6);
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 10);
    EXPECT_NEAR(ps->Time(), 0.1f, 1e-5);
}

TEST_F(ParticleFixture, PlayPauseStopClearAndSimulationSpeed)
{
    // Has to be set before activation, otherwise the system would start by itself and the first
    // count would not be 0.
    ps->playOnAwake = false;
    ps->loop = true;
    ps->bursts.clear();
    // 20 a second for 0.5 s gives 10 particles. With a lifetime of 10 s none dies during the test,
    // so the count can only change through emission or Clear.
    ps->rateOverTime = 20;
    ps->startLifetime = {10, 10};
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(ps->ParticleCount(), 0);  // nobody played it
    ps->Play();
    Frames(5);
    EXPECT_EQ(ps->ParticleCount(), 10);
    ps->Pause();
    EXPECT_TRUE(ps->IsPaused());
    Frames(5);
    EXPECT_EQ(ps->ParticleCount(), 10);
    ps->Play();  // resumes
    // Five steps at double speed simulate 1 s, which adds 20 to the 10 that survived the pause.
    ps->simulationSpeed = 2;
    Frames(5);
    EXPECT_EQ(ps->ParticleCount(), 30);
    ps->Stop();
    EXPECT_TRUE(ps->IsStopped());
    Frames(2);
    EXPECT_EQ(ps->ParticleCount(), 30);  // they live on, nothing new
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticleFixture, EmitsFromACircleEdgeAndFromAMeshInsideItsTriangles)
{
    ps->shape = ParticleShape::Circle;
    ps->radius = 2;
    ps->emitFromEdge = true;
    // Without speed the particles stay where they were emitted, so their positions show the shape
    // itself.
    ps->startSpeed = {0, 0};
    ps->bursts = {{0, 50}};
    go->GetTransform()->SetPosition({5, 0, 0});
    // In world space the positions include the object's place at (5, 0), so that is subtracted
    // before the distance to the centre is compared with the radius.
    ps->simulationSpace = ParticleSpace::World;
    go->SetActive(true);
    Frames(1);
    ASSERT_EQ(ps->ParticleCount(), 50);
    for (auto& p : ps->Particles()) EXPECT_NEAR((p.position - Vector2{5, 0}).Magnitude(), 2, 1e-3);

    // A mesh of one triangle, stretched by the shape scale.
    auto mesh = Mesh::Parse(R"({"vertices": [[0, 0], [1, 0], [0, 1]], "triangles": [0, 1, 2]})", "mesh", "tri");
    ps->shape = ParticleShape::Mesh;
    ps->mesh = mesh;
    // The corners become (0, 0), (4, 0) and (0, 2), so the slanted side is x / 4 + y / 2 = 1. The
    // point (2, 1) lies on it, as 0.5 + 0.5 = 1.
    ps->shapeScale = {4, 2, 0};
    ps->simulationSpace = ParticleSpace::Local;
    // Switching off and on clears the circle's particles and fires the burst again with the new
    // shape. The positions are now local, so the object's offset of 5 no longer enters them.
    go->SetActive(false);
    go->SetActive(true);
    Frames(1);
    ASSERT_EQ(ps->ParticleCount(), 50);
    for (auto& p : ps->Particles()) {
        EXPECT_GE(p.position.x, -1e-4);
        EXPECT_GE(p.position.y, -1e-4);
        EXPECT_LE(p.position.x / 4 + p.position.y / 2, 1 + 1e-4);
    }
    // The triangle refers to vertices 1 and 2, but there is just vertex 0.
    EXPECT_THROW(Mesh::Parse(R"({"vertices": [[0, 0]], "triangles": [0, 1, 2]})", "mesh", "bad"), std::runtime_error);
}

TEST(ParticleTemplateTest, AnEmitterWithoutRateOrBurstIsRefused)
{
    // Templates name components by type, so the types have to be registered before
    // "ParticleSystem" can be parsed.
    RegisterAnimComponents();
    auto make = [](const char* emission) {
        return ObjectTemplate::ParseText(
            std::string(R"({"name": "fx", "components": [{"type": "ParticleSystem", "emission": )") + emission + "}]}",
            "effect:fx");
    };
    EXPECT_NO_THROW(make(R"({"rateOverTime": 5})"));
    // A rate of 0 is accepted as long as a burst brings particles.
    EXPECT_NO_THROW(make(R"({"rateOverTime": 0, "bursts": [{"time": 0, "count": 3}]})"));
    try {
        make(R"({"rateOverTime": 0})");
        // Reached when nothing was thrown. FAIL returns from the test and does not throw, so the
        // handler below cannot swallow it.
        FAIL() << "accepted an emitter that never emits";
    } catch (const TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("rateOverTime above 0"), std::string::npos) << e.what();
    }
    EXPECT_THROW(make(R"({"bursts": [{"count": 0}]})"), TemplateError);
}

}  // namespace

#include "engine/backend/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

// A headless screen with a camera at the world's centre on black, and one-particle systems that stand still.
class ParticleDrawTest : public ::testing::Test {
protected:
    // Fatal gtest assertions cannot be used in a constructor, so a missing backend is reported by
    // throwing.
    ParticleDrawTest()
    {
        BackendSettings s;
        s.width = Screen::width;
        s.height = Screen::height;
        std::string err;
        backend = HeadlessBackend::Create(s, &err);
        if (!backend) throw std::runtime_error(err);
        ui = std::make_unique<UISystem>(world, backend.get());
        GameObject* cam = world.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -20});
        cam->AddComponent<Camera>()->backgroundColor = Color(0, 0, 0, 1);
    }
    // Leaves one particle at the emitter's own position. Equal start and end colours keep it from
    // changing with age, and 10 s of life outlast the few short steps taken here.
    static void Still(ParticleSystem* ps, Color c, float size)
    {
        ps->rateOverTime = 0;
        ps->bursts = {{0, 1}};
        ps->startSpeed = {0, 0};
        ps->startSize = {size, size};
        ps->startLifetime = {10, 10};
        ps->startColor = ps->endColor = c;
    }

    // Members are destroyed in reverse order, so the UI system goes before the world and the
    // backend it was built on.
    std::unique_ptr<HeadlessBackend> backend;
    World world;
    std::unique_ptr<UISystem> ui;
};

TEST_F(ParticleDrawTest, DrawnInTheWorldAndOnACanvas)
{
    GameObject* fx = world.CreateGameObject("stars");
    fx->SetActive(false);
    fx->GetTransform()->SetPosition({2, 3, 0});
    Still(fx->AddComponent<ParticleSystem>(), Color(1, 0, 0, 1), 1.0f);
    fx->AddComponent<ParticleSystemRenderer>();
    fx->SetActive(true);

    GameObject* canvas = world.CreateGameObject("Tips");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* uiFx = world.CreateGameObject("dollerEffect", canvas);
    uiFx->SetActive(false);
    uiFx->AddComponent<RectTransform>()->SetAnchoredPosition({-200, -300});
    // Sizes on the canvas are in logical pixels, so this square reaches 40 to each side, while the
    // star's size of 1.0 is in world units.
    Still(uiFx->AddComponent<ParticleSystem>(), Color(0, 1, 0, 1), 80);
    uiFx->AddComponent<UIParticleSystem>();
    uiFx->SetActive(true);
    // Its centre beside the screen's right edge, its half reaching in: still drawn.
    const float ppu = Camera::Main(&world)->PixelsPerUnit();
    GameObject* edge = world.CreateGameObject("edge");
    edge->SetActive(false);
    // 540 / ppu is half the screen's width in world units, so the centre lies 0.5 unit outside.
    // Size 2 reaches 1 unit each way, which leaves a strip 0.5 unit wide on screen.
    edge->GetTransform()->SetPosition({540 / ppu + 0.5f, -4, 0});
    Still(edge->AddComponent<ParticleSystem>(), Color(0, 0, 1, 1), 2.0f);
    edge->AddComponent<ParticleSystemRenderer>();
    edge->SetActive(true);
    world.Step(1.0f / 60);

    // Colours read as RRGGBBAA. The probe is 0.25 unit inside the right edge, in the middle of the
    // visible strip.
    EXPECT_EQ(backend->ReadLogicalPixel(1080 - 0.25f * ppu, 960 - 4 * ppu), 0x0000FFFFu);
    EXPECT_EQ(backend->ReadLogicalPixel(540 + 2 * ppu, 960 + 3 * ppu), 0xFF0000FFu);
    // 0.7 unit from the centre is beyond the star's half size of 0.5, so the black background
    // shows. The canvas probe at 50 pixels does the same for a half size of 40.
    EXPECT_EQ(backend->ReadLogicalPixel(540 + 2 * ppu + 0.7f * ppu, 960 + 3 * ppu), 0x000000FFu);
    EXPECT_EQ(backend->ReadLogicalPixel(540 - 200, 960 - 300), 0x00FF00FFu);
    EXPECT_EQ(backend->ReadLogicalPixel(540 - 200 + 50, 960 - 300), 0x000000FFu);
}

// The renderer keeps the system it found: once that is destroyed and another added, it draws the new one's
// particles, and none once there is no system left.
TEST_F(ParticleDrawTest, FollowsItsSystemWhenReplaced)
{
    GameObject* fx = world.CreateGameObject("stars");
    fx->SetActive(false);
    ParticleSystem* first = fx->AddComponent<ParticleSystem>();
    Still(first, Color(1, 0, 0, 1), 1.0f);
    fx->AddComponent<ParticleSystemRenderer>();
    fx->SetActive(true);
    // The emitter stands at the world's origin, which the camera shows in the middle of the 1080
    // by 1920 logical screen.
    const float centreX = 540, centreY = 960;
    world.Step(1.0f / 60);
    EXPECT_EQ(backend->ReadLogicalPixel(centreX, centreY), 0xFF0000FFu);

    Destroy(first);
    // The step lets the destruction take effect before the pixel is read.
    world.Step(1.0f / 60);
    EXPECT_EQ(backend->ReadLogicalPixel(centreX, centreY), 0x000000FFu);
    // The object is active this time, so the settings reach a system that is already live, unlike
    // the first one.
    Still(fx->AddComponent<ParticleSystem>(), Color(0, 1, 0, 1), 1.0f);
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    EXPECT_EQ(backend->ReadLogicalPixel(centreX, centreY), 0x00FF00FFu);
}

}  // namespace
