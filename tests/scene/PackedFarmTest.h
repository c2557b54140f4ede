#pragma once
// The fixture of the farm tests: a world over this build's packed bundles and the model of the shipped
// configuration, its stored values kept in memory. No backend: nothing is drawn.
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/GameComponents.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/TemplateDecoder.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/RecordingHost.h"
#include "engine/render/BundleAssetResolver.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Canvas.h"
#include "framework/AssetBundleHelper.h"
#include "framework/AssetBundleLoader.h"
#include "framework/EventCenter.h"
#include "framework/ResourceManager.h"
#include "framework/UI.h"
#include "framework/UIManager.h"
#include "game/GameAssets.h"
#include "game/GameEvents.h"
#include "game/ObjectPool.h"
#include "game/SDKWrapper.h"
#include "model/FishField.h"
#include "model/FishRunner.h"
#include "model/LocalData.h"
#include "model/Timers.h"
#include "scene/CameraController.h"
#include "scene/Farm.h"
#include "scene/Fish.h"
#include "scene/FishManager.h"
#include "scene/FishingLine.h"
#include "scene/RoadPoint.h"
#include "scene/Seat.h"
#include "tests/support/Content.h"
#include "tests/support/LogCapture.h"

namespace scenetest {

class PackedFarmTest : public ::testing::Test {
protected:
    // Registers the game's types and decoders, makes the model and loads `bundles` with what they depend on.
    // Callers check HasFatalFailure() afterwards.
    void LoadContent(std::initializer_list<const char*> bundles, std::optional<unsigned> seed = std::nullopt)
    {
        RegisterAllComponents();
        engine::RegisterRenderDecoders();
        engine::RegisterAudioDecoders();
        engine::RegisterAnimDecoders();
        engine::RegisterTemplateDecoder();
        world.SetAssetResolver(&engine::BundleAssetResolver::Instance());
        framework::AssetBundleHelper::ClearCaches();
        framework::AssetBundleLoader::Reset();
        framework::AssetsLoader::Reset();
        engine::MainThread::Clear();
        world.MakeCurrent();
        // Both random sources, the engine's and the model's (the persons' waits and quotas): a farm's run repeats.
        if (seed) {
            engine::Random::InitState(*seed);
            RandomUtil::Seed(*seed);
        }

        LocalData::Reset();
        LocalData::LocalGetter = [this](const std::string& key, const std::string& def) {
            auto it = store.find(key);
            return it == store.end() ? def : it->second;
        };
        LocalData::LocalSetter = [this](const std::string& key, const std::string& value) { store[key] = value; };
        LocalData::Save = [] {};
        FishRunner::DestroyInstance();
        runner = &FishRunner::CreateFromJson(pondtest::ShippedConfig());

        const std::string folder = (pondtest::PackedAssets() / "AssetBundle").string() + "/";
        resources = world.CreateGameObject("ResourceManager")->AddComponent<framework::ResourceManager>();
        resources->Init(folder, folder);
        resources->LoadOneBundle("AssetBundle");
        framework::ResourceManager::SetAssetBundleManifestObject(
            resources->GetAsset<engine::AssetBundleManifest>("AssetBundle", "AssetBundleManifest"));
        for (const char* bundle : bundles) {
            engine::Task<> load = resources->LoadBundleAsync(bundle);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!load.IsCompleted() && std::chrono::steady_clock::now() < until) {
                world.Step(1.0f / 60);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ASSERT_TRUE(load.IsCompleted()) << bundle;
            load.Result();
        }
    }

    // "Main Camera", tagged as the main one, in front of the farms.
    engine::GameObject* AddMainCamera()
    {
        engine::GameObject* cameraObject = world.CreateGameObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->GetTransform()->SetPosition({0, 0, -20});
        return cameraObject;
    }

    // The packed main screen under a screen manager of its own, so released tickets and bar notices reach it; null
    // (with a failure) when it does not open.
    framework::UIManager* OpenMainScreen()
    {
        framework::UIManager::ResetState();
        engine::GameObject* uiRoot = world.CreateGameObject("UIRoot");
        uiRoot->AddComponent<engine::Canvas>();
        for (const char* layer : {"Full", "Popup", "Tips"})
            world.CreateGameObject(layer, uiRoot)->AddComponent<framework::Layer>();
        auto* screens = uiRoot->AddComponent<framework::UIManager>();
        auto mainTemplate = GameAssets::Template("prefab", "MainUI");
        EXPECT_NE(mainTemplate, nullptr);
        screens->OnLoadUIEvent += engine::Callback<framework::UIManager::Template(const std::string&)>(
            [mainTemplate](const std::string& name) { return name == "MainUI" ? mainTemplate : nullptr; });
        screens->Open("MainUI");
        for (int i = 0; i < 10 && !screens->GetUI("MainUI"); ++i) world.Step(1.0f / 30);
        EXPECT_NE(screens->GetUI("MainUI"), nullptr);
        return screens;
    }

