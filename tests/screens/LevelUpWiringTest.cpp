// The level-up screen's buttons reach the main screen: the slot machine at level 4, the gift-card guide at
// level 5, the missed-dollar notice when dollars are given up, the dollar effect when they are collected.
#include <gtest/gtest.h>

#include "MainScreenWorld.h"
#include "engine/anim/FrameAnimation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "model/UserData.h"
#include "screens/UserLevelUpUI.h"

using screenstest::MainScreenWorld;

namespace {

void SpecialRichPlayer()
{
    PlayerPrefs::SetString("money", "1000000000");
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    for (int step = 1; step <= 4; ++step) PlayerPrefs::SetInt("has_show_guide_" + std::to_string(step), 1);
    // Past the fish-king guide, so no guide holds the main screen meanwhile.
    PlayerPrefs::SetInt("FishKingFirstShow", 1);
}

engine::DesktopHostSettings SpecialHost()
{
    engine::DesktopHostSettings host;
    host.testFlags = {"dollar"};
    return host;
}

// Raises the user to `level` - 1, then levels up once more through the main screen's button: the level-up
// screen opens with the award of `level`.
UserLevelUpUI* LevelUpTo(MainScreenWorld& w, int level)
{
    UserData& user = *w.Runner().userData;
    while (user.UserLevel() < level - 1) {
        user.AddExp(1e15);
        if (!user.UpgradeLevel()) return nullptr;
    }
    user.AddExp(1e15);
    w.Frame();
    MainUI* main = w.Main();
    if (!main || !main->upBtn->IsInteractable()) return nullptr;
    main->upBtn->Press();
    w.Run(0.2);
    if (!w.Screens().IsUIActive("UserLevelUpUI") || user.UserLevel() != level) return nullptr;
    return dynamic_cast<UserLevelUpUI*>(w.Screens().GetUI("UserLevelUpUI"));
}

}  // namespace

TEST(LevelUpWiring, CollectingAtLevelFourGivesAFreeSpinAndOpensTheSlotMachine)
{
    MainScreenWorld w(SpecialRichPlayer, SpecialHost());
    ASSERT_NE(w.Main(), nullptr);
    w.Run(1);
    ASSERT_TRUE(w.Runner().IsSpecialUser());
    w.Runner().userData->Ticket(0);
    UserLevelUpUI* screen = LevelUpTo(w, 4);
    ASSERT_NE(screen, nullptr);
    screen->closeBtn->Press();
    w.Run(1.8);
    EXPECT_FALSE(w.Screens().IsUIActive("SlotMachineUI")) << "the intro waits 2 s";
    w.Run(0.5);
    EXPECT_EQ(w.Runner().userData->Ticket(), 1);
    EXPECT_TRUE(w.Screens().IsUIActive("SlotMachineUI"));
    EXPECT_TRUE(w.Main()->slotMachinIsOpen);
}

TEST(LevelUpWiring, GiftCardGuideMissedDollarsAndTheDollarEffect)
{
    MainScreenWorld w(SpecialRichPlayer, SpecialHost());
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    w.Run(1);
    ASSERT_TRUE(w.Runner().IsSpecialUser());

    // Level 5: the gift-card guide 1.5 s after collecting.
    UserLevelUpUI* screen = LevelUpTo(w, 5);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(main->GiftCardGuideGo->ActiveSelf());
    screen->closeBtn->Press();
    w.Run(1.3);
    EXPECT_FALSE(main->GiftCardGuideGo->ActiveSelf());
    w.Run(0.4);
    EXPECT_TRUE(main->GiftCardGuideGo->ActiveSelf());
    main->GiftCardButton->Press();  // the guide goes with the exchange screen it points at
    w.Run(0.3);
    EXPECT_FALSE(main->GiftCardGuideGo->ActiveSelf());
    w.Screens().Hide("ExchangeCardUI");
    w.Run(0.5);

    // Level 6 offers dollars: collecting once gives them up, and the main screen says how much.
    screen = LevelUpTo(w, 6);
    ASSERT_NE(screen, nullptr);
    const double offered = screen->dollar;
    ASSERT_GT(offered, 0);
    screen->closeBtn->Press();
    w.Run(0.6);
    EXPECT_FALSE(main->NoCollectDollorNotice->ActiveSelf()) << "the notice waits 0.8 s";
    w.Run(0.3);
    ASSERT_TRUE(main->NoCollectDollorNotice->ActiveSelf());
    const std::string text = main->NoCollectDollorText->text();
    EXPECT_EQ(text.rfind("You missed $", 0), 0u) << text;
    EXPECT_NE(text.find(" this time. Try CLAIM ALL next time."), std::string::npos) << text;
    EXPECT_EQ(std::stod(text.substr(12)), offered) << text;
    w.Run(2.6);
    EXPECT_FALSE(main->NoCollectDollorNotice->ActiveSelf());

    // Level 8 offers dollars again: collected by video, the dollar effect plays.
    screen = LevelUpTo(w, 8);
    ASSERT_NE(screen, nullptr);
    ASSERT_GT(screen->dollar, 0);
    const double dollars = w.Runner().userData->Dollar();
    screen->videoButton->Press();
    for (int i = 0; i < 60 * 8 && w.Runner().userData->Dollar() == dollars; ++i) w.Frame();
    ASSERT_GT(w.Runner().userData->Dollar(), dollars) << "the video paid";
    w.Frame();
    EXPECT_EQ(main->LevelUpDollar->CurrentClip(), "LevelUpDollarGet");
    ASSERT_NE(main->LevelUpDollarEffect, nullptr);
    auto* particles = main->LevelUpDollarEffect->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_FALSE(main->NoCollectDollorNotice->ActiveSelf()) << "nothing was given up";
}

// The guides that the main screen's own clips start, in the running game.
TEST(ContentGuides, ReachingLevelTenStartsTheSecondFarmGuide)
{
    MainScreenWorld w(SpecialRichPlayer);
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    w.Run(1);
    UserLevelUpUI* screen = LevelUpTo(w, 10);
    ASSERT_NE(screen, nullptr);
    screen->closeBtn->Press();
    w.Run(1.3);
    EXPECT_FALSE(main->Level10Panel->ActiveSelf());
    w.Run(0.5);
    EXPECT_TRUE(main->Level10Panel->ActiveSelf());
    EXPECT_TRUE(main->LevelJumpButton->GetGameObject()->ActiveSelf());
}

TEST(ContentGuides, TheFirstSpinThePlayerCanPayStartsTheSlotMachineGuideOnce)
{
    MainScreenWorld w(SpecialRichPlayer, SpecialHost());
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    w.Run(1);
    ASSERT_TRUE(w.Runner().IsSpecialUser());
    main->ShowSlotMachineBtn();
    w.Run(1.2);
    ASSERT_TRUE(main->SlotMachineBtn->GetGameObject()->ActiveSelf());
    engine::GameObject* guide = main->SlotMachineGuide->GetGameObject();
    w.Runner().userData->Ticket(0);
    w.Run(2);
    EXPECT_FALSE(guide->ActiveSelf()) << "no spin to pay";
    w.Runner().userData->Ticket(50);
    w.Run(1);
    EXPECT_TRUE(guide->ActiveSelf());
    EXPECT_TRUE(main->SlotMachineGuide->IsPlaying());
    w.Run(10);
    EXPECT_FALSE(guide->ActiveSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("SlotMachineGuide", 0), 1);
    w.Run(3);
    EXPECT_FALSE(guide->ActiveSelf()) << "once";
}
