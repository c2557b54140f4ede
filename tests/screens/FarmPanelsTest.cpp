/*
 * Opens two panels in a test world and compares what they show with the current field's model and
 * the user's money. A test changes the model, runs the world briefly so the panel can follow, then
 * reads its texts, groups and buttons. The fixture owns the world, so no state of one test's
 * screens is carried to the next through it.
 */
#include <gtest/gtest.h>

#include "ScreenTestWorld.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "model/FishField.h"
#include "model/NumberFormatter.h"
#include "model/UserData.h"
#include "screens/FarmLevelUpUI.h"
#include "screens/FishGrowSpeedUpUI.h"
#include "screens/PanelText.h"

namespace {

class FarmPanelsTest : public ::testing::Test {
protected:
    FishField& Field() { return w.Runner().CurrentField(); }
    UserData& User() { return *w.Runner().userData; }
    screentest::ScreenWorld w;
};

TEST_F(FarmPanelsTest, GrowthPanelShowsTheStepItsPriceAndBuysOnlyWhatTheMoneyCovers)
{
    auto& speeds = Field().createSpeeds;
    ASSERT_NE(speeds.Next(), nullptr);
    User().money(0);
    auto* panel = w.Open<FishGrowSpeedUpUI>("FishGrowSpeedUpUI");
    w.Run(0.1f);
    EXPECT_EQ(panel->currentTxt->text(), PanelText::Decimal(speeds.Current()->createSpeed));
    EXPECT_EQ(panel->targetTxt->text(), PanelText::Decimal(speeds.Next()->createSpeed));
    EXPECT_EQ(panel->upgradeCountTxt->text(), NumberFormatter::Format(speeds.Next()->cost, 2));
    EXPECT_TRUE(panel->UpTo->ActiveSelf());
    EXPECT_FALSE(panel->FullGo->ActiveSelf());
    EXPECT_FALSE(panel->updateButton->interactable()) << "short of money";
    // Kept as a pointer, so the checks below compare which step is current, not its values.
    const auto* before = speeds.Current();
    // Goes past the disabled button to the handler itself: with no money it must leave the current
    // step alone.
    panel->OnUpgradeSpeedBtn();  // a tap the stale state let through
    EXPECT_EQ(speeds.Current(), before);

    // The exact price is enough, and a balance of 0 afterwards shows it was taken once.
    const double cost = speeds.Next()->cost;
    User().money(cost);
    w.Run(0.1f);
    ASSERT_TRUE(panel->updateButton->interactable());
    panel->updateButton->Press();
    EXPECT_NE(speeds.Current(), before);
    EXPECT_DOUBLE_EQ(User().money(), 0);

    // The last level: the maximum group and no price.
    User().money(1e300);
    while (speeds.Next()) ASSERT_TRUE(speeds.UpgradeByMoney());
    // Next() is null now; the panel needs this run to swap UpTo for FullGo.
    w.Run(0.1f);
    EXPECT_EQ(panel->upgradeCountTxt->text(), "---");
    EXPECT_TRUE(panel->FullGo->ActiveSelf());
    EXPECT_FALSE(panel->UpTo->ActiveSelf());
    EXPECT_EQ(panel->FullTxt->text(), PanelText::Decimal(speeds.Current()->createSpeed));
    EXPECT_FALSE(panel->updateButton->interactable());
    panel->closeBtn->Press();
    w.Run(0.3f);
    EXPECT_FALSE(w.Screens().IsUIActive("FishGrowSpeedUpUI"));
}

TEST_F(FarmPanelsTest, FarmLevelNoticeOpensOnceUnderItsOwnNameAndCloses)
{
    // The screen's name is not its class name, so opening and asking for it both use
    // "FarmLevelUI".
    auto* notice = w.Open<FarmLevelUpUI>("FarmLevelUI");
    // Counted with the notice already open, so the second Open must leave the number unchanged.
    const int count = w.Screens().Count();
    w.Screens().Open("FarmLevelUI");
    w.Run(0.1f);
    EXPECT_EQ(w.Screens().Count(), count) << "opening the top screen again does nothing";
    notice->closeBtn->Press();
    w.Run(0.3f);
    EXPECT_FALSE(w.Screens().IsUIActive("FarmLevelUI"));
}

}  // namespace
