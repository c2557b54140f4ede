/*
 * Runs start-up from the first frame to the hand-over to GameMgr, then serves reward videos, the
 * store page and the lucky draw. Start prepares the managers and launches LoadResourceAsync, which
 * loads the bundles in turn, waits for the host's attribution status and sends the bar to 100. The
 * loading screen's completion event then leads to OnLoadingFinished, which starts GameMgr. Update
 * works only during the attribution wait. Errors that stop start-up meet in FailStartup, and
 * loadedBundles tells OnDestroy what to release.
 */
#include "app/GameEntry.h"

#include <algorithm>
#include <string_view>

#include "app/ConfigSource.h"
#include "app/GameMgr.h"
#include "app/LoadingUI.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"
#include "framework/ResourceManager.h"
#include "framework/UIManager.h"
#include "game/AudioPlayer.h"
#include "game/GameAssets.h"
#include "game/GameConst.h"
#include "game/LocalStorageMgr.h"
#include "game/ObjectPool.h"
#include "game/PlayerPrefs.h"
#include "game/SDKWrapper.h"
#include "model/FishRunner.h"
#include "model/GameLog.h"
#include "model/Tracker.h"

// Loaded in this order. A target of -1 leaves the bar alone, so it is sent to 20 after "config",
// 60 after "tex-fishfarm4", 70 after "font" and 80 after "audio"; 100 comes only after the
// attribution wait. With "config" first, its document can be parsed while the other bundles load.
const std::vector<GameEntry::StartupBundle>& GameEntry::StartupBundles()
{
    static const std::vector<StartupBundle> bundles = {
        {"config", 20},        {"effect", -1},        {"mesh", -1},          {"tex-fishfarm1", -1},
        {"tex-fishfarm2", -1}, {"tex-fishfarm3", -1}, {"tex-fishfarm4", 60}, {"font", 70},
        {"tex-ui", -1},        {"audio", 80},         {"spine", -1},         {"prefab", -1},
    };
    return bundles;
}

// Holds the same names as StartupBundles in another order. A bundle added there must be added here
// too, or OnDestroy never releases it.
const std::vector<std::string>& GameEntry::ReleaseOrder()
{
    static const std::vector<std::string> order = {"config",        "effect",        "font",          "mesh",
                                                   "prefab",        "tex-fishfarm1", "tex-fishfarm2", "tex-fishfarm3",
                                                   "tex-fishfarm4", "tex-ui",        "spine",         "audio"};
    return order;
}

namespace {
// Can be null; InitResourceManager tests that once, and the loading code after it relies on the
// result.
framework::ResourceManager* Resources() { return framework::ResourceManager::Instance; }
}  // namespace

// The hooks may hold a bare `this` because videoFlow is a member and goes with the entry. The SDK
// wrapper is looked up at each use, so it need not exist yet when the entry is built.
GameEntry::GameEntry()
    : videoFlow(RewardVideoFlow::Hooks{
          [this](bool on) {
              if (VideoMask) VideoMask->SetActive(on);
          },
          [this](bool on) {
              if (videoMaskLoadingFailed) videoMaskLoadingFailed->SetActive(on);
          },
          [this](float seconds, std::function<void()> done) { engine::ScheduleOnce(this, seconds, std::move(done)); },
          [](const std::string& content) { Tracker::Track(content); },
          [] { return SDKWrapper::Instance(); },
      })
{
}

GameEntry::~GameEntry()
{
    // A newer entry may have made itself current since, and its pointer must stay.
    if (current_ == this) current_ = nullptr;
}

void GameEntry::Awake()
{
    current_ = this;
    // The model's test lines follow the shell's switch.
    GameLog::isTest = isTest;
    engine::Application::SetTargetFrameRate(60);
    // The editor test keeps a switch left on in the scene from wiping a player's progress on a
    // device.
    if (engine::Application::IsEditor() && m_DelAllData) PlayerPrefs::DeleteAll();
    // The handler is static and can outlast this entry, hence the Ref tested inside it.
    SDKWrapper::luckDrawRewardHandler = [self = engine::Ref<GameEntry>(this)](const std::string& msg) {
        if (self) self->LuckDrawGetReward(msg);
    };
}

