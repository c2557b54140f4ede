/*
 * Checks the path from the model's host interface through the installed hooks and SDKWrapper to a
 * recording host, and the path from GameLog to the engine log. Install connects both and Uninstall
 * puts the model's default host back, so the calls in between are the ones that reach the
 * recorder.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/ModelHooks.h"
#include "engine/core/World.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/RecordingHost.h"
#include "game/SDKWrapper.h"
#include "model/GameLog.h"
#include "model/ModelHost.h"
#include "model/Tracker.h"

namespace {

TEST(ModelHooks, TrackingReachesTheHostDebugTextsStayDiscardedBadInputIsLogged)
{
    apptest::LogCapture log;
    engine::RecordingHost host;
    engine::HostBridge bridge(host);
    host.SetResult("getVersionCode", std::int32_t{10203});
    engine::World world;
    SDKWrapper::SetActivity(&bridge);
    world.CreateGameObject("SDKWrapper")->AddComponent<SDKWrapper>();
    ModelHooks::Install();

    ModelHost::Current().TrackEvent("name", "content");
    ModelHost::Current().TrackLuckBalance(1.5f, 9);
    EXPECT_EQ(ModelHost::Current().GetVersionCode(), 10203);
    EXPECT_EQ(host.CountOf("trackEvent"), 1u);
    // The arguments change places on the way: the model passes (1.5, 9) and the host receives the
    // integer first.
    EXPECT_EQ(host.CallsTo("trackLuckBalance")[0].args, (engine::HostArgs{std::int32_t{9}, 1.5f}));

    EXPECT_FALSE(GameLog::IsEnabled());
    GameLog::Log("a debug text");
    GameLog::WriteError("a stored value that does not parse");
    EXPECT_FALSE(log.Contains("a debug text"));
    ASSERT_TRUE(log.Contains("a stored value that does not parse"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << "the model's reports of bad input are errors, not warnings";

    ModelHooks::Uninstall();
    // The bridge is a local of this test, so the static pointer to it is cleared before it goes
    // out of scope. With the hooks gone, the version code falls back to 0.
    SDKWrapper::SetActivity(nullptr);
    EXPECT_EQ(ModelHost::Current().GetVersionCode(), 0);
}

}  // namespace
