/*
 * Tests the wrapper between the game and the platform host in both directions. Calls on the
 * wrapper go through the bridge to a recording host, where their names and arguments are
 * inspected. Callbacks are queued on that host and reach the wrapper's handlers when the bridge
 * delivers them. The bridge is shared through a static pointer, which the fixture sets before
 * binding and clears after unbinding.
 */
#include <gtest/gtest.h>

#include "tests/app/AppTestSupport.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/RecordingHost.h"
#include "game/SDKWrapper.h"

namespace {

class SDKWrapperTest : public ::testing::Test {
protected:
    SDKWrapperTest() : bridge(host)
    {
        SDKWrapper::activity = &bridge;
        sdk.BindCallbacks(bridge);
    }
    ~SDKWrapperTest() override
    {
        sdk.UnbindCallbacks(bridge);
        SDKWrapper::activity = nullptr;
    }
    // Queues one callback and delivers it at once, so its effects can be checked on the next line.
    void Deliver(const std::string& name, const std::string& text = {})
    {
        host.Push(name, text);
        bridge.DeliverPending();
    }

    apptest::LogCapture log;
    engine::RecordingHost host;
    engine::HostBridge bridge;
    SDKWrapper sdk;
};

TEST_F(SDKWrapperTest, ReturnAppsFlyerStatusItems)
{
    struct Case {
        std::string msg;
        bool arrivedBefore;
        int statusAfter;
        bool arrivedAfter;
    };
    // Items are separated by commas and split at colons. The safe-channel item gives 1 for exactly
    // "true" and 0 for other text, so "TRUE" gives 0, and "true:x" still gives 1 because the third
    // part is ignored. When an item is repeated the last one wins. An item that is absent leaves
    // its field as it was.
    const Case cases[] = {
        {"isSafeChannel:true,isAppsFlyerReturn:true", false, 1, true},
        {"isSafeChannel:false", false, 0, false},
        {"isSafeChannel:false", true, 0, true},
        {"isSafeChannel:TRUE", false, 0, false},
        {"isSafeChannel:true:x", false, 1, false},
        {"foo,a,", false, -1, false},
        {"", false, -1, false},
        {"isSafeChannel:true,isSafeChannel:no", false, 0, false},
        {"isAppsFlyerReturn:false", true, -1, false},
        {"other:true", false, -1, false},
    };
    for (const auto& c : cases) {
        // A value no item produces, so a status left untouched can be told from one set to 0.
        sdk.AppsFlyerStatus = -1;
        sdk.isAppsFlyerReturn = c.arrivedBefore;
        Deliver("ReturnAppsFlyerStatus", c.msg);
        EXPECT_EQ(sdk.AppsFlyerStatus, c.statusAfter) << c.msg;
        EXPECT_EQ(sdk.isAppsFlyerReturn, c.arrivedAfter) << c.msg;
    }
}

TEST_F(SDKWrapperTest, OnAppsFlyerReturnStatusAsksForTheCampaignAndSurvivesABadNumber)
{
    host.SetResult("getCampaignName", std::string("Summer_FISH_promo"));
    // Tags are matched without regard to case and in list order: "fish" wins although "Summer"
    // comes first in the campaign name. The empty tag has to be skipped, since an empty string is
    // found in any text.
    sdk.TendencyTags = {"", "fish", "summer"};
    Deliver("OnAppsFlyerReturnStatus", "1");
    EXPECT_TRUE(sdk.isAppsFlyerReturn);
    EXPECT_EQ(sdk.AppsFlyerStatus, 1);
    EXPECT_EQ(sdk.GameTendency, "fish");
    EXPECT_EQ(host.CountOf("getCampaignName"), 1u);

    // None of these is accepted as a 32-bit integer: 99999999999 is too large, and even a leading
    // space is refused. The status stays at 1, but the return is still noted.
    for (const std::string bad : {"x", "", "1.5", "99999999999", " 2"}) {
        sdk.isAppsFlyerReturn = false;
        Deliver("OnAppsFlyerReturnStatus", bad);
        EXPECT_TRUE(sdk.isAppsFlyerReturn) << bad;
        EXPECT_EQ(sdk.AppsFlyerStatus, 1) << bad;
    }
    EXPECT_GE(log.Failures(), 5);
}

TEST_F(SDKWrapperTest, TestFlags)
{
    struct Case {
        std::string head;
        std::optional<std::string> text;
        std::string flag;
        bool open;
    };
    // The text must carry the head, when there is one, and also the flag, both with exact case. An
    // empty head sets no condition, and a host that returns nothing leaves the flag closed.
    const Case cases[] = {
        {"T", std::string("T dollar"), "dollar", true},
        {"T", std::string("dollar"), "dollar", false},
        {"", std::string("online_config"), "online_config", true},
        {"", std::nullopt, "dollar", false},
        {"", std::string("DOLLAR"), "dollar", false},
        {"", std::string("dollar,online_config"), "online_config", true},
    };
    for (const auto& c : cases) {
        sdk.TestFlagHead = c.head;
        if (c.text)
            host.SetResult("getTestFlag", *c.text);
        else
            host.SetResult("getTestFlag", std::monostate{});
        EXPECT_EQ(sdk.IsTestFlagOpen(c.flag), c.open) << c.head << "/" << c.text.value_or("<none>");
    }
}

TEST_F(SDKWrapperTest, HostCallArgumentShapes)
{
    sdk.TrackLuckBalance(12.5f, 40);
    sdk.HapticLight();
    sdk.ShowBanner(true);
    sdk.ShowRewardBasedVideo(nullptr, 7, nullptr, nullptr);
    sdk.RefreshBanner(true);
    sdk.StopBannerAndInterstitial(false, 3);
    sdk.TrackEvent("name", "content");
    // Neither this call nor the one after it reaches the host: nine wrapper calls leave seven
    // records, because haptics are dropped once vibration is off.
    sdk.VibrationOn(false);
    sdk.HapticHeavy();

    using engine::HostArgs;
    const auto& calls = host.Calls();
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].method, "trackLuckBalance");
    // The host takes the two values in the opposite order to the wrapper. The types count as well
    // as the values, since the arguments are compared as variants.
    EXPECT_EQ(calls[0].args, (HostArgs{std::int32_t{40}, 12.5f}));
    EXPECT_EQ(calls[1].method, "vibration");
    EXPECT_EQ(calls[1].args, (HostArgs{std::vector<std::int64_t>{0, 150}, std::int32_t{-1}}));
    EXPECT_EQ(calls[2].args, (HostArgs{true}));
    EXPECT_EQ(calls[3].method, "showRewardBasedVideo");
    EXPECT_EQ(calls[3].args, (HostArgs{std::int32_t{7}}));
    EXPECT_EQ(calls[4].method, "refreshBanner");
    // The wrapper's own argument is not passed on.
    EXPECT_TRUE(calls[4].args.empty());
    EXPECT_EQ(calls[5].args, (HostArgs{false, std::int32_t{3}}));
    EXPECT_EQ(calls[6].args, (HostArgs{std::string("name"), std::string("content")}));
}

