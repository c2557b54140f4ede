// Five full farms in a headless world with the real content and configuration: every seat of every farm level
// open, every decoration bought, every character walking or fishing, a full fish school on every farm. One frame as logic only, one frame
// with drawing (1080 x 1920, through the same painter surface as the game's headless screen), and one collision step
// over every fish shadow's collider.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/GameComponents.h"
#include "app/GameMgr.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/TemplateDecoder.h"
#include "engine/audio/AudioComponents.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/BundleAssetResolver.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "framework/ResourceManager.h"
#include "game/GameAssets.h"
#include "game/ObjectPool.h"
#include "model/FishField.h"
#include "model/FishRunner.h"
#include "model/GameLog.h"
#include "model/LocalData.h"
#include "model/UserData.h"
#include "scene/CameraController.h"
#include "scene/Farm.h"
#include "scene/FishManager.h"

namespace {

constexpr float kFrame = 1.0f / 60;

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct FullFarms {
    std::map<std::string, std::string> store;
    engine::World world;
    FishRunner* runner = nullptr;
    std::vector<Farm*> farms;

    FullFarms()
    {
        engine::Log::SetQuiet(true);
        RegisterAllComponents();
        engine::RegisterRenderDecoders();
        engine::RegisterAudioDecoders();
        engine::RegisterAnimDecoders();
        engine::RegisterTemplateDecoder();
        world.SetAssetResolver(&engine::BundleAssetResolver::Instance());
        world.MakeCurrent();
        engine::Random::InitState(5);
        LocalData::Reset();
        LocalData::LocalGetter = [this](const std::string& k, const std::string& d) {
            auto it = store.find(k);
            return it == store.end() ? d : it->second;
        };
        LocalData::LocalSetter = [this](const std::string& k, const std::string& v) { store[k] = v; };
        LocalData::Save = [] {};
        GameLog::Log = GameLog::NoLog;
        FishRunner::DestroyInstance();
        runner = &FishRunner::CreateFromJson(ReadText(POND_CONFIG_FILE));
        UserData& user = *runner->userData;
        user.AddMoney(1e40);
        while (user.expLevels.Next()) {
            user.exp(std::max(user.exp(), user.expLevels.Next()->cost));
            if (!user.UpgradeLevel()) break;
        }
        for (auto& field : runner->fields) {
            if (!field->isOpen) field->BuyWithMoney();
            while (field->seats.UpgradeByMoney()) {}
            for (auto* list : field->decoraters->Items())
                while (list->UpgradeByMoney()) {}
        }

        const std::string folder = std::string(POND_ASSETS) + "/AssetBundle/";
        auto* resources = world.CreateGameObject("ResourceManager")->AddComponent<framework::ResourceManager>();
        resources->Init(folder, folder);
        resources->LoadOneBundle("AssetBundle");
        framework::ResourceManager::SetAssetBundleManifestObject(
            resources->GetAsset<engine::AssetBundleManifest>("AssetBundle", "AssetBundleManifest"));
        for (const char* bundle : {"prefab", "audio"}) {
            engine::Task<> load = resources->LoadBundleAsync(bundle);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!load.IsCompleted() && std::chrono::steady_clock::now() < until) {
                world.Step(kFrame);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            load.Result();
        }
        world.CreateGameObject("ObjectPool")->AddComponent<ObjectPool>();
        engine::GameObject* cameraObject = world.CreateGameObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
        auto* camera = cameraObject->AddComponent<CameraController>();
        camera->Min = {-5.2f, 0};
        camera->Max = {5.2f, 0};
        cameraObject->GetTransform()->SetPosition({0, 0, -20});
        // The game manager places one farm per field and takes the main camera, as at start-up.
        GameMgr* mgr = GameMgr::Instance();
        mgr->Runner = runner;
        mgr->StartGame();
        for (auto& [id, farm] : mgr->allFarms) farms.push_back(farm.Get());
        // Half a minute of play: characters on their roads and seats, full schools.
        for (int i = 0; i < 30 * 60; ++i) Frame();
        camera->SetTargetPosition(0);
    }

    // The game manager ticks the model inside the frame.
    void Frame()
    {
        for (auto& field : runner->fields) field->fishNum = field->MaxFishNum();
        world.Step(kFrame);
    }

    std::size_t Shadows() const
    {
        std::size_t n = 0;
        for (Farm* f : farms) n += f->fishManager->fishList.size();
        return n;
    }
};

FullFarms& Scene()
{
    static FullFarms scene;
    return scene;
}

void Label(benchmark::State& state, const FullFarms& s)
{
    state.counters["farms"] = static_cast<double>(s.farms.size());
    state.counters["shadows"] = static_cast<double>(s.Shadows());
}

void BM_FiveFullFarmsFrameLogic(benchmark::State& state)
{
    FullFarms& s = Scene();
    s.world.SetRenderer(nullptr);
    for (auto _ : state) s.Frame();
    Label(state, s);
}
BENCHMARK(BM_FiveFullFarmsFrameLogic)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_FiveFullFarmsFrameDrawn(benchmark::State& state)
{
    FullFarms& s = Scene();
    // One screen for every run of this function, as the game has one for its whole run: the pictures uploaded to
    // it stay valid.
    static std::string error;
    static std::unique_ptr<engine::HeadlessBackend> backend = [] {
        engine::BackendSettings settings;
        settings.width = 1080;
        settings.height = 1920;
        return engine::HeadlessBackend::Create(settings, &error);
    }();
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        s.Frame();
        // As the game's headless screen draws a frame: onto the surface the painter may fill itself, cleared there.
        engine::RenderFrame(s.world, backend->Renderer(), backend->SoftwareTarget());
    }
    Label(state, s);
}
BENCHMARK(BM_FiveFullFarmsFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_FiveFullFarmsFishCollisionStep(benchmark::State& state)
{
    FullFarms& s = Scene();
    engine::PhysicsSystem& physics = engine::PhysicsSystem::For(s.world);
    for (auto _ : state) physics.Step();
    state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
    Label(state, s);
}
BENCHMARK(BM_FiveFullFarmsFishCollisionStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
