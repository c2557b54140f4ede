/*
 * Tests the bridge in both directions against a RecordingHost, which stores the calls it gets and
 * lets a test push callbacks and focus changes. Calls reach the host at once and return typed
 * results, but are accepted on the main thread alone. What the host pushes is queued from
 * whichever thread it comes, and reaches the handlers through DeliverPending, Update or the step
 * of an attached world. Bad entries are logged and do not stop the ones behind them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <thread>

#include "engine/core/MainThread.h"
#include "engine/core/World.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/RecordingHost.h"
#include "tests/support/LogCapture.h"

using engine::HostArgs;
using engine::HostBridge;
using engine::HostValue;
using engine::LogType;
using engine::RecordingHost;
using pondtest::LogCapture;

namespace {

struct HostBridgeTest : testing::Test {
    RecordingHost host;
    // Built from a reference to the host, so the host must stay declared above it.
    HostBridge bridge{host};
    std::vector<std::string> delivered;

    void SetUp() override { engine::MainThread::BindToCurrentThread(); }
    // Stores name and text as one entry, so a single list shows the order across different
    // callbacks.
    void Listen(const std::string& name)
    {
        bridge.SetCallback(name, [this, name](const std::string& text) { delivered.push_back(name + ":" + text); });
    }
};

}  // namespace

TEST_F(HostBridgeTest, CallsPassTypedArgumentsInOrderAndGiveTypedResults)
{
    host.SetResult("getTestFlag", std::string("dollar"));
    host.SetResult("getVersionCode", std::int32_t{100});

    bridge.Call("trackLuckBalance", {std::int32_t{40}, 12.5f});
    bridge.Call("vibration", {std::vector<std::int64_t>{0, 150}, std::int32_t{-1}});
    bridge.Call("showMaxBannerAd", {true});
    bridge.Call("trackEvent", {"request-video", "{}"});
    EXPECT_EQ(bridge.CallString("getTestFlag"), std::optional<std::string>("dollar"));
    EXPECT_EQ(bridge.CallInt("getVersionCode"), std::optional<std::int32_t>(100));
    EXPECT_EQ(bridge.CallString("getVersionTag"), std::nullopt);  // no result: an absent text

    const auto balance = host.CallsTo("trackLuckBalance");
    ASSERT_EQ(balance.size(), 1u);
    EXPECT_EQ(balance[0].args, (HostArgs{std::int32_t{40}, 12.5f}));
    EXPECT_EQ(host.CallsTo("vibration")[0].args, (HostArgs{std::vector<std::int64_t>{0, 150}, std::int32_t{-1}}));
    EXPECT_EQ(host.CallsTo("showMaxBannerAd")[0].args, (HostArgs{true}));
    // The string literals must have been stored as texts. A const char* also converts to bool, and
    // an argument stored that way would fail this comparison.
    EXPECT_EQ(host.CallsTo("trackEvent")[0].args, (HostArgs{std::string("request-video"), std::string("{}")}));

    LogCapture log;
    EXPECT_EQ(bridge.CallInt("getTestFlag"), std::nullopt);  // a text where a number was expected
    EXPECT_TRUE(log.Has(LogType::Error, "not an integer")) << log.All();
}

TEST_F(HostBridgeTest, CallbacksFromAnyThreadWaitForDeliveryAndArriveInOrder)
{
    Listen("A");
    Listen("B");
    std::vector<std::thread> threads;
    // Threads 1 and 3 push to "A", 0 and 2 to "B", 50 entries each, which makes 200.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < 50; ++i) host.Push(t % 2 ? "A" : "B", std::to_string(t) + "-" + std::to_string(i));
        });
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(delivered.empty());  // nothing runs before the frame delivers
    EXPECT_EQ(bridge.PendingCount(), 200u);

    // Update does two things: it delivers what is queued and moves the host's clock forward by the
    // given time, which is checked at the end.
    bridge.Update(0.016);
    ASSERT_EQ(delivered.size(), 200u);
    // How the threads interleave is not fixed, so each one's entries are picked out by prefix,
    // such as "A:1-", and must count up without gaps to 50.
    for (int t = 0; t < 4; ++t) {  // each thread's callbacks keep their order
        int next = 0;
        for (const auto& entry : delivered) {
            const std::string prefix = std::string(t % 2 ? "A" : "B") + ":" + std::to_string(t) + "-";
            if (entry.rfind(prefix, 0) == 0) {
                EXPECT_EQ(entry, prefix + std::to_string(next++));
            }
        }
        EXPECT_EQ(next, 50);
    }
    EXPECT_DOUBLE_EQ(host.AdvancedSeconds(), 0.016);
}

TEST_F(HostBridgeTest, UnknownMalformedAndThrowingCallbacksAreLoggedAndTheRestStillArrive)
{
    Listen("WatchRewardVideoComplete");
    bridge.SetCallback("Throws", [](const std::string&) { throw std::runtime_error("handler broke"); });
    host.Push("NoSuchCallback", "x");
    // An empty name, one with a space and punctuation, and one starting with a digit are each
    // refused as a name, before the question of a handler matters.
    host.Push("", "empty name");
    host.Push("bad name!", "x");
    host.Push("1Digit", "x");
    // This name has a handler, so the invalid text alone is why the entry is dropped.
    host.Push("WatchRewardVideoComplete", std::string("\xff\xfe", 2));  // not UTF-8
    host.Push("Throws", "x");
    host.Push("WatchRewardVideoComplete", "ok");
    LogCapture log;
    // Seven entries are queued and one counts as delivered: five are dropped with a warning each,
    // and the one whose handler throws is logged as an exception and not counted.
    EXPECT_EQ(bridge.DeliverPending(), 1u);
    EXPECT_EQ(delivered, (std::vector<std::string>{"WatchRewardVideoComplete:ok"}));
    EXPECT_TRUE(log.Has(LogType::Warning, "no handler for \"NoSuchCallback\"")) << log.All();
    EXPECT_EQ(log.Count(LogType::Warning), 5) << log.All();
    EXPECT_TRUE(log.Has(LogType::Exception, "handler broke")) << log.All();
}

TEST_F(HostBridgeTest, HandlersMayChangeHandlersAndPostMoreForTheNextDelivery)
{
    int runs = 0;
    bridge.SetCallback("Once", [&](const std::string&) {
        ++runs;
        // The handler removes itself while it is running and goes on to use its captures, so the
        // bridge must keep the function alive until it returns.
        bridge.RemoveCallback("Once");
        host.Push("Once", "again");  // queued for the next frame
    });
    host.Push("Once");
    LogCapture log;
    // A delivery must not pick up what its own handlers push. Otherwise a handler that posts to
    // itself could keep one frame going without end.
    bridge.DeliverPending();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(bridge.PendingCount(), 1u);
    // The second entry finds its handler gone, so it ends in a warning and the run count stays at
    // 1.
    bridge.DeliverPending();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log.Has(LogType::Warning, "no handler for \"Once\""));
}

TEST_F(HostBridgeTest, FocusChangesAreDeliveredInOrderWithCallbacks)
{
    std::vector<std::string> order;
    bridge.SetFocusHandler([&](bool gained) { order.push_back(gained ? "focus+" : "focus-"); });
    bridge.SetCallback("RewardVideoWillShow", [&](const std::string&) { order.push_back("show"); });
    host.PushFocus(false);
    host.Push("RewardVideoWillShow");
    host.PushFocus(true);
    host.Push("WatchRewardVideoComplete");  // no handler: logged
    LogCapture log;
    // A focus change ends a delivery, so focus that takes effect next frame stays in order with callbacks.
    EXPECT_EQ(bridge.DeliverPending(), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"focus-"}));
    // Three entries are still waiting, so this one joins the queue behind them.
    host.Push("RewardVideoWillShow", "later");
    // Delivers "show" and "focus+", then stops again at the focus change. The entry without a
    // handler and the later "show" remain for the third delivery.
    EXPECT_EQ(bridge.DeliverPending(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"focus-", "show", "focus+"}));
    bridge.DeliverPending();
    EXPECT_EQ(order, (std::vector<std::string>{"focus-", "show", "focus+", "show"}));
}

namespace {
// Records the world's focus changes and the bridge's callbacks in one list.
struct FocusRecorder : engine::Component {
    // Not owned. It must be set before the first focus change reaches the component, as the
    // handler uses it without a check.
    std::vector<std::string>* events = nullptr;
    void OnApplicationFocus(bool hasFocus) override { events->push_back(hasFocus ? "focus+" : "focus-"); }
};
}  // namespace

TEST_F(HostBridgeTest, AttachedToAWorldItDeliversInTheInputPhaseInOrder)
{
    engine::World world;
    std::vector<std::string> events;
    world.CreateGameObject("recorder")->AddComponent<FocusRecorder>()->events = &events;
    bridge.SetCallback("RewardVideoWillShow", [&](const std::string&) { events.push_back("show"); });
    bridge.SetCallback("WatchRewardVideoComplete", [&](const std::string&) { events.push_back("complete"); });
    bridge.AttachTo(world);

    host.PushFocus(false);
    host.Push("RewardVideoWillShow");
    host.PushFocus(true);
    host.Push("WatchRewardVideoComplete");
    EXPECT_TRUE(events.empty());
    // Each focus change ends its frame's delivery, so these entries need several frames: the first
    // ends at "focus-", the second at "focus+", and "complete" follows after that.
    for (int frame = 0; frame < 4; ++frame) world.Step(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"focus-", "show", "focus+", "complete"}));
    // Four steps of 0.02 s. The step is a float and not exactly 0.02, hence the tolerance.
    EXPECT_NEAR(host.AdvancedSeconds(), 0.08, 1e-6);  // the host runs on the frame's unscaled time

    bridge.Detach();
    host.Push("RewardVideoWillShow");
    // Once detached, a step of the world leaves the queue alone; the entry is kept, not dropped.
    world.Step(0.02f);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(bridge.PendingCount(), 1u);
}

TEST_F(HostBridgeTest, CallsFromAnotherThreadAreRefused)
{
    LogCapture log;
    std::thread([this] {
        // A refused call returns the empty value, which a caller cannot tell from a method without
        // a result except by the logged error.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(bridge.Call("trackEvent", {"a", "b"})));
    }).join();
    EXPECT_EQ(host.CountOf("trackEvent"), 0u);
    EXPECT_TRUE(log.Has(LogType::Error, "main thread")) << log.All();
}

TEST(HostValueTest, DescribesAndConvertsEveryType)
{
    // Descriptions write booleans with a capital letter, unlike JSON's true and false.
    EXPECT_EQ(engine::DescribeHostValue(true), "True");
    EXPECT_EQ(engine::DescribeHostValue(false), "False");
    EXPECT_EQ(engine::DescribeHostValue(std::int32_t{-7}), "-7");
    EXPECT_EQ(engine::DescribeHostValue(12.5f), "12.5");
    EXPECT_EQ(engine::DescribeHostValue(std::vector<std::int64_t>{0, 150}), "[0, 150]");
    // A default HostValue holds nothing and becomes JSON null.
    EXPECT_EQ(engine::HostValueToJson(HostValue{}).dump(), "null");
    EXPECT_EQ(engine::HostValueToJson(std::vector<std::int64_t>{0, 1000}).dump(), "[0,1000]");
    EXPECT_EQ(engine::HostValueToJson(std::string("x")).dump(), "\"x\"");
}
