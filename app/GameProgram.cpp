#include "app/GameProgram.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "app/GameComponents.h"
#include "app/GameEntry.h"
#include "app/GameMgr.h"
#include "app/LoadingUI.h"
#include "app/ModelHooks.h"
#include "app/PlayerPrefs.h"
#include "app/ProgramOptions.h"
#include "app/SDKWrapper.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/LoadWorker.h"
#include "engine/assets/TemplateDecoder.h"
#include "engine/assets/ZipLibrary.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/backend/Backend.h"
#include "engine/backend/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Http.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/QuitSignals.h"
#include "engine/render/BundleAssetResolver.h"
#include "engine/render/Font.h"
#include "engine/render/PixelPayload.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "framework/UIManager.h"
#include "model/FishRunner.h"
#include "model/Timers.h"

namespace fs = std::filesystem;

namespace {

// Milestone lines for scripts and tests, which run headless; a windowed game keeps the terminal quiet. Within
// the frame loop they are held until the frame has been drawn and presented, so a line's time is the time its
// frame was shown (the start-up measures read it); their order is kept.
bool sayMilestones = false;
bool holdMilestones = false;
std::vector<std::string> heldMilestones;

void SayHeld()
{
    for (const std::string& line : heldMilestones) std::cout << line << '\n';
    if (!heldMilestones.empty()) std::cout.flush();
    heldMilestones.clear();
}

void Say(const std::string& line)
{
    if (!sayMilestones) return;
    if (holdMilestones) {
        heldMilestones.push_back(line);
        return;
    }
    std::cout << line << std::endl;
}

int Fail(int status, const std::string& message)
{
    std::cerr << "pondkeeper: " << message << std::endl;
    return status;
}

std::optional<std::string> ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

std::string MoneyText(double money)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", money);
    return buf;
}

}  // namespace

