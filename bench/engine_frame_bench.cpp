// Headless frame cost of the engine's world pass against raw SDL calls drawing the same sprites into the same
// offscreen surface, and cold start to a first rendered frame of a small template.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UISystem.h"

namespace {

// 200 parents with 10 sprites each make 2,000 sprites a frame, the number both frame benchmarks
// report as items.
constexpr int kObjects = 200;
constexpr int kSpritesPerObject = 10;

std::unique_ptr<engine::HeadlessBackend> MakeBackend()
{
    // The surface takes the engine's screen size because the raw benchmark places its rectangles
    // in those same screen coordinates.
    engine::BackendSettings s;
    s.width = engine::Screen::width;
    s.height = engine::Screen::height;
    std::string err;
    return engine::HeadlessBackend::Create(s, &err);
}

// Both frame benchmarks build this scene, so a change to its layout reaches the engine figure and
// the raw one alike.
struct Scene {
    engine::World world;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Sprite> sprite = engine::Sprite::FromTexture(engine::Texture::Solid(32, 32, 0xC08040FF));
    Scene()
    {
        auto* cam = world.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -20});
        camera = cam->AddComponent<engine::Camera>();
        for (int i = 0; i < kObjects; ++i) {
            auto* parent = world.CreateGameObject("obj");
            // A grid of 20 columns and 10 rows: object 199 sits at x 4.5, y 7.2.
            parent->GetTransform()->SetPosition({-5.0f + (i % 20) * 0.5f, -9.0f + (i / 20) * 1.8f, 0});
            for (int k = 0; k < kSpritesPerObject; ++k) {
                auto* child = world.CreateGameObject("s", parent);
                child->GetTransform()->SetLocalPosition({k * 0.05f, k * 0.1f, -0.01f * k});
                auto* r = child->AddComponent<engine::SpriteRenderer>();
                r->sprite = sprite;
                // Orders run 0, 1, 2, 0 and so on, so sorting order differs from creation order
                // among the children of one parent.
                r->sortingOrder = k % 3;
            }
        }
    }
};

void BM_EngineWorldFrame(benchmark::State& state)
{
    auto backend = MakeBackend();
    Scene scene;
    for (auto _ : state) {
        backend->Clear();
        engine::RenderFrame(scene.world, backend->Renderer());
    }
    state.SetItemsProcessed(state.iterations() * kObjects * kSpritesPerObject);
}
BENCHMARK(BM_EngineWorldFrame)->Unit(benchmark::kMillisecond);

// The baseline: the scene is walked once to work out the rectangles, and the timed loop then makes
// plain SDL calls without touching the world.
void BM_RawSdlSameSprites(benchmark::State& state)
{
    auto backend = MakeBackend();
    Scene scene;  // same positions, read once
    SDL_Renderer* r = backend->Renderer();
    // An SDL texture belongs to the renderer that made it, so it is fetched for this one and used
    // with no other.
    SDL_Texture* tex = scene.sprite->GetTexture()->Get(r);
    std::vector<SDL_FRect> rects;
    for (auto* renderer : engine::CollectWorldRenderers(scene.world)) {
        engine::Vector3 p = scene.camera->WorldToScreenPoint(renderer->GetTransform()->Position());
        // The 32 pixel picture at 100 pixels a unit is 0.32 units wide; a camera at 50 pixels a
        // unit would draw it 16 pixels wide.
        float size = 32 / 100.0f * scene.camera->PixelsPerUnit();
        // Screen points count y upwards and SDL counts it downwards from the top left corner. On a
        // screen 1000 high, a centre at y 700 with size 30 gives a top edge at 285.
        rects.push_back({p.x - size / 2, engine::Screen::height - p.y - size / 2, size, size});
    }
    SDL_Rect src{0, 0, 32, 32};
    for (auto _ : state) {
        backend->Clear();
        SDL_SetRenderDrawColor(r, 48, 77, 120, 255);
        SDL_RenderFillRect(r, nullptr);
        for (auto& d : rects) SDL_RenderCopyF(r, tex, &src, &d);
        // SDL may queue draw calls, so the flush makes their work fall inside the iteration that
        // issued them.
        SDL_RenderFlush(r);
    }
    state.SetItemsProcessed(state.iterations() * kObjects * kSpritesPerObject);
}
BENCHMARK(BM_RawSdlSameSprites)->Unit(benchmark::kMillisecond);

void BM_ColdStartToFirstFrame(benchmark::State& state)
{
    // Registered ahead of the loop, since the template names its components by type; this cost is
    // not part of the measured start.
    engine::RegisterRenderComponents();
    engine::RegisterUIComponents();
    const char* tmpl = R"({"name": "Start", "children": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -20]}, "components": [{"type": "Camera"}]},
        {"name": "Loading", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}], "children": [
          {"name": "Bar", "transform": {"type": "RectTransform", "sizeDelta": [800, 40]}, "components": [{"type": "Image", "imageType": "Filled", "fillAmount": 0.2}]},
          {"name": "Label", "transform": {"type": "RectTransform", "sizeDelta": [400, 80], "anchoredPosition": [0, 80]},
           "components": [{"type": "Text", "text": "20%", "fontSize": 48}]}]}]})";
    // Backend, world and UI are built anew in each iteration, and their destruction at its end, in
    // reverse order, is timed too.
    for (auto _ : state) {
        auto backend = MakeBackend();
        engine::World world;
        engine::UISystem ui(world, backend.get());
        auto t = engine::ObjectTemplate::ParseText(tmpl, "prefab:Start");
        world.Instantiate(*t);
        world.Step(1.0f / 60.0f);
        // Keeps the compiler from dropping the pixel that was read.
        benchmark::DoNotOptimize(backend->ReadLogicalPixel(540, 960));
    }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
