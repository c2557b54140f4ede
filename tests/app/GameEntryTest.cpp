/*
 * Tests GameEntry against a recording host instead of a real platform: rewarded videos, lucky-draw
 * rewards, the character pool, the test switch and the bundle lists. The fixture wires host,
 * bridge, SDKWrapper and world together, and Run moves them on in small time steps. Host answers
 * are pushed as messages and take effect only once Run has been called, so the tests check results
 * after it.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/GameEntry.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/RecordingHost.h"
#include "framework/ResourceManager.h"
#include "game/ObjectPool.h"
#include "game/SDKWrapper.h"
#include "model/FishRunner.h"
#include "model/GameLog.h"

namespace {

using apptest::ShippedConfig;

// The member order matters: members are built from top to bottom, so the host exists before the
// bridge that takes it, and they are destroyed in reverse.
class GameEntryTest : public ::testing::Test {
protected:
    GameEntryTest() : bridge(host)
    {
        SDKWrapper::SetActivity(&bridge);
        world.CreateGameObject("SDKWrapper")->AddComponent<SDKWrapper>();
        videoMask = world.CreateGameObject("VideoMask");
        failedMask = world.CreateGameObject("VideoMaskLoadingFailed");
        // Made inactive so its start hook (the whole start-up) does not run here; the creation hook has.
        auto* go = world.CreateGameObject("GameEntry");
        entry = go->AddComponent<GameEntry>();
        entry->VideoMask = videoMask;
        entry->videoMaskLoadingFailed = failedMask;
        go->SetActive(false);
    }
    ~GameEntryTest() override
    {
        // The world's objects go first, while the bridge and the runner they may use are still
        // there.
        world.Clear();
        SDKWrapper::SetActivity(nullptr);
        FishRunner::DestroyInstance();
    }
    void Run(float seconds)
    {
        // Bridge and world advance by the same 0.05 seconds a round, so 1.1 seconds take about 22
        // rounds.
        for (float t = 0; t < seconds; t += 0.05f) {
            bridge.Update(0.05);
            world.Step(0.05f);
        }
    }

    apptest::PrefsFixture prefs;
    apptest::LogCapture log;
    engine::RecordingHost host;
    engine::HostBridge bridge;
    engine::World world;
    engine::GameObject* videoMask = nullptr;
    engine::GameObject* failedMask = nullptr;
    GameEntry* entry = nullptr;
};

TEST_F(GameEntryTest, RewardedVideoMasksAsksPaysAndLeavesTheReturnFlag)
{
    int paid = 0;
    entry->ShowRewardBasedVideo([&] { ++paid; }, 6);
    EXPECT_TRUE(entry->inRewardVideo);
    EXPECT_TRUE(videoMask->ActiveSelf());
    EXPECT_FALSE(failedMask->ActiveSelf());
    // The request does not have to reach the host at once, but by now it must have arrived exactly
    // once.
    Run(1.1f);
    ASSERT_EQ(host.CountOf("showRewardBasedVideo"), 1u);
    host.Push("WatchRewardVideoComplete");
    Run(0.1f);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(videoMask->ActiveSelf());
    EXPECT_TRUE(entry->inRewardVideo) << "only the main screen's return handler clears it";
}

TEST_F(GameEntryTest, LuckyDrawRewardsOnlyCoins)
{
    // The model must exist first, as the reward is a buff of the runner. The direct call has a
    // text without coins; the second reward comes as a host message and so covers that route too.
    FishRunner& runner = FishRunner::CreateFromJson(ShippedConfig());
    entry->LuckDrawGetReward("nothing here");
    EXPECT_FALSE(runner.buffs->superMan->IsActive());
    host.Push("LuckDrawGetReward", "you won coins");
    Run(0.1f);
    EXPECT_TRUE(runner.buffs->superMan->IsActive());
}

TEST_F(GameEntryTest, FiveFishingCharactersAreParkedAndAMissingTemplateOnlyLogs)
{
    auto* rm = world.CreateGameObject("ResourceManager")->AddComponent<framework::ResourceManager>();
    // The resource manager has no template yet, so this call must log and leave the pool empty.
    entry->InitResPool();
    EXPECT_TRUE(log.Contains("not found asset"));
    EXPECT_EQ(ObjectPool::Instance()->Count("Reelhand"), 0u);

    rm->AddResource("prefab", "Reelhand",
                    engine::ObjectTemplate::ParseText(R"({"name": "Reelhand"})", "test:Reelhand"));
    // The same call works once the template is registered, so the failed attempt leaves nothing
    // that blocks or adds to the five.
    entry->InitResPool();
    EXPECT_EQ(ObjectPool::Instance()->Count("Reelhand"), 5u);
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* r = ObjectPool::Instance()->Get("Reelhand");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Name(), "Reelhand");
        EXPECT_EQ(r->GetTransform()->Position().x, -1000.0f);
    }
}

TEST_F(GameEntryTest, TheTestSwitchReachesTheModel)
{
    for (bool on : {true, false}) {
        auto* go = world.CreateGameObject("GameEntry2");
        // Made inactive before the component is added, so that isTest can be set before the
        // creation hook reads it.
        go->SetActive(false);
        auto* second = go->AddComponent<GameEntry>();
        second->isTest = on;
        // Starts from the opposite value, so a match afterwards can only come from the hook.
        GameLog::isTest = !on;
        go->SetActive(true);  // the creation hook runs now
        EXPECT_EQ(GameLog::isTest, on);
        world.Destroy(go);
        world.Step(0.0f);
    }
    // The switch is global, so it is put back for the tests that follow.
    GameLog::isTest = false;
}

TEST(StartupBundles, OrderAndTargets)
{
    std::vector<std::string> names;
    std::vector<int> targets;
    for (auto& b : GameEntry::StartupBundles()) {
        names.emplace_back(b.name);
        // A negative target marks a bundle without one; four of the twelve have a target.
        if (b.target >= 0) targets.push_back(b.target);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"config", "effect", "mesh", "tex-fishfarm1", "tex-fishfarm2", "tex-fishfarm3",
                                        "tex-fishfarm4", "font", "tex-ui", "audio", "spine", "prefab"}));
    EXPECT_EQ(targets, (std::vector<int>{20, 60, 70, 80}));
    // Index 6 is tex-fishfarm4, which ties the 60 to its bundle, as the target list alone does
    // not.
    EXPECT_EQ(GameEntry::StartupBundles()[6].target, 60);
    // Every start-up bundle is released, each once, in the order of the destruction hook.
    EXPECT_EQ(GameEntry::ReleaseOrder(),
              (std::vector<std::string>{"config", "effect", "font", "mesh", "prefab", "tex-fishfarm1", "tex-fishfarm2",
                                        "tex-fishfarm3", "tex-fishfarm4", "tex-ui", "spine", "audio"}));
    auto release = GameEntry::ReleaseOrder();
    // Sorting both lists leaves order out of the comparison, so a name that is missing or listed
    // twice shows up.
    std::sort(release.begin(), release.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(release, names);
}

}  // namespace