int RunProgram(int argc, char** argv)
{
    ProgramOptions options;
    std::string error;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!ProgramOptions::Parse(args, options, error)) return Fail(2, error + " (see --help)");
    if (options.help) {
        std::cout << ProgramOptions::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "pondkeeper " << engine::Application::Version() << std::endl;
        return 0;
    }

    // Folders.
    if (!options.assets.empty()) engine::Paths::SetStreamingAssetsPath(options.assets);
    if (!options.dataDir.empty()) engine::Paths::SetPersistentDataPath(options.dataDir);
    const fs::path content = engine::Paths::StreamingAssetsPath();
    const fs::path manifestBundle = content / "AssetBundle" / "AssetBundle";
    const fs::path sceneFile = content / kStartSceneFile;
    std::error_code ec;
    if (!fs::is_regular_file(manifestBundle, ec))
        return Fail(2, "no packed content in " + content.string() + " (missing AssetBundle/AssetBundle)");
    if (!fs::is_regular_file(sceneFile, ec))
        return Fail(2, "no start scene in " + content.string() + " (missing " + kStartSceneFile + ")");
    fs::path dataFolder;
    try {
        dataFolder = engine::Paths::EnsurePersistentDataPath();
    } catch (const std::exception& e) {
        return Fail(2, e.what());
    }

    // One program per data folder: a second one would write its own view over the first one's progress.
    engine::DataFolderLock folderLock(dataFolder);
    if (folderLock.Result() == engine::DataFolderLock::Outcome::InUse)
        return Fail(3,
                    "the data folder " + dataFolder.string() +
                        " is in use by another running pondkeeper; close that one first, or give another "
                        "--data-dir");
    if (folderLock.Result() == engine::DataFolderLock::Outcome::Unsupported)
        engine::Log::Warning("the data folder is not locked against a second program (" + folderLock.Why() + ")");

    // Host settings.
    engine::DesktopHostSettings hostSettings;
    if (!options.hostFile.empty()) {
        try {
            hostSettings = engine::LoadDesktopHostSettings(options.hostFile);
        } catch (const std::exception& e) {
            return Fail(2, e.what());
        }
    }
    std::string inputTimeline;
    if (!options.inputFile.empty()) {
        auto text = ReadFile(options.inputFile);
        if (!text) return Fail(2, "cannot read the input file " + options.inputFile);
        inputTimeline = *text;
    }
    auto sceneText = ReadFile(sceneFile);
    if (!sceneText) return Fail(2, "cannot read the start scene " + sceneFile.string());

    if (options.seed) {
        engine::Random::InitState(*options.seed);
        RandomUtil::Seed(*options.seed);
    }

    sayMilestones = options.headless;

    RegisterAllComponents();
    engine::RegisterRenderDecoders();
    engine::RegisterAudioDecoders();
    engine::RegisterAnimDecoders();
    engine::RegisterTemplateDecoder();

    // While the window opens: the start scene is read and checked (in a world of its own), the preference store
    // is opened, the loading screen's font is made (its first frame waits for it), and beside it the libraries for
    // bundles and packed pictures (the first frame reads the bundle manifest) and for sound. The image library
    // (PNG, screenshots) opens when first used: the packed content has no PNG.
    std::future<std::shared_ptr<engine::ObjectTemplate>> scene = std::async(
        std::launch::async, [&] { return engine::ObjectTemplate::ParseText(*sceneText, sceneFile.string()); });
    std::future<std::unique_ptr<engine::PreferenceStore>> prefsOpening =
        std::async(std::launch::async, [] { return engine::PreferenceStore::OpenDefault(); });
    std::jthread fontMaking([] { engine::Font::Builtin(); });
    std::jthread preload([headless = options.headless] {
        engine::ZipLibrary::Get();
        engine::PixelPayload::OpenLibrary();
        if (!headless) engine::MixerLibrary::Get();  // loading it and its decoders was most of opening the sound
    });

    // Platform.
    engine::BackendSettings backendSettings;
    backendSettings.width = options.width;
    backendSettings.height = options.height;
    backendSettings.inputTimeline = inputTimeline;
    std::unique_ptr<engine::Backend> backend = options.headless ? engine::CreateHeadlessBackend(backendSettings, &error)
                                                                : engine::CreateSdlBackend(backendSettings, &error);
    if (!backend)
        return Fail(options.headless ? 2 : 1,
                    "cannot start the " + std::string(options.headless ? "headless" : "window") + " backend: " + error);
    if (options.headless) {
        engine::AudioMixer::SetCurrent(engine::AudioMixer::MakeNull());
    } else if (auto mixer = engine::AudioMixer::OpenSdl(&error)) {
        engine::AudioMixer::SetCurrent(std::move(mixer));
    } else {
        engine::Log::Warning("no sound: " + error);
        engine::AudioMixer::SetCurrent(engine::AudioMixer::MakeNull());
    }

    std::unique_ptr<engine::PreferenceStore> prefs = prefsOpening.get();
    if (prefs->HoldsUnreadProgress())
        return Fail(1,
                    "the stored progress in " + prefs->DatabasePath().string() +
                        " cannot be read; not starting a new game over it (the file is left as it is)");
    PlayerPrefs::Attach(prefs.get());

    engine::DesktopHost host(hostSettings, dataFolder);
    engine::HostBridge bridge(host);
    engine::Http http;
    SDKWrapper::SetActivity(&bridge);
    GameMgr::SetConfigServer(hostSettings.configServer);
    GameMgr::SetHttp(&http);
    ModelHooks::Install();

    int status = 0;
    {
        engine::World world;
        engine::UISystem uiSystem(world, backend.get());
        world.SetAssetResolver(&engine::BundleAssetResolver::Instance());
        bridge.SetFocusHandler([&world](bool gained) { world.PostFocusChange(gained); });

        LoadingUI::SetProgressListener([](std::int32_t value) { Say("loading " + std::to_string(value) + "%"); });
        PlayerPrefs::SetSaveListener([&world](bool durable) {
            if (!durable) return;
            auto* runner = FishRunner::Instance();
            Say("saved t=" + std::to_string(static_cast<long>(world.GetTimeState().time)) +
                " money=" + (runner ? MoneyText(runner->userData->money()) : std::string("-")));
        });

        try {
            world.Instantiate(*scene.get());
        } catch (const std::exception& e) {
            return Fail(2, "the start scene cannot be used: " + std::string(e.what()));
        }
        GameEntry* entry = GameEntry::Instance();
        if (!entry) return Fail(2, "the start scene has no GameEntry");
        bool failed = false;
        entry->onStartupFailed = [&failed](const std::string& message) {
            failed = true;
            Say("stopped: " + message);
        };

        bool started = false;
        engine::Application::ClearQuitRequest();
        const engine::QuitSignals quitSignals;
        engine::RunOptions run;
        if (options.frames) run.frames = *options.frames;
        if (options.seconds) run.seconds = *options.seconds;
        run.beforeStep = [&bridge](double dt) { bridge.Update(dt); };
        run.afterFrame = [&] {
            SayHeld();
            if (!started) {
                auto* mgr = GameMgr::Instance();
                auto* ui = framework::UIManager::Instance;
                if (mgr && mgr->IsGameStarted() && ui && ui->GetUI("MainUI")) {
                    started = true;
                    auto& user = *FishRunner::Instance()->userData;
                    const std::string line =
                        "started money=" + MoneyText(user.money()) + " level=" + std::to_string(user.UserLevel());
                    Say(line);
                    SayHeld();
                    engine::Log::Info(line);  // the day's log file has it in the window too
                }
            }
            if (failed && options.headless) {
                status = 1;
                return false;
            }
            return !engine::Application::IsQuitRequested();
        };
        holdMilestones = true;
        engine::RunFrames(*backend, world, run);
        holdMilestones = false;
        SayHeld();
        if (!options.screenshot.empty()) {
            std::string shotError;
            if (!backend->SaveScreenshot(options.screenshot, &shotError)) {
                engine::Log::Error("screenshot not saved: " + shotError);
                if (status == 0) status = 1;
            }
        }
        if (failed && status == 0) status = 1;

        // A clean end: focus loss (saves progress), the quit hooks, then every destruction hook.
        world.PostQuit();
        world.Step(0.0f);
        world.Clear();
        // A bundle still decoding when the run ends must not outlive the registries it fills.
        engine::LoadWorker::Shutdown();
        engine::AssetBundle::DropPrefetched();
        PlayerPrefs::SetSaveListener(nullptr);
        LoadingUI::SetProgressListener(nullptr);
    }
    if (!PlayerPrefs::Save()) status = status ? status : 1;
    ModelHooks::Uninstall();
    SDKWrapper::SetActivity(nullptr);
    GameMgr::SetHttp(nullptr);
    PlayerPrefs::Attach(nullptr);
    FishRunner::DestroyInstance();
    engine::MainThread::Clear();
    return status;
}
