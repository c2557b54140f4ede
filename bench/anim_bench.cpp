// One headless frame of 200 animated skeletons and 2,000 particles: animation update and drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/engine/anim/ContentCharacters.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// The content folder next to this source (the bench build defines no path for it).
std::string ContentDir()
{
#ifdef POND_CONTENT_DIR
    return POND_CONTENT_DIR;
#else
    // Two parent steps lead from this source in bench to the folder that holds content. A relative
    // __FILE__ makes the result depend on the working directory.
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string();
#endif
}

// Members are destroyed in reverse order, so the UI system goes before the world and the backend
// it was given.
struct Scene {
    std::unique_ptr<HeadlessBackend> backend;
    World world;
    std::unique_ptr<UISystem> ui;
    animtest::ContentCharacters characters;

    // parts: 1 skeletons, 2 particles, 3 both
    explicit Scene(int parts = 3)
    {
        BackendSettings s;
        s.width = 540;
        s.height = 960;
        std::string error;
        backend = HeadlessBackend::Create(s, &error);
        ui = std::make_unique<UISystem>(world, backend.get());
        characters = animtest::ContentCharacters::Load(ContentDir(), &error);
        if (!characters.atlas) throw std::runtime_error(error);
        GameObject* cam = world.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -20});
        cam->AddComponent<Camera>();
        // Skeletons and clips pair by index: figure 5 takes entry 1 of both, angler1 with walk.
        // Keep the two arrays in step.
        const char* names[] = {"king_SkeletonData", "angler1_SkeletonData", "angler2_SkeletonData",
                               "angler3_SkeletonData"};
        const char* anims[] = {"happy", "walk", "paogan_1", "lagan_1"};
        // Bit 1 of parts switches the figures on and bit 2 the emitters below, so 3 gives both and
        // 0 neither.
        for (int i = 0; i < ((parts & 1) ? 200 : 0); ++i) {
            GameObject* g = world.CreateGameObject("figure");
            // Twenty columns by ten rows: figure 199 lands in column 19, row 9, at x 4.95 and y
            // 7.2.
            g->GetTransform()->SetPosition({-5.5f + (i % 20) * 0.55f, -9 + (i / 20) * 1.8f, 0});
            g->GetTransform()->SetLocalScale({0.6f, 0.6f, 1});
            auto* a = g->AddComponent<SkeletonAnimation>();
            a->SetSkeletonData(characters.skeletons.at(names[i % 4]));
            a->Initialize(true);
            a->SetAnimation(0, i % 4 == 0 ? "happy" : anims[i % 4], true);
        }
        for (int i = 0; i < ((parts & 2) ? 4 : 0); ++i) {
            GameObject* g = world.CreateGameObject("ripples");
            g->GetTransform()->SetPosition({-3.0f + i * 2, 0, 0});
            auto* ps = g->AddComponent<ParticleSystem>();
            ps->rateOverTime = 500;  // 500 a second for 1 s each: about 500 alive per emitter
            ps->startLifetime = {1, 1};
            // With four emitters this cap holds the scene to 2,000 particles.
            ps->maxParticles = 500;
            ps->shape = ParticleShape::Circle;
            ps->radius = 1;
            ps->startSize = {0.1f, 0.2f};
            ps->endColor = Color(1, 1, 1, 0);
            // Fixed seeds, 11 to 14, one for each emitter.
            ps->seed = 11 + i;
            g->AddComponent<ParticleSystemRenderer>();
        }
        // 90 steps make 1.5 s, longer than the 1 s lifetime, so particles already die as new ones
        // appear when timing starts.
        for (int i = 0; i < 90; ++i) world.Step(1.0f / 60);  // warm: particles at their steady count
    }
};

// Arg: 3 both (the measure), 1 skeletons only, 2 particles only, 0 neither (the empty frame: clear and camera fill).
void BM_AnimatedFrame(benchmark::State& state)
{
    // Loading and warm-up happen here, outside the timed loop.
    Scene scene(static_cast<int>(state.range(0)));
    int particles = 0;
    // Counted once after the warm-up; the reported figure does not follow the timed steps.
    for (auto* ps : scene.world.FindObjectsOfType<ParticleSystem>()) particles += ps->ParticleCount();
    for (auto _ : state) scene.world.Step(1.0f / 60);
    // The 200 repeats the figure count in the Scene constructor; change both together.
    state.counters["skeletons"] = (state.range(0) & 1) ? 200 : 0;
    state.counters["particles"] = particles;
}
BENCHMARK(BM_AnimatedFrame)->Arg(3)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond);

// The animation phase alone (no drawing).
void BM_AnimationUpdateOnly(benchmark::State& state)
{
    Scene scene;
    auto& system = AnimSystem::For(scene.world);
    // Ticks the animation system directly, so the rest of a world step stays out of the figure.
    for (auto _ : state) system.Tick(1.0f / 60);
}
BENCHMARK(BM_AnimationUpdateOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