void GameEntry::Start()
{
    // Asked before the bundles load, so the answer may already be there when they are done and the
    // wait is skipped.
    if (auto* sdk = SDKWrapper::Instance()) sdk->RequestAppsFlyer();
    if (loadingUI) {
        loadingUI->ShowLoadingUI();
        // Subscribed before loading begins, so the completion event cannot be missed.
        loadingUI->OnLoadingComplete.Add(engine::Callback<void()>(this, &GameEntry::OnLoadingFinished));
    }
    if (VideoMask) VideoMask->SetActive(false);
    if (videoMaskLoadingFailed) videoMaskLoadingFailed->SetActive(false);
    try {
        InitializeFramework();
    } catch (const std::exception& e) {
        FailStartup(e.what());
        // Going on would start LoadResourceAsync, which uses the resource manager without testing
        // it.
        return;
    }
    // Kept in a member because loading goes on after Start has returned.
    loading = LoadResourceAsync();
    if (buttons) buttons->SetActive(isTest);
    if (isTest) BindTestPanel();
}

void GameEntry::InitializeFramework()
{
    engine::Log::Info("persistent data: " + engine::Paths::PersistentDataPath().string());
    InitResourceManager();
    InitUIManager();
}

void GameEntry::InitResourceManager()
{
    auto* rm = Resources();
    if (!rm) throw std::runtime_error("the scene has no resource manager");
    // Editor mode goes without the bundle folder, the manifest and the prefetch.
    if (rm->IsEditorMode) return;
    const std::string folder = (engine::Paths::StreamingAssetsPath() / "AssetBundle").string() + "/";
    rm->Init(folder, folder);
    // The manifest is itself an asset of this bundle, so the bundle comes first; the manifest is
    // then set before LoadResourceAsync asks for any other bundle.
    rm->LoadOneBundle("AssetBundle");
    auto manifest = rm->GetAsset<engine::AssetBundleManifest>("AssetBundle", "AssetBundleManifest");
    if (!manifest) throw std::runtime_error("the bundle \"AssetBundle\" holds no bundle manifest");
    framework::ResourceManager::SetAssetBundleManifestObject(manifest);
    // The screens' and farms' templates take longer to read than any other bundle and need none of the bundles
    // before them: read them beside those, for the bundle's turn in the list.
    engine::AssetBundle::Prefetch(folder + "prefab", {engine::AssetType::Template});
}

void GameEntry::InitUIManager()
{
    auto* ui = framework::UIManager::Instance;
    if (!ui) throw std::runtime_error("the scene has no screen manager");
    // These three need no instance, so unlike the failure handler below they hold no Ref.
    ui->OnLoadUIAsyncEvent.Add(&GameEntry::LoadUIAsync);
    ui->OnLoadUIEvent.Add(&GameEntry::LoadUIPrefab);
    ui->OnUnLoadUIEvent.Add(&GameEntry::UnloadUIBundle);
    // A screen that cannot be made before the game has started (the main screen, say) ends start-up: a game
    // without it would run on without its buttons. Later ones are in the log.
    ui->OnUIFailedEvent.Add([self = engine::Ref<GameEntry>(this)](const std::string& name, const std::string& cause) {
        // No game manager counts as not started, so a failed screen stops start-up then too.
        GameMgr* mgr = GameMgr::Instance();
        if (self && (!mgr || !mgr->IsGameStarted())) self->FailStartup("screen \"" + name + "\": " + cause);
    });
}

// `name` is taken by value, as it is needed again after the wait.
engine::Task<std::shared_ptr<engine::ObjectTemplate>> GameEntry::LoadUIAsync(std::string name)
{
    co_await Resources()->LoadBundleAsync("prefab");
    co_return GameAssets::Template("prefab", name);
}

std::shared_ptr<engine::ObjectTemplate> GameEntry::LoadUIPrefab(const std::string& name)
{
    Resources()->LoadBundle("prefab");
    return GameAssets::Template("prefab", name);
}

// The screen's name is ignored: both loaders take every screen from the one bundle "prefab".
void GameEntry::UnloadUIBundle(const std::string&)
{
    if (auto* rm = Resources()) rm->UnloadBundle("prefab");
}

