// The fish-king item's first-show guide in the running game: when it starts, how long it runs, what a tap on the
// item does during it, and that it never runs again.
#include <gtest/gtest.h>

#include "MainScreenWorld.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "model/Buff.h"
#include "model/UserData.h"

using screenstest::MainScreenWorld;
using screenstest::VideoRequests;

namespace {

MainScreenWorld::Prepare PastTheTutorial(bool shownBefore)
{
    return [shownBefore] {
        PlayerPrefs::SetString("money", "1000");
        PlayerPrefs::SetString("l2", "money");
        for (int step = 1; step <= 4; ++step) PlayerPrefs::SetInt("has_show_guide_" + std::to_string(step), 1);
        if (shownBefore) PlayerPrefs::SetInt("FishKingFirstShow", 1);
    };
}

}  // namespace

// A normal user's guide: armed when the screen first refreshes, the item slides in 2 s later, the finger shows for
// 15 s while the fill drains, then the item slides away and the guide is stored as shown.
TEST(FishKingGuideWorld, RunsFifteenSecondsOnceThenNeverAgain)
{
    MainScreenWorld w(PastTheTutorial(false));
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    for (int i = 0; i < 120 && !main->InFishGuide_white; ++i) w.Frame();
    ASSERT_TRUE(main->InFishGuide_white);
    EXPECT_FLOAT_EQ(main->progressImgFishKing->FillAmount(), 1);
    w.Run(2.9);  // 2 s of waiting and the 1 s slide
    EXPECT_FALSE(main->FingerGuide->ActiveSelf());
    w.Run(0.2);
    ASSERT_TRUE(main->FingerGuide->ActiveSelf());
    EXPECT_FLOAT_EQ(main->FishKingTransform->AnchoredPosition().x, 0);
    EXPECT_TRUE(main->ItemFishKingBtn->IsInteractable());
    w.Run(7.4);
    EXPECT_NEAR(main->progressImgFishKing->FillAmount(), 0.5, 0.02);
    w.Run(7.2);
    EXPECT_EQ(PlayerPrefs::GetInt("FishKingFirstShow"), 0);
    EXPECT_TRUE(main->FingerGuide->ActiveSelf());
    w.Run(0.4);
    EXPECT_FALSE(main->FingerGuide->ActiveSelf());
    EXPECT_FALSE(main->ItemFishKingBtn->IsInteractable());
    EXPECT_EQ(PlayerPrefs::GetInt("FishKingFirstShow"), 1);
    w.Run(1.1);
    EXPECT_FLOAT_EQ(main->FishKingTransform->AnchoredPosition().x, 400);
    EXPECT_FALSE(main->InFishGuide_white);
    w.Run(5);
    EXPECT_FALSE(main->InFishGuide_white) << "the guide does not start again";
    EXPECT_FALSE(main->FingerGuide->ActiveSelf());
}

// A tap on the item during the guide ends it and makes the fishers super at once, with no advert.
TEST(FishKingGuideWorld, ATapDuringTheGuideUsesTheBuffWithoutAVideo)
{
    MainScreenWorld w(PastTheTutorial(false));
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    w.Run(4.5);
    ASSERT_TRUE(main->FingerGuide->ActiveSelf());
    ASSERT_TRUE(main->ItemFishKingBtn->IsInteractable());
    main->ItemFishKingBtn->Press();
    w.Run(0.1);
    EXPECT_TRUE(w.Runner().buffs->superMan->IsActive());
    EXPECT_EQ(VideoRequests(w), 0);
    EXPECT_FALSE(main->FingerGuide->ActiveSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("FishKingFirstShow"), 1);
}

// Once shown, a later start arms nothing.
TEST(FishKingGuideWorld, AShownGuideNeverStarts)
{
    MainScreenWorld w(PastTheTutorial(true));
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    w.Run(5);
    EXPECT_FALSE(main->InFishGuide_white);
    EXPECT_FALSE(main->FingerGuide->ActiveSelf());
}
