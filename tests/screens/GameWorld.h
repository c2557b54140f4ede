#pragma once
// The real game in a headless world: the start scene and the packed content of this build, a preference store in
// a temporary folder (kept across restarts) and a recording host that answers the attribution request.
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/GameComponents.h"
#include "app/GameMgr.h"
#include "app/ModelHooks.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/TemplateDecoder.h"
#include "engine/audio/AudioComponents.h"
#include "engine/backend/Backend.h"
#include "engine/core/MainThread.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordingHost.h"
#include "engine/render/BundleAssetResolver.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "framework/EventCenter.h"
#include "framework/UIManager.h"
#include "game/PlayerPrefs.h"
#include "game/SDKWrapper.h"
#include "model/FishRunner.h"
#include "screens/GuideMgr.h"
#include "tests/app/AppTestSupport.h"

namespace screentest {

inline std::string ReadText(const std::string& file)
{
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A returning player's store: the welcome and every guide step already seen.
inline void StorePastWelcomeAndGuide()
{
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    for (int step = 1; step <= 4; ++step) PlayerPrefs::SetInt(GuideMgr::GuideKey(step), 1);
}

class GameWorld {
public:
    // `attribution` 1 makes the player a special user (slot machine, rating entry).
    // With a backend every frame is drawn into it (screenshots).
    explicit GameWorld(apptest::PrefsFixture& prefs, int attribution = 1, engine::Backend* backend = nullptr)
        : bridge(host)
    {
        RegisterAllComponents();
        engine::RegisterRenderDecoders();
        engine::RegisterAudioDecoders();
        engine::RegisterAnimDecoders();
        engine::RegisterTemplateDecoder();
        framework::UIManager::ResetState();
        framework::EventCenter::Instance().Reset();
        engine::Paths::SetStreamingAssetsPath(POND_ASSETS);
        engine::Paths::SetPersistentDataPath(prefs.Folder());
        ModelHooks::Install();
        SDKWrapper::SetActivity(&bridge);
        host.SetResponder("RequestAppsFlyerStatus", [this, attribution](const engine::HostArgs&) {
            host.Push("OnAppsFlyerReturnStatus", std::to_string(attribution));
            return engine::HostValue{};
        });
        world.SetAssetResolver(&engine::BundleAssetResolver::Instance());
        world.SetFixedDeltaTime(0.02f);
        ui = std::make_unique<engine::UISystem>(world, backend);
        auto scene =
            engine::ObjectTemplate::ParseText(ReadText(std::string(POND_ASSETS) + "/Game.scene.json"), "scene");
        world.Instantiate(*scene);
        // Bundles load on a worker: give it real time.
        for (int i = 0; i < 20000 && !Started(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~GameWorld()
    {
        world.PostQuit();
        world.Step(0);
        world.Clear();
        ui.reset();
        SDKWrapper::SetActivity(nullptr);
        ModelHooks::Uninstall();
        FishRunner::DestroyInstance();
        framework::UIManager::ResetState();
        framework::EventCenter::Instance().Reset();
        engine::MainThread::Clear();
    }
    bool Started()
    {
        auto* mgr = GameMgr::Instance();
        return mgr && mgr->IsGameStarted();
    }
    void Frame(float dt = 1.0f / 60)
    {
        bridge.Update(dt);
        world.Step(dt);
    }
    void Run(float seconds)
    {
        for (float t = 0; t < seconds; t += 1.0f / 60) Frame();
    }
    // Runs until `done` holds, at most `limit` seconds; true when it held.
    template <class F>
    bool RunUntil(F done, float limit)
    {
        for (float t = 0; t < limit; t += 1.0f / 60) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    framework::UIManager& Screens() { return *framework::UIManager::Instance; }
    template <class T>
    T* Top()
    {
        return dynamic_cast<T*>(Screens().Current());
    }
    std::size_t Tracked(const std::string& text) const
    {
        std::size_t n = 0;
        for (auto& call : host.CallsTo("trackEvent"))
            if (std::get<std::string>(call.args[0]) == text) ++n;
        return n;
    }

    engine::RecordingHost host;
    engine::HostBridge bridge;
    engine::World world;
    std::unique_ptr<engine::UISystem> ui;
};

}  // namespace screentest
