/*
 * Starts the game on the shipped configuration in a small world and shows that the mask over a
 * loading reward video always goes away. A message pushed into the recording host travels through
 * the bridge to the mask, and time moves only when a test calls Run. The host records what the
 * game calls but sends no answer unless a test pushes one, so the hiding seen here comes from
 * elapsed time alone. The fixture clears shared static state before and after each test.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/GameComponents.h"
#include "app/GameMgr.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/RecordingHost.h"
#include "framework/EventCenter.h"
#include "framework/ResourceManager.h"
#include "framework/UIManager.h"
#include "game/SDKWrapper.h"
#include "model/FishRunner.h"
#include "screens/MaskUI.h"

namespace {

using apptest::ShippedConfig;

std::shared_ptr<engine::ObjectTemplate> Screen(const std::string& name)
{
    const std::string text = R"({"name": ")" + name + R"(", "transform": {"type": "RectTransform"},
        "components": [{"type": "Canvas"}, {"type": "CanvasGroup"}, {"type": ")" +
        name + R"("}]})";
    return engine::ObjectTemplate::ParseText(text, "test:" + name);
}

// The game started with a screen manager whose screens come from small templates, a host that can be silent.
class VideoMaskTest : public ::testing::Test {
protected:
    // The order counts: components are registered before any template names them, and the manager
    // has its layers and template source before StartGame.
    VideoMaskTest() : bridge(host)
    {
        RegisterAllComponents();
        framework::UIManager::ResetState();
        framework::EventCenter::Instance().Reset();
        SDKWrapper::SetActivity(&bridge);
        world.CreateGameObject("SDKWrapper")->AddComponent<SDKWrapper>();
        world.CreateGameObject("ResourceManager")->AddComponent<framework::ResourceManager>();
        auto* uiRoot = world.CreateGameObject("UIRoot");
        for (const char* layer : {"Full", "Popup", "Tips"})
            world.CreateGameObject(layer, uiRoot)->AddComponent<framework::Layer>();
        ui = uiRoot->AddComponent<framework::UIManager>();
        ui->OnLoadUIAsyncEvent.Add([](const std::string& name) {
            return engine::Task<framework::UIManager::Template>::FromResult(Screen(name));
        });
        mgr = GameMgr::Instance();
        mgr->Runner = &FishRunner::CreateFromJson(ShippedConfig());
        mgr->StartGame();
    }
    ~VideoMaskTest() override
    {
        // The world is cleared while the activity is still set, so components that go away can
        // still reach the bridge.
        world.Clear();
        SDKWrapper::SetActivity(nullptr);
        FishRunner::DestroyInstance();
        framework::UIManager::ResetState();
        framework::EventCenter::Instance().Reset();
    }
    void Run(float seconds)
    {
        // Steps of 0.1 s, bridge first, so pushed messages precede the world step; Run(0.2f) makes
        // two steps.
        for (float t = 0; t < seconds; t += 0.1f) {
            bridge.Update(0.1);
            world.Step(0.1f);
        }
    }

    apptest::PrefsFixture prefs;
    apptest::LogCapture log;
    engine::RecordingHost host;
    engine::HostBridge bridge;
    engine::World world;
    framework::UIManager* ui = nullptr;
    GameMgr* mgr = nullptr;
};

TEST_F(VideoMaskTest, TheLoadingMaskComesDownEvenUnderAnotherScreenAndWithASilentHost)
{
    ASSERT_TRUE(mgr->IsGameStarted());
    ASSERT_NE(ui->GetUI("MainUI"), nullptr);
    host.Push("ShowLoadingRewardVideoWindow");
    Run(0.2f);
    MaskUI* mask = MaskUI::Shown();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->GetGameObject()->ActiveInHierarchy());
    host.Push("ShowLoadingRewardVideoWindow");  // shown twice: still one mask
    ui->Open("ThankUI");  // a screen opened meanwhile
    Run(0.2f);
    ASSERT_TRUE(ui->IsUIActive("ThankUI"));
    Run(8.2f);  // the host never answers
    EXPECT_EQ(host.CountOf("hideLoadingRewardVideoWindow"), 1u);
    EXPECT_EQ(MaskUI::Shown(), nullptr);
    // The pointer is still read after Shown() returns null, so closing must deactivate the mask,
    // not destroy it.
    EXPECT_FALSE(mask->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(ui->IsUIActive("ThankUI"));
}

}  // namespace
