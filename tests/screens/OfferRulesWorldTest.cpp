// The rules of the main screen's offers, observed through the running game: when they show, when they go and
// what waits for what.
#include <gtest/gtest.h>

#include "MainScreenWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/OpenArgs.h"
#include "model/Buff.h"
#include "model/UserData.h"

using screenstest::MainScreenWorld;

namespace {

void PastTheTutorial()
{
    PlayerPrefs::SetString("money", "1000000000");
    // User level 3: the buff items and the earning offer are shown from level 2 on.
    PlayerPrefs::SetString("l2", "money");
    PlayerPrefs::SetString("l3", "money");
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    for (int step = 1; step <= 4; ++step) PlayerPrefs::SetInt("has_show_guide_" + std::to_string(step), 1);
    PlayerPrefs::SetInt("FishKingFirstShow", 1);
}

}  // namespace

// The big earning-boost offer slides in once the boost has at most 300 whole seconds left, and a boost taken that
// leaves more than 300 s on its timer sends it away.
TEST(EarningOfferWorld, SlidesInAtThreeHundredSecondsLeftAndAwayWhenTakenWithMore)
{
    MainScreenWorld w(PastTheTutorial);
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    w.Run(2);
    PriceAdditionBuff& boost = *w.Runner().buffs->priceAddition;
    ASSERT_TRUE(main->EarnIsShow);
    ASSERT_FLOAT_EQ(main->EarningUpBigRTF->AnchoredPosition().x, 0);

    // Taken with 301 s left, the offer is sent away and, with 300 whole seconds left a frame later, called back at
    // once: its button stays disabled through the new slide. With 400 s left it stays away.
    struct Case {
        double left;
        bool sent;
        bool staysAway;
    } cases[] = {{300, false, false}, {301, true, false}, {400, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " s left");
        boost.actTime = c.left;  // a boost taken while none runs lasts its act time
        ASSERT_TRUE(main->EarningUpBigBtn->IsInteractable());
        main->EarningUpBigBtn->Press();
        ASSERT_TRUE(w.RunUntil([&] { return boost.IsActive(); }, 10));
        EXPECT_EQ(main->EarningUpBigBtn->IsInteractable(), !c.sent);
        w.Run(1.2);
        EXPECT_EQ(main->EarnIsShow, !c.staysAway);
        EXPECT_FLOAT_EQ(main->EarningUpBigRTF->AnchoredPosition().x, c.staysAway ? -400 : 0);
        EXPECT_FLOAT_EQ(main->EarningUpLittleRTF->AnchoredPosition().x, 0);
        if (c.staysAway) break;
        // Run the boost out before the next take.
        boost.timer.countDown = 0;
        ASSERT_TRUE(w.RunUntil([&] { return !boost.IsActive(); }, 2));
        w.Run(1.2);
    }

    // Sent away, it comes back only when the countdown is down to 300 whole seconds.
    boost.timer.countDown = 301.9;
    w.Run(0.5);
    EXPECT_FALSE(main->EarnIsShow);
    EXPECT_FLOAT_EQ(main->EarningUpBigRTF->AnchoredPosition().x, -400);
    w.Run(0.5);
    EXPECT_TRUE(main->EarnIsShow);
    w.Run(1.1);
    EXPECT_FLOAT_EQ(main->EarningUpBigRTF->AnchoredPosition().x, 0);
    EXPECT_TRUE(main->EarningUpBigBtn->IsInteractable());
}

// A slot-machine request while the level-up screen is up is not carried out, and makes the next one wait 2 s.
TEST(SlotMachineRequestWorld, WaitsTwoSecondsBehindTheLevelUpScreen)
{
    MainScreenWorld w(PastTheTutorial, screenstest::UserHost(true));
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(w.Runner().IsSpecialUser());
    w.Run(1);
    w.Screens().Open("UserLevelUpUI", UserLevelUpArgs(10, 0, 0));
    w.Run(0.2);
    ASSERT_TRUE(w.Screens().IsUIActive("UserLevelUpUI"));
    main->OpenSlotMachineAnim();
    w.Run(3);
    EXPECT_FALSE(w.Screens().IsUIActive("SlotMachineUI"));
    EXPECT_FALSE(main->slotMachinIsOpen);

    w.Screens().Hide("UserLevelUpUI");
    w.Run(0.5);
    ASSERT_FALSE(w.Screens().IsUIActive("UserLevelUpUI"));
    main->OpenSlotMachineAnim();
    EXPECT_TRUE(main->slotMachinIsOpen);
    w.Run(1.8);
    EXPECT_FALSE(w.Screens().IsUIActive("SlotMachineUI"));
    w.Run(0.4);
    EXPECT_TRUE(w.Screens().IsUIActive("SlotMachineUI"));
}