engine::Task<> GameEntry::LoadResourceAsync()
{
    try {
        for (const auto& bundle : StartupBundles()) {
            co_await Resources()->LoadBundleAsync(bundle.name);
            // Recorded only after the load succeeded, so OnDestroy never releases a bundle that
            // failed.
            loadedBundles.emplace_back(bundle.name);
            if (std::string_view(bundle.name) == "config") PrefetchConfig();
            if (bundle.target >= 0 && loadingUI) loadingUI->SetTargetProgress(bundle.target);
        }
    } catch (...) {
        FailStartup(engine::Log::Describe(std::current_exception()));
        // Leaves the bar short of 100 and loadingDone unset.
        co_return;
    }
    SDKWrapper* sdk = SDKWrapper::Instance();
    // The result is not used: an answer and a timeout both let start-up go on.
    if (sdk && !sdk->isAppsFlyerReturn) co_await WaitAppsFlyerReturn();
    if (loadingUI) loadingUI->SetTargetProgress(100);
    if (sdk) sdk->ShowInterstitial(-1);
    InitResPool();
    loadingDone = true;
}

void GameEntry::PrefetchConfig()
{
    // Only the bundle's document is read at start-up without the server; a missing one fails there, not here.
    SDKWrapper* sdk = SDKWrapper::Instance();
    // With the flag open the document comes from the server, and parsing the bundled one would be
    // wasted work.
    if (sdk && sdk->IsTestFlagOpen("online_config")) return;
    try {
        // Only a failed read of the text is caught here; a parse error stays in the future until
        // Build takes it.
        ConfigSource::Prefetch(GameAssets::Text("config", "config"));
    } catch (const std::exception&) {
    }
}

// Not a coroutine itself: it creates the completion source whose presence makes Update poll, and
// hands out its task. Both clocks start again from zero.
engine::Task<bool> GameEntry::WaitAppsFlyerReturn()
{
    appsFlyerWait.emplace();
    appsFlyerWaited = 0;
    appsFlyerSinceAsk = 0;
    return appsFlyerWait->GetTask();
}

// Does more than its name says: when the interval has passed it also sends the host another
// request. Without an SDK wrapper there is nothing to wait for, so it answers true.
bool GameEntry::IsAppsFlyerReturned()
{
    SDKWrapper* sdk = SDKWrapper::Instance();
    if (!sdk) return true;
    // Ask again now and then, not every frame: each ask is a host call and a log line.
    if (appsFlyerSinceAsk >= kAttributionAskInterval) {
        appsFlyerSinceAsk = 0;
        sdk->RequestAppsFlyer();
    }
    // Read after the request, so a host that answers at once ends the wait in this same frame.
    return sdk->isAppsFlyerReturn;
}

void GameEntry::Update()
{
    if (!appsFlyerWait) return;
    // Unscaled time, so a time scale of 0 from the test panel cannot hold up the wait.
    const float dt = engine::Time::UnscaledDeltaTime();
    appsFlyerWaited += dt;
    appsFlyerSinceAsk += dt;
    // The answer is tested before the limit, so one that arrives in the last frame still counts.
    if (IsAppsFlyerReturned()) {
        // The source is moved out and the member cleared before the result is set, because setting
        // it may resume LoadResourceAsync at once. That code then finds the wait already over, and
        // the local keeps the source alive through the call.
        auto wait = std::move(*appsFlyerWait);
        appsFlyerWait.reset();
        wait.TrySetResult(true);
    } else if (appsFlyerWaited >= kAttributionWaitLimit) {
        engine::Log::Warning("no attribution status from the host after " +
                             std::to_string(static_cast<int>(kAttributionWaitLimit)) + " s: going on without it");
        auto wait = std::move(*appsFlyerWait);
        appsFlyerWait.reset();
        wait.TrySetResult(false);
    }
}

