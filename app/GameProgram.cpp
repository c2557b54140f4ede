#include "app/GameProgram.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "app/GameComponents.h"
#include "app/GameEntry.h"
#include "app/GameMgr.h"
#include "app/LoadingUI.h"
#include "app/ModelHooks.h"
#include "app/ProgramOptions.h"
#include "engine/Engine.h"
#include "engine/backend/Backend.h"
#include "engine/backend/FrameDriver.h"
#include "engine/core/Log.h"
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
#include "engine/ui/UISystem.h"
#include "framework/UIManager.h"
#include "game/PlayerPrefs.h"
#include "game/SDKWrapper.h"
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

// What the run is given: the options, the checked folders and files, and the data folder held for this program.
struct ProgramInputs {
    ProgramOptions options;
    fs::path sceneFile;
    fs::path dataFolder;
    std::unique_ptr<engine::DataFolderLock> folderLock;
    engine::DesktopHostSettings hostSettings;
    std::string inputTimeline;
    std::string sceneText;
};

// The game's process-wide services point at the platform's store, bridge and client while these live; every way
// out of the run detaches them, so none is left pointing at a destroyed object.
class GameServices {
public:
    GameServices(engine::PreferenceStore& prefs, engine::HostBridge& bridge, engine::Http& http,
                 const std::string& configServer)
    {
        PlayerPrefs::Attach(&prefs);
        SDKWrapper::SetActivity(&bridge);
        GameMgr::SetConfigServer(configServer);
        GameMgr::SetHttp(&http);
        ModelHooks::Install();
    }
    ~GameServices()
    {
        ModelHooks::Uninstall();
        SDKWrapper::SetActivity(nullptr);
        GameMgr::SetHttp(nullptr);
        PlayerPrefs::Attach(nullptr);
        FishRunner::DestroyInstance();
    }
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;
};

// The running platform. Members end in reverse order: the game's services first, then what they point at, and
// the engine last.
struct Platform {
    std::unique_ptr<engine::Engine> engine;
    std::future<std::shared_ptr<engine::ObjectTemplate>> scene;
    std::unique_ptr<engine::PreferenceStore> prefs;
    std::unique_ptr<engine::DesktopHost> host;
    std::unique_ptr<engine::HostBridge> bridge;
    std::unique_ptr<engine::Http> http;
    std::optional<GameServices> services;
};

// Reads the command line and checks what the run needs: the content, the data folder (held against a second
// program), the host settings, the input timeline and the start scene's text. Returns the exit status when the
// program ends here (help, version, or a bad option or input); nothing process-wide is set but the folders and
// the seed.
std::optional<int> ReadInputs(int argc, char** argv, ProgramInputs& in)
{
    ProgramOptions& options = in.options;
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
    in.sceneFile = content / kStartSceneFile;
    std::error_code ec;
    if (!fs::is_regular_file(manifestBundle, ec))
        return Fail(2, "no packed content in " + content.string() + " (missing AssetBundle/AssetBundle)");
    if (!fs::is_regular_file(in.sceneFile, ec))
        return Fail(2, "no start scene in " + content.string() + " (missing " + kStartSceneFile + ")");
    try {
        in.dataFolder = engine::Paths::EnsurePersistentDataPath();
    } catch (const std::exception& e) {
        return Fail(2, e.what());
    }

    // One program per data folder: a second one would write its own view over the first one's progress.
    in.folderLock = std::make_unique<engine::DataFolderLock>(in.dataFolder);
    if (in.folderLock->Result() == engine::DataFolderLock::Outcome::InUse)
        return Fail(3,
                    "the data folder " + in.dataFolder.string() +
                        " is in use by another running pondkeeper; close that one first, or give another "
                        "--data-dir");
    if (in.folderLock->Result() == engine::DataFolderLock::Outcome::Unsupported)
        engine::Log::Warning("the data folder is not locked against a second program (" + in.folderLock->Why() + ")");

    // Host settings.
    if (!options.hostFile.empty()) {
        try {
            in.hostSettings = engine::LoadDesktopHostSettings(options.hostFile);
        } catch (const std::exception& e) {
            return Fail(2, e.what());
        }
    }
    if (!options.inputFile.empty()) {
        auto text = ReadFile(options.inputFile);
        if (!text) return Fail(2, "cannot read the input file " + options.inputFile);
        in.inputTimeline = *text;
    }
    auto sceneText = ReadFile(in.sceneFile);
    if (!sceneText) return Fail(2, "cannot read the start scene " + in.sceneFile.string());
    in.sceneText = std::move(*sceneText);

    if (options.seed) {
        engine::Random::InitState(*options.seed);
        RandomUtil::Seed(*options.seed);
    }
    return std::nullopt;
}

