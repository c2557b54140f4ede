/*
 * Checks the fish panel: where its list starts, what a row shows for an open or a locked kind, and
 * the two ways to unlock a kind, by videos or by money. The panel is opened for the current field
 * and its rows are compared with the fish types they hold. After a change to money or level the
 * tests run the world before reading a button, because the row follows the model only as frames
 * pass.
 */
#include <gtest/gtest.h>

#include "ScreenTestWorld.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/OpenArgs.h"
#include "model/FishField.h"
#include "model/NumberFormatter.h"
#include "model/UserData.h"
#include "screens/FishLevelUpUI.h"
#include "screens/FishUpdateItem.h"

namespace {

// A null component counts as not shown. Only the object's own active flag is read, so a hidden
// parent does not matter here.
bool Shown(const engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }

TEST(FishPanelScroll, LeadingOpenRowsSetTheListPosition)
{
    // The arguments are the leading open rows, the content height and the view height. Here 500 of
    // the content lies outside the view: 3 rows give 0.3 * 500 - 50 = 100, while 8 rows give 400
    // with nothing taken off.
    EXPECT_FLOAT_EQ(FishLevelUpUI::ScrollY(0, 1500, 1000), -50);
    EXPECT_FLOAT_EQ(FishLevelUpUI::ScrollY(3, 1500, 1000), 0.3f * 500 - 50);
    EXPECT_FLOAT_EQ(FishLevelUpUI::ScrollY(8, 1500, 1000), 0.8f * 500);
    EXPECT_EQ(FishUpdateItem::NameOf("Blue-Gill"), "Blue Gill");
}

class FishPanelTest : public ::testing::Test {
protected:
    FishField& Field() { return w.Runner().CurrentField(); }
    UserData& User() { return *w.Runner().userData; }
    FishLevelUpUI* OpenPanel() { return w.Open<FishLevelUpUI>("FishLevelUpUI", FishLevelUpArgs(&Field())); }
    // Does nothing when the level is already reached. A failed assertion leaves only this helper,
    // so the loop cannot spin on a refused upgrade, but the calling test goes on.
    void RaiseTo(int level)
    {
        while (User().UserLevel() < level) {
            User().AddExp(1e15);
            ASSERT_TRUE(User().UpgradeLevel());
        }
    }
    screentest::ScreenWorld w;
};

TEST_F(FishPanelTest, OneRowPerKindWithTheRulesOfItsState)
{
    // With no money, the dead upgrade button of the open first row comes from the price alone.
    User().money(0);
    auto* panel = OpenPanel();
    ASSERT_EQ(panel->fishUpdateItems.size(), static_cast<std::size_t>(Field().fishTypes.Count()));
    FishUpdateItem& first = *panel->fishUpdateItems[0];
    FishUpdateItem& second = *panel->fishUpdateItems[1];
    FishType& kind = *second.fishSet;
    // The steps below rest on these facts of the content: an open first kind, and a locked second
    // one that needs both a level and videos.
    ASSERT_TRUE(first.fishSet->isOpen);
    ASSERT_FALSE(kind.isOpen);
    ASSERT_GT(kind.needLevel, 2);
    ASSERT_GT(kind.needAdTimes, 0);
    w.Run(0.1f);

    // Open kind: level text, no lock, the next level's price, not affordable.
    EXPECT_TRUE(first.LevelTxt->ActiveSelf());
    EXPECT_FALSE(Shown(first.UnlockBtn));
    EXPECT_FALSE(Shown(first.LockBtn));
    EXPECT_EQ(first.LevelTxt->GetComponent<engine::Text>()->text(), std::to_string(first.currentFish->Level) + "/4");
    EXPECT_EQ(first.PriceTxt->text(), NumberFormatter::Format(first.fishSet->levels.Next()->cost, 2));
    EXPECT_FALSE(first.UpgradeBtn->interactable());
    EXPECT_NE(first.fishEarn->text().find("/piece"), std::string::npos);

    // Locked kind below its level: the unlock button shown but dead, the lock text, the locked tint.
    EXPECT_TRUE(Shown(second.UnlockBtn));
    EXPECT_FALSE(second.UnlockBtn->interactable());
    EXPECT_FALSE(second.UpgradeBtn->interactable()) << "a locked kind's levels cannot be bought";
    EXPECT_EQ(second.LockTxt->text(), " Lv" + std::to_string(kind.needLevel));
    EXPECT_FALSE(second.LevelTxt->ActiveSelf());
    EXPECT_FALSE(second.isOpen);
    // Row 0 is open and row 1 locked, so the list starts at the position for one leading open row.
    EXPECT_EQ(panel->contentRtf->GetTransform()->LocalPosition().y,
              FishLevelUpUI::ScrollY(1, panel->contentRtf->SizeDelta().y, panel->ScrollViewRtf->SizeDelta().y));

    // Within two levels of its need: the video lock with its count, then unlocking by videos raises no event.
    RaiseTo(kind.needLevel - 1);
    w.Run(0.1f);
    EXPECT_TRUE(Shown(second.VideoLockBtn));
    EXPECT_FALSE(Shown(second.LockBtn));
    EXPECT_EQ(second.VideoLockCount->text(), "0/" + std::to_string(kind.needAdTimes));
    // Must be the same after the videos; the unlock by money in the next test adds one event
    // instead.
    const std::size_t queued = framework::EventCenter::Instance().QueuedCount();
    // Each press is followed by a finished video, and the last one opens the kind without a press
    // on UnlockBtn.
    for (int i = 0; i < kind.needAdTimes; ++i) {
        second.VideoLockBtn->Press();
        w.CompleteVideo();
    }
    EXPECT_TRUE(kind.isOpen);
    EXPECT_EQ(kind.SeenAdTimes(), kind.needAdTimes);
    EXPECT_EQ(framework::EventCenter::Instance().QueuedCount(), queued);
    w.Run(0.1f);
    EXPECT_FALSE(Shown(second.UnlockBtn));
    EXPECT_TRUE(second.isOpen);
}

TEST_F(FishPanelTest, MoneyUnlockRaisesTheEventAndALevelPurchaseClimbsTheEarnings)
{
    auto* panel = OpenPanel();
    FishUpdateItem& row = *panel->fishUpdateItems[1];
    FishType& kind = *row.fishSet;
    // The level is met first, so that money alone decides whether the button is live.
    RaiseTo(kind.needLevel);
    User().money(kind.cost - 1);
    w.Run(0.1f);
    EXPECT_FALSE(row.UnlockBtn->interactable()) << "short of money";
    User().money(kind.cost);
    w.Run(0.1f);
    ASSERT_TRUE(row.UnlockBtn->interactable());
    // Read with no frame before the press, so the one extra event comes from the press.
    const std::size_t queued = framework::EventCenter::Instance().QueuedCount();
    row.UnlockBtn->Press();
    EXPECT_TRUE(kind.isOpen);
    EXPECT_EQ(framework::EventCenter::Instance().QueuedCount(), queued + 1);

    User().money(1e30);
    w.Run(0.1f);
    // The shown earnings are a value of their own that trails the model's price, so the old one is
    // kept for comparison.
    const double before = row.ShowFishEarn;
    ASSERT_TRUE(row.UpgradeBtn->interactable());
    row.UpgradeBtn->Press();
    // Read after the press, so this is the price of the level just bought.
    const double target = row.fishSet->levels.Current()->price;
    ASSERT_GT(target, before);
    // Short enough to catch the shown value between the old price and the new one.
    w.Run(0.05f);
    EXPECT_GT(row.ShowFishEarn, before);
    EXPECT_LT(row.ShowFishEarn, target) << "climbs over several frames";
    // No frame runs after this call, so a lower value has to be taken over immediately.
    row.UpdateFishEarn(before);
    EXPECT_DOUBLE_EQ(row.ShowFishEarn, before) << "falls at once";
}

}  // namespace
