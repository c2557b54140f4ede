// Start-up in one process against bundles of our own: the loading bar's target follows the bundles one by one,
// a missing bundle stops the bar at the target before it, and teardown releases what was loaded.
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/GameEntry.h"
#include "app/LoadingUI.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleWriter.h"
#include "engine/core/MainThread.h"
#include "engine/core/World.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordingHost.h"
#include "framework/ResourceManager.h"
#include "framework/UIManager.h"
#include "game/SDKWrapper.h"
#include "model/FishRunner.h"
#include "tests/support/Content.h"

namespace {

using pondtest::ShippedConfig;

class StartupProgressTest : public ::testing::Test {
protected:
    // Every start-up bundle (empty) but `left out`, and the manifest bundle that lists them all.
    void WriteBundles(const std::string& leftOut = {})
    {
        const auto folder = assets.Path() / "AssetBundle";
        std::filesystem::create_directories(folder);
        std::string manifest = R"({"bundles": [)";
        for (const auto& b : GameEntry::StartupBundles()) {
            manifest += std::string(manifest.back() == '[' ? "" : ",") + R"({"name": ")" + b.name + R"("})";
            if (b.name == leftOut) continue;
            engine::BundleWriter bundle(b.name);
            // The game reads its configuration as soon as loading is done.
            if (std::string_view(b.name) == "config")
                bundle.AddText("config", engine::AssetType::Text, "config.json", ShippedConfig());
            bundle.Write(folder / b.name);
        }
        manifest += "]}";
        engine::BundleWriter index("AssetBundle");
        index.AddText("AssetBundleManifest", engine::AssetType::Manifest, "AssetBundleManifest.json", manifest);
        index.Write(folder / "AssetBundle");
        engine::Paths::SetStreamingAssetsPath(assets.Path());
    }

    void Start()
    {
        SDKWrapper::SetActivity(&bridge);
        sdk = world.CreateGameObject("SDKWrapper")->AddComponent<SDKWrapper>();
        sdk->isAppsFlyerReturn = true;
        rm = world.CreateGameObject("ResourceManager")->AddComponent<framework::ResourceManager>();
        rm->IsEditorMode = false;
        world.CreateGameObject("UIManager")->AddComponent<framework::UIManager>();
        loading = world.CreateGameObject("LoadingUI")->AddComponent<LoadingUI>();
        entryObject = world.CreateGameObject("GameEntry");
        entryObject->SetActive(false);
        entry = entryObject->AddComponent<GameEntry>();
        entry->loadingUI = loading;
        // The bundles' failures: these bundles hold no screens, so the game itself cannot start after them.
        entry->onStartupFailed = [this](const std::string& why) {
            if (!entry->IsLoadingDone()) failure = why;
        };
        entryObject->SetActive(true);
    }

    // Steps frames (the bundles load on a worker thread) until `done` holds or ten seconds have passed; after
    // each frame, checks `each`.
    template <class Each, class Done>
    void Frames(Each each, Done done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            bridge.Update(1.0 / 60);
            world.Step(1.0f / 60);
            each();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The target the bar may have once the first `n` start-up bundles are in.
    static int TargetAfter(std::size_t n)
    {
        int target = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (GameEntry::StartupBundles()[i].target >= 0) target = GameEntry::StartupBundles()[i].target;
        return target;
    }

    ~StartupProgressTest() override
    {
        world.Clear();
        SDKWrapper::SetActivity(nullptr);
        FishRunner::DestroyInstance();
        engine::Paths::Reset();
    }

    apptest::PrefsFixture prefs;
    apptest::LogCapture log;
    apptest::TempDir assets;
    engine::RecordingHost host;
    engine::HostBridge bridge{host};
    engine::World world;
    SDKWrapper* sdk = nullptr;
    framework::ResourceManager* rm = nullptr;
    LoadingUI* loading = nullptr;
    engine::GameObject* entryObject = nullptr;
    GameEntry* entry = nullptr;
    std::string failure;
};

TEST_F(StartupProgressTest, EachTargetFollowsItsOwnBundleAndTeardownReleasesThem)
{
    WriteBundles();
    Start();
    std::vector<int> targets;
    auto check = [&] {
        const std::size_t loaded = entry->LoadedBundles().size();
        const int target = loading->targetProgress();
        const int expected = loaded == GameEntry::StartupBundles().size() ? 100 : TargetAfter(loaded);
        EXPECT_EQ(target, expected) << "with " << loaded << " bundles loaded";
        EXPECT_LE(loading->currentProgress(), target);
        if (targets.empty() || targets.back() != target) targets.push_back(target);
    };
    // Small bundles may all arrive within one frame's drain: the target is also read between its steps.
    bool watching = true;
    std::function<void()> watch = [&] {
        check();
        if (watching) engine::MainThread::Post(watch);
    };
    engine::MainThread::Post(watch);
    Frames(check, [&] { return loading->currentProgress() >= 100 || !failure.empty(); });
    watching = false;
    engine::MainThread::RunPending();
    ASSERT_TRUE(failure.empty()) << failure;
    EXPECT_EQ(targets, (std::vector<int>{0, 20, 60, 70, 80, 100}));

    std::vector<std::string> loadedOrder = entry->LoadedBundles();
    std::vector<std::string> startupOrder;
    for (const auto& b : GameEntry::StartupBundles()) startupOrder.emplace_back(b.name);
    EXPECT_EQ(loadedOrder, startupOrder);
    world.Destroy(entryObject);
    world.Step(0.0f);
    // The screens opened since hold counts of their own on "prefab".
    for (const auto& name : startupOrder) {
        if (name != "prefab") {
            EXPECT_FALSE(rm->IsLoaded(name)) << name << " was not released";
        }
    }
}

TEST_F(StartupProgressTest, AMissingBundleStopsTheBarAtTheTargetBeforeIt)
{
    WriteBundles("font");
    Start();
    int highest = 0;
    Frames([&] { highest = std::max(highest, loading->currentProgress()); }, [&] { return !failure.empty(); });
    ASSERT_NE(failure.find("font"), std::string::npos) << failure;
    // Two more seconds: the bar walks on to its last target and stays there.
    for (int i = 0; i < 120; ++i) {
        world.Step(1.0f / 60);
        highest = std::max(highest, loading->currentProgress());
    }
    EXPECT_EQ(loading->targetProgress(), 60);
    EXPECT_EQ(loading->currentProgress(), 60) << "the bar stops at the target of the bundle before the missing one";
    EXPECT_EQ(highest, 60);
    EXPECT_EQ(entry->LoadedBundles().size(), 7u);
}

}  // namespace