// Starts the engine (the backend and the sound) and the platform's services: the preference store, the host and
// its bridge, the web client, attached to the game's services. While the window opens, the start scene is read
// and checked (in a world of its own) and the preference store is opened. Returns the exit status when the
// platform cannot start; whatever had started is stopped again as `platform` ends.
std::optional<int> StartPlatform(const ProgramInputs& in, Platform& platform)
{
    const ProgramOptions& options = in.options;
    RegisterAllComponents();

    std::future<std::unique_ptr<engine::PreferenceStore>> prefsOpening;
    engine::EngineSettings settings;
    settings.backend.width = options.width;
    settings.backend.height = options.height;
    settings.backend.inputTimeline = in.inputTimeline;
    settings.headless = options.headless;
    settings.besideWindow = [&] {
        platform.scene = std::async(std::launch::async, [&in] {
            return engine::ObjectTemplate::ParseText(in.sceneText, in.sceneFile.string());
        });
        prefsOpening = std::async(std::launch::async, [] { return engine::PreferenceStore::OpenDefault(); });
    };
    platform.engine = std::make_unique<engine::Engine>(std::move(settings));
    if (!platform.engine->Started())
        return Fail(options.headless ? 2 : 1,
                    "cannot start the " + std::string(options.headless ? "headless" : "window") +
                        " backend: " + platform.engine->Error());

    platform.prefs = prefsOpening.get();
    if (platform.prefs->HoldsUnreadProgress())
        return Fail(1,
                    "the stored progress in " + platform.prefs->DatabasePath().string() +
                        " cannot be read; not starting a new game over it (the file is left as it is)");

    platform.host = std::make_unique<engine::DesktopHost>(in.hostSettings, in.dataFolder);
    platform.bridge = std::make_unique<engine::HostBridge>(*platform.host);
    platform.http = std::make_unique<engine::Http>();
    platform.services.emplace(*platform.prefs, *platform.bridge, *platform.http, in.hostSettings.configServer);
    return std::nullopt;
}

// Builds the start scene in the program's world and runs the frame loop until the window closes, the set frames
// or seconds are done or start-up fails; then the screenshot, if asked, and a clean end of the world. Returns the
// exit status, the final save's included. The listeners it sets are removed on every way out.
int RunLoop(const ProgramInputs& in, Platform& platform)
{
    const ProgramOptions& options = in.options;
    engine::Backend& backend = platform.engine->GetBackend();
    engine::HostBridge& bridge = *platform.bridge;
    engine::World world;
    engine::UISystem uiSystem(world, &backend);
    world.SetAssetResolver(&engine::BundleAssetResolver::Instance());

    struct Listeners {
        engine::HostBridge& bridge;
        void Remove()
        {
            bridge.SetFocusHandler(nullptr);
            PlayerPrefs::SetSaveListener(nullptr);
            LoadingUI::SetProgressListener(nullptr);
        }
        ~Listeners() { Remove(); }
    } listeners{bridge};
    bridge.SetFocusHandler([&world](bool gained) { world.PostFocusChange(gained); });
    LoadingUI::SetProgressListener([](std::int32_t value) { Say("loading " + std::to_string(value) + "%"); });
    PlayerPrefs::SetSaveListener([&world](bool durable) {
        if (!durable) return;
        auto* runner = FishRunner::Instance();
        Say("saved t=" + std::to_string(static_cast<long>(world.GetTimeState().time)) +
            " money=" + (runner ? MoneyText(runner->userData->money()) : std::string("-")));
    });

    try {
        world.Instantiate(*platform.scene.get());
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

    int status = 0;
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
    engine::RunFrames(backend, world, run);
    holdMilestones = false;
    SayHeld();
    if (!options.screenshot.empty()) {
        std::string shotError;
        if (!backend.SaveScreenshot(options.screenshot, &shotError)) {
            engine::Log::Error("screenshot not saved: " + shotError);
            if (status == 0) status = 1;
        }
    }
    if (failed && status == 0) status = 1;

    // A clean end: focus loss (saves progress), the quit hooks, then every destruction hook.
    world.PostQuit();
    world.Step(0.0f);
    world.Clear();
    listeners.Remove();
    if (!PlayerPrefs::Save()) status = status ? status : 1;
    return status;
}

}  // namespace

int RunProgram(int argc, char** argv)
{
    ProgramInputs inputs;
    if (std::optional<int> done = ReadInputs(argc, argv, inputs)) return *done;
    sayMilestones = inputs.options.headless;

    Platform platform;
    if (std::optional<int> failed = StartPlatform(inputs, platform)) return *failed;
    return RunLoop(inputs, platform);
}