TEST_F(SDKWrapperTest, PendingVideoCallbacksRunOnce)
{
    int done = 0, failed = 0, shown = 0;
    sdk.ShowRewardBasedVideo([&] { ++done; }, 1, [&] { ++failed; }, [&] { ++shown; });
    Deliver("RewardVideoWillShow");
    Deliver("WatchRewardVideoComplete");
    Deliver("WatchRewardVideoComplete");
    // The callback for showing is used up too, so this second notice changes nothing.
    Deliver("RewardVideoWillShow");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(failed, 0);
}

TEST_F(SDKWrapperTest, LoadingWindowGuardDropsTheVideoAndTakesTheMaskDown)
{
    int shownMask = 0, hiddenMask = 0, paid = 0;
    sdk.showRewardVideoLoadingHandler = [&] { ++shownMask; };
    sdk.hideRewardVideoLoadingHandler = [&] { ++hiddenMask; };
    sdk.ShowRewardBasedVideo([&] { ++paid; }, 2, nullptr, nullptr);
    Deliver("ShowLoadingRewardVideoWindow");
    EXPECT_EQ(shownMask, 1);
    // Adds up to about 7 seconds, still inside the guard time.
    for (int i = 0; i < 7 * 60; ++i) sdk.UpdateGuard(1.0f / 60);
    EXPECT_EQ(host.CountOf("hideLoadingRewardVideoWindow"), 0u);
    // Goes on to about 8.02 seconds; the extra frame past 8 makes up for rounding in the summed
    // frame times.
    for (int i = 0; i < 61; ++i) sdk.UpdateGuard(1.0f / 60);
    EXPECT_EQ(host.CountOf("hideLoadingRewardVideoWindow"), 1u);
    EXPECT_EQ(hiddenMask, 1) << "the mask comes down even when the host never answers";
    // The guard has dropped the pending callbacks, so a late completion pays nothing.
    Deliver("WatchRewardVideoComplete");
    EXPECT_EQ(paid, 0);
    // Ten more seconds without a second hide call: the guard fires once for each loading window.
    for (int i = 0; i < 600; ++i) sdk.UpdateGuard(1.0f / 60);
    EXPECT_EQ(host.CountOf("hideLoadingRewardVideoWindow"), 1u);
}

