#pragma once
// The real game in this process, headless, with the packed content: a stored progress in a temporary data folder,
// the desktop host (its advert sequence included), a clock the test can move.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "app/GameComponents.h"
#include "app/GameEntry.h"
#include "app/GameMgr.h"
#include "app/ModelHooks.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/TemplateDecoder.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioMixer.h"
#include "engine/backend/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/BundleAssetResolver.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "framework/UIManager.h"
#include "game/PlayerPrefs.h"
#include "game/SDKWrapper.h"
#include "model/FishRunner.h"
#include "model/LocalData.h"
#include "model/Timers.h"
#include "screens/MainUI.h"

namespace screenstest {

class MainScreenWorld {
public:
    using Prepare = std::function<void()>;

    // `prepare` writes the stored progress before the game starts.
    // `startStep`: the frame length while the game starts (short ones start it within less game time).
    explicit MainScreenWorld(const Prepare& prepare, engine::DesktopHostSettings host = {},
                             double startStep = 1.0 / 60.0)
    {
        std::random_device rd;
        folder = std::filesystem::temp_directory_path() / ("pond-main-" + std::to_string(rd()));
        std::filesystem::create_directories(folder);
        engine::Paths::SetStreamingAssetsPath(POND_ASSETS);
        engine::Paths::SetPersistentDataPath(folder.string());
        engine::Log::SetQuiet(true);
        TimeUtil::SetClock([this] { return clock; });
        engine::AudioMixer::SetCurrent(engine::AudioMixer::MakeNull());
        LocalData::Reset();
        prefs = std::make_unique<engine::PreferenceStore>(folder / "preferences.sqlite3");
        PlayerPrefs::Attach(prefs.get());
        PlayerPrefs::SetInt("WelcomeGuide", 1);
        if (prepare) prepare();
        this->host = std::make_unique<engine::DesktopHost>(host, folder);
        bridge = std::make_unique<engine::HostBridge>(*this->host);
        SDKWrapper::SetActivity(bridge.get());
        ModelHooks::Install();
        RegisterAllComponents();
        engine::RegisterRenderDecoders();
        engine::RegisterAudioDecoders();
        engine::RegisterAnimDecoders();
        engine::RegisterTemplateDecoder();
        engine::BackendSettings settings;
        settings.width = 1080;
        settings.height = 1920;
        std::string error;
        backend = engine::CreateHeadlessBackend(settings, &error);
        world = std::make_unique<engine::World>();
        ui = std::make_unique<engine::UISystem>(*world, backend.get());
        // The screens' rules need no pixels: drawing five farms in software every frame would cost most of a run.
        world->SetRenderer(nullptr);
        world->SetAssetResolver(&engine::BundleAssetResolver::Instance());
        bridge->SetFocusHandler([this](bool gained) { world->PostFocusChange(gained); });
        std::ifstream in(std::filesystem::path(POND_ASSETS) / "Game.scene.json");
        std::stringstream text;
        text << in.rdbuf();
        auto scene = engine::ObjectTemplate::ParseText(text.str(), "Game.scene.json");
        world->Instantiate(*scene);
        for (double t = 0; t < 30 && !Main(); t += startStep) Frame(startStep);
    }
    ~MainScreenWorld()
    {
        world->PostQuit();
        world->Step(0);
        world->Clear();
        ui.reset();
        world.reset();
        ModelHooks::Uninstall();
        SDKWrapper::SetActivity(nullptr);
        PlayerPrefs::Attach(nullptr);
        prefs.reset();
        FishRunner::DestroyInstance();
        framework::UIManager::ResetState();
        engine::MainThread::Clear();
        TimeUtil::ResetClock();
        LocalData::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void Frame(double dt = 1.0 / 60.0)
    {
        clock += dt;
        bridge->Update(dt);
        world->Step(static_cast<float>(dt));
    }
    void Run(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) Frame();
    }
    // Steps until `done` holds, at most `limit` seconds of game time; true when it held.
    template <class F>
    bool RunUntil(F done, double limit)
    {
        for (double t = 0; t < limit && !done(); t += 1.0 / 60.0) Frame();
        return done();
    }
    // The main screen once the game has started, else null.
    MainUI* Main() const
    {
        auto* mgr = GameMgr::Instance();
        auto* screens = framework::UIManager::Instance;
        if (!mgr || !mgr->IsGameStarted() || !screens) return nullptr;
        return dynamic_cast<MainUI*>(screens->GetUI("MainUI"));
    }
    framework::UIManager& Screens() const { return *framework::UIManager::Instance; }
    FishRunner& Runner() const { return *FishRunner::Instance(); }
    // The focus goes away for `seconds` of wall-clock time and comes back.
    void Pause(double seconds)
    {
        world->PostFocusChange(false);
        Frame();
        clock += seconds;
        world->PostFocusChange(true);
        Frame();
    }

    double clock = 1.8e9;
    std::filesystem::path folder;
    std::unique_ptr<engine::PreferenceStore> prefs;
    std::unique_ptr<engine::DesktopHost> host;
    std::unique_ptr<engine::HostBridge> bridge;
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::UISystem> ui;
};

// A stored progress past the welcome pages and the four guide steps, with a billion to spend.
inline void RichPlayer()
{
    PlayerPrefs::SetString("money", "1000000000");
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    for (int step = 1; step <= 4; ++step) PlayerPrefs::SetInt("has_show_guide_" + std::to_string(step), 1);
}

// The desktop host of a special user (attribution status 1) or of a normal one.
inline engine::DesktopHostSettings UserHost(bool special)
{
    engine::DesktopHostSettings s;
    s.attributionStatus = special ? 1 : 0;
    return s;
}

// Everything the desktop host wrote down for the host application (tracking, adverts), one call a line.
inline std::string HostEvents(const MainScreenWorld& w)
{
    std::ifstream in(w.folder / engine::DesktopHost::kEventsFileName);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline int Occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
    return n;
}

inline int VideoRequests(const MainScreenWorld& w) { return Occurrences(HostEvents(w), "showRewardBasedVideo"); }

}  // namespace screenstest