// Fills the pool with kPooledReelhands ready objects. Without a pool or a world the loop does not
// run, and an error, such as a missing template, is only logged: start-up goes on.
void GameEntry::InitResPool()
{
    try {
        auto reelhand = GameAssets::Template("prefab", "Reelhand");
        auto* pool = ObjectPool::Instance();
        auto* world = engine::World::Current();
        for (int i = 0; i < kPooledReelhands && pool && world; ++i) {
            engine::GameObject* go = world->Instantiate(*reelhand);
            go->SetName("Reelhand");
            pool->Set("Reelhand", go);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void GameEntry::OnLoadingFinished()
{
    GameMgr* mgr = GameMgr::Instance();
    if (!mgr) {
        FailStartup("no game manager");
        return;
    }
    // The loading screen fades, and the welcome or the tutorial is scheduled, only once the game has started:
    // a slow download keeps the bar up, and a failure stays readable on it.
    engine::Ref<GameEntry> self(this);
    // Both callbacks are set before InitializeComplete is called, since it may report back while
    // still running.
    mgr->onGameStarted = [self] {
        // A start that failed on the way keeps its message readable on the bar.
        if (self && self->loadingUI && self->startupError.empty()) self->loadingUI->HideLoadingUI();
    };
    mgr->onStartupFailed = [self](const std::string& message) {
        if (self) self->FailStartup(message);
    };
    // The task is held in a member because initialization can outlast this call.
    initializing = mgr->InitializeComplete(m_BlackPack);
}

// The first failure wins: what follows from it would otherwise hide the real cause on the loading
// screen. The message is stored before onStartupFailed runs, so a further failure raised from
// there returns at once.
void GameEntry::FailStartup(const std::string& message)
{
    if (!startupError.empty()) return;
    startupError = message;
    engine::Log::Error("start-up stopped: " + message);
    if (loadingUI) loadingUI->ShowError("Start-up stopped: " + message);
    if (onStartupFailed) onStartupFailed(message);
}

void GameEntry::OnDestroy()
{
    // Cleared only while this entry is current, since a newer one has set its own handler in
    // Awake. The test therefore has to come before current_ is reset below.
    if (SDKWrapper::luckDrawRewardHandler && current_ == this) SDKWrapper::luckDrawRewardHandler = nullptr;
    auto* rm = Resources();
    if (rm) {
        // Only what was loaded: a start-up that stopped part-way releases what it had.
        for (const auto& name : ReleaseOrder()) {
            if (std::find(loadedBundles.begin(), loadedBundles.end(), name) == loadedBundles.end()) continue;
            // Caught for each bundle, so one that fails to unload does not keep the rest loaded.
            try {
                rm->UnloadBundle(name);
            } catch (const std::exception& e) {
                engine::Log::Error(e.what());
            }
        }
    }
    loadedBundles.clear();
    if (current_ == this) current_ = nullptr;
}

// ---- videos, store page, lucky draw ----

void GameEntry::ShowRewardBasedVideo(VideoCallback compCallBack, std::int32_t point, VideoCallback failCallBack,
                                     VideoCallback showCallBack)
{
    // Set before the request, so a callback that runs during it already sees the flag.
    inRewardVideo = true;
    videoFlow.Request(std::move(compCallBack), point, std::move(failCallBack), std::move(showCallBack));
}

// iOS has one fixed page. Elsewhere the page stored in LocalStorageMgr is used, with the Google
// Play constant when that manager does not exist.
void GameEntry::HighPraise()
{
    switch (engine::Application::Platform()) {
        case engine::RuntimePlatform::IPhonePlayer:
            engine::Application::OpenURL(kAppStorePage);
            break;
        case engine::RuntimePlatform::Android:
            engine::Application::OpenURL(LocalStorageMgr::Instance() ? LocalStorageMgr::Instance()->StorePage()
                                                                     : kGooglePlayPage);
            break;
        default:
            // A desktop has no store: the host is told, and records the request.
            if (SDKWrapper* sdk = SDKWrapper::Instance())
                sdk->OpenStorePage(LocalStorageMgr::Instance() ? LocalStorageMgr::Instance()->StorePage()
                                                               : kGooglePlayPage);
            break;
    }
}

void GameEntry::LuckDrawGetReward(const std::string& msg)
{
    // A plain substring test: "coins:50" and "coins" have the same effect, as no amount is read,
    // and a message without the word is ignored.
    if (msg.find("coins") == std::string::npos) return;
    if (auto* runner = FishRunner::Instance()) runner->buffs->superMan->Use();
    // Does not depend on the model: the sound plays even when no FishRunner took the reward.
    if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(GameConst::SoundNames::PondaraKing);
}