    void TearDown() override
    {
        world.Clear();
        framework::UIManager::ResetState();
        FishRunner::DestroyInstance();
        LocalData::Reset();
        framework::AssetBundleHelper::ClearCaches();
        framework::AssetBundleLoader::Reset();
        framework::AssetsLoader::Reset();
        engine::MainThread::Clear();
    }

    pondtest::LogCapture logs;
    engine::World world;
    std::map<std::string, std::string> store;
    FishRunner* runner = nullptr;
    framework::ResourceManager* resources = nullptr;
};

// Farm 1 of the packed content on the first field of the shipped configuration, with the scene's camera (its
// limits as the start scene sets them), the object pool, and a host that records the calls it is sent.
class FarmWorld : public PackedFarmTest {
protected:
    void SetUp() override
    {
        LoadContent({"prefab", "audio", "mesh"}, 11);
        if (HasFatalFailure()) return;
        framework::EventCenter::Instance().Reset();
        SDKWrapper::SetActivity(&bridge);
        world.CreateGameObject("SDKWrapper")->AddComponent<SDKWrapper>();
        runner->userData->AddMoney(1e12);
        world.CreateGameObject("ObjectPool")->AddComponent<ObjectPool>();

        engine::GameObject* cameraObject = AddMainCamera();
        camera = cameraObject->AddComponent<CameraController>();
        camera->Min = {-5.2f, 0};
        camera->Max = {5.2f, 0};

        field = runner->fields.At(0);
        engine::GameObject* go = GameAssets::Instantiate("prefab", "FishFarm1");
        farm = go->GetComponent<Farm>();
        ASSERT_NE(farm, nullptr);
        farm->SetField(field);
    }

    void TearDown() override
    {
        SDKWrapper::SetActivity(nullptr);
        SDKWrapper::activity = nullptr;
        framework::EventCenter::Instance().Reset();
        PackedFarmTest::TearDown();
    }

    void Run(float seconds, float dt = 1.0f / 30)
    {
        for (float t = 0; t < seconds; t += dt) {
            runner->Tick(dt, 1);
            world.Step(dt);
        }
    }

    void BuySeats(int count)
    {
        while ((field->seats.Current() ? field->seats.Current()->Level : 0) < count)
            ASSERT_TRUE(field->seats.UpgradeByMoney());
    }

    std::vector<Fish*> Shadows() const
    {
        std::vector<Fish*> out;
        for (auto* child : farm->fishManager->GetGameObject()->GetChildren())
            if (auto* f = child->GetComponent<Fish>()) out.push_back(f);
        return out;
    }

    static Seat* SeatOn(FishingLine* line)
    {
        engine::GameObject* spot = line->FishingSpot()->GetGameObject();
        return spot->ChildCount() ? spot->GetChild(0)->GetComponent<Seat>() : nullptr;
    }

    // The queued game events, delivered now: (event id, the farm it names or null), in order.
    std::vector<std::pair<int, FarmPort*>> TakeEvents(std::initializer_list<int> ids)
    {
        struct Recorder {
            std::vector<std::pair<int, FarmPort*>> seen;
            void On(framework::IEvent* e)
            {
                auto* farmEvent = dynamic_cast<ClickFarmGroundEvent*>(e);
                seen.emplace_back(e->Id(), farmEvent ? farmEvent->farm() : nullptr);
            }
        } recorder;
        auto& events = framework::EventCenter::Instance();
        const framework::EventHandler handler(&recorder, &Recorder::On);
        for (int id : ids) events.RegisterEventHandler(id, handler);
        events.BoardcastEvent(framework::BoardcastType::All);
        for (int id : ids) events.UnRegisterEventHandler(id, handler);
        return recorder.seen;
    }

    // The vibrations the host was asked for so far.
    int Vibrations() const
    {
        int n = 0;
        for (const auto& call : host.Calls()) n += call.method == "vibration";
        return n;
    }

    // A screen manager whose loader notes every screen asked for and makes none.
    void WatchScreens()
    {
        framework::UIManager::ResetState();
        auto* screens = world.CreateGameObject("UIRoot")->AddComponent<framework::UIManager>();
        screens->OnLoadUIEvent +=
            engine::Callback<framework::UIManager::Template(const std::string&)>(&screenLoader, &ScreenLoader::Load);
    }
    struct ScreenLoader {
        std::vector<std::string> asked;
        framework::UIManager::Template Load(const std::string& name)
        {
            asked.push_back(name);
            return nullptr;
        }
    } screenLoader;

    engine::RecordingHost host;
    engine::HostBridge bridge{host};
    CameraController* camera = nullptr;
    FishField* field = nullptr;
    Farm* farm = nullptr;
};

}  // namespace scenetest
