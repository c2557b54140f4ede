/*
 * Drives the reward video flow with a hand-moved clock and a recording host in place of real time
 * and a real platform. A request raises the mask and tracks an event, and a timer then has the
 * wrapper ask the host for the video. The host's answer comes back as a named callback through the
 * bridge and the wrapper to the flow. The fixture's hooks record each visible effect in plain
 * fields.
 */
#include <gtest/gtest.h>

#include "tests/app/AppTestSupport.h"
#include "engine/core/Timer.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/RecordingHost.h"
#include "game/RewardVideoFlow.h"
#include "game/SDKWrapper.h"

namespace {

class RewardVideoFlowTest : public ::testing::Test {
protected:
    RewardVideoFlowTest()
        : bridge(host),
          timers([this] { return now; }, [this] { return now; }),
          flow(RewardVideoFlow::Hooks{
              [this](bool on) { videoMask = on; },
              [this](bool on) { failedMask = on; },
              [this](float s, std::function<void()> f) { timers.ScheduleOnce(nullptr, s, std::move(f)); },
              [this](const std::string& t) { tracked.push_back(t); },
              [this] { return &sdk; },
          })
    {
        SDKWrapper::activity = &bridge;
        sdk.BindCallbacks(bridge);
    }
    ~RewardVideoFlowTest() override
    {
        sdk.UnbindCallbacks(bridge);
        SDKWrapper::activity = nullptr;
    }
    // Moves time in small steps, firing timers before delivering callbacks in each. The tolerance
    // absorbs rounding: nine additions of 0.1 come to slightly less than 0.9, and without it
    // Advance(0.9) would take a tenth step and reach the one-second timer.
    void Advance(double seconds, double step = 0.1)
    {
        for (double t = 0; t < seconds - 1e-9; t += step) {
            now += step;
            timers.Tick();
            bridge.DeliverPending();
        }
    }
    void HostSays(const std::string& name)
    {
        host.Push(name);
        bridge.DeliverPending();
    }

    apptest::LogCapture log;
    // Declared before the bridge, which is constructed from it.
    engine::RecordingHost host;
    engine::HostBridge bridge;
    SDKWrapper sdk;
    double now = 0;
    engine::TimerScheduler timers;
    // The failed mask starts raised so that a test can see a request take it down.
    bool videoMask = false, failedMask = true;
    std::vector<std::string> tracked;
    RewardVideoFlow flow;
};

TEST_F(RewardVideoFlowTest, CompletionPaysOnceAfterTheHostWasAskedASecondLater)
{
    int paid = 0;
    flow.Request([&] { ++paid; }, 4, nullptr, nullptr);
    EXPECT_TRUE(videoMask);
    EXPECT_FALSE(failedMask);
    EXPECT_EQ(tracked, (std::vector<std::string>{"request-video"}));
    Advance(0.9);
    EXPECT_EQ(host.CountOf("showRewardBasedVideo"), 0u);
    // Brings the clock from 0.9 to 1.1 seconds, past the one-second delay.
    Advance(0.2);
    ASSERT_EQ(host.CountOf("showRewardBasedVideo"), 1u);
    EXPECT_EQ(host.CallsTo("showRewardBasedVideo")[0].args, (engine::HostArgs{std::int32_t{4}}));
    HostSays("WatchRewardVideoComplete");
    // A repeated completion must not pay again.
    HostSays("WatchRewardVideoComplete");
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(videoMask);
}

TEST_F(RewardVideoFlowTest, FailureShowsTheFailedMaskForASecondThenRunsTheFailCallback)
{
    int paid = 0, failedCalls = 0;
    flow.Request([&] { ++paid; }, 7, [&] { ++failedCalls; }, nullptr);
    Advance(1.1);
    HostSays("WatchRewardVideoFailure");
    EXPECT_FALSE(videoMask);
    EXPECT_TRUE(failedMask);
    EXPECT_EQ(failedCalls, 0);
    // The fail callback waits until the failed mask has had its second on screen.
    Advance(1.1);
    EXPECT_FALSE(failedMask);
    EXPECT_EQ(failedCalls, 1);
    EXPECT_EQ(paid, 0);
}

TEST_F(RewardVideoFlowTest, SilentHostLeavesTheMaskUpFifteenSecondsAtMost)
{
    int paid = 0;
    flow.Request([&] { ++paid; }, 3, nullptr, nullptr);
    Advance(14.8);
    EXPECT_TRUE(videoMask);
    // From 14.8 to 15.2 seconds after the request, so the limit counts from the request and not
    // from the later call to the host.
    Advance(0.4);
    EXPECT_FALSE(videoMask);
    EXPECT_EQ(paid, 0);
}

TEST_F(RewardVideoFlowTest, EveryRequestIsTrackedAndTheNewestOwnsThePendingCallbacks)
{
    int first = 0, second = 0;
    flow.Request([&] { ++first; }, 1, nullptr, nullptr);
    Advance(0.5);
    flow.Request([&] { ++second; }, 2, nullptr, nullptr);
    // The clock now stands at 1.6 seconds, past the delays of both requests, due at 1.0 and 1.5.
    // The single completion pays the second request only.
    Advance(1.1);
    HostSays("WatchRewardVideoComplete");
    EXPECT_EQ(first + second, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(tracked.size(), 2u);
}

}  // namespace
