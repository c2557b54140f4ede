// When the tutorial's fish-low step opens in the running game: never under the player's finger while the camera
// is being dragged, once the drag ends.
#include <gtest/gtest.h>

#include "app/GameMgr.h"
#include "engine/core/Input.h"
#include "framework/EventCenter.h"
#include "game/GameEvents.h"
#include "game/PlayerPrefs.h"
#include "scene/Farm.h"
#include "screens/GuideUI.h"
#include "tests/screens/GameWorld.h"

using screentest::GameWorld;

TEST(GuideTimingWorld, AFishLowDuringADragOpensTheWaterStepWhenTheDragEnds)
{
    // The undragged pass is the control: the same event and the same second of running do open the
    // guide there, so its absence in the dragged pass comes from the finger and not from too short
    // a wait.
    for (bool drag : {true, false}) {
        SCOPED_TRACE(drag ? "dragging" : "not dragging");
        // Declared before the world, so it is destroyed after it and outlives everything in the
        // pass.
        apptest::PrefsFixture prefs;
        PlayerPrefs::SetInt("WelcomeGuide", 1);
        PlayerPrefs::SetInt("has_show_guide_1", 1);
        GameWorld w(prefs);
        ASSERT_TRUE(w.Started());
        w.Run(1.5f);
        ASSERT_EQ(w.Screens().Count(), 1);
        Farm* farm = GameMgr::Instance()->currentFarm();
        ASSERT_NE(farm, nullptr);

        engine::InputRouter& input = w.world.Input();
        if (drag) {
            input.PointerDown(0, {540, 700});
            // One move of 20 pixels per frame takes the pointer from x 540 to 340, the point where
            // it is lifted later, so the release adds no movement of its own.
            for (int i = 1; i <= 10; ++i) {
                input.PointerMove(0, {540.0f - 20.0f * static_cast<float>(i), 700});
                w.Frame();
            }
        }
        framework::EventCenter::Instance().TriggerEvent(std::make_shared<FarmFishLowEvent>(farm, farm));
        w.Run(1.0f);
        EXPECT_EQ(w.Screens().IsUIActive("GuideUI"), !drag) << "the step waits for the finger";
        // Without a drag the guide is already open and no pointer is down to lift.
        if (!drag) continue;
        input.PointerUp(0, {340, 700});
        w.Run(0.5f);
        ASSERT_TRUE(w.Screens().IsUIActive("GuideUI"));
        auto* guide = dynamic_cast<GuideUI*>(w.Screens().GetUI("GuideUI"));
        ASSERT_NE(guide, nullptr);
        EXPECT_TRUE(guide->guideUI2->ActiveSelf()) << "the water step";
    }
}