TEST_F(SDKWrapperTest, HideBeforeTheGuardCancelsNothing)
{
    int paid = 0;
    sdk.ShowRewardBasedVideo([&] { ++paid; }, 2, nullptr, nullptr);
    Deliver("ShowLoadingRewardVideoWindow");
    sdk.UpdateGuard(3.0f);
    Deliver("HideLoadingRewardVideoWindow");
    // The total would be 13 seconds, well past the guard time, so this shows that hiding the
    // window stopped the guard. The pending reward is kept and paid below.
    sdk.UpdateGuard(10.0f);
    EXPECT_EQ(host.CountOf("hideLoadingRewardVideoWindow"), 0u);
    Deliver("WatchRewardVideoComplete");
    EXPECT_EQ(paid, 1);
}

TEST_F(SDKWrapperTest, LuckDrawAndMalformedCallbacks)
{
    std::vector<std::string> rewards;
    // The handler is static and refers to a local vector, so it has to be cleared before the test
    // ends.
    SDKWrapper::luckDrawRewardHandler = [&](const std::string& m) { rewards.push_back(m); };
    Deliver("LuckDrawGetReward", "coins:100");
    Deliver("CloseLuckDraw");
    // Three bad callbacks are queued together: an unknown name, a name with characters that are
    // not allowed, and a known name with unusable text. Each must be logged and skipped without
    // stopping the delivery.
    host.Push("NoSuchCallback", "x");
    host.Push("bad name!", "x");
    // The bytes FF and FE occur in no valid UTF-8 text.
    host.Push("LuckDrawGetReward", std::string("\xff\xfe", 2));
    EXPECT_NO_THROW(bridge.DeliverPending());
    EXPECT_TRUE(log.Contains("no handler for \"NoSuchCallback\"")) << "an unknown callback is logged";
    EXPECT_TRUE(log.Contains("malformed name \"bad name!\"")) << "a malformed name is logged";
    EXPECT_TRUE(log.Contains("\"LuckDrawGetReward\" ignored: its text is not valid UTF-8"));
    EXPECT_EQ(rewards, (std::vector<std::string>{"coins:100"})) << "a malformed callback reaches no handler";
    EXPECT_TRUE(log.Contains("LuckDrawGetReward: coins:100"));
    SDKWrapper::luckDrawRewardHandler = nullptr;
}

}  // namespace
