/*
 * Checks the decoration shop against the model behind it: the effect texts, the state each row
 * shows and what a purchase changes. The text test calls the screen's static function directly,
 * while the others open the screen in a ScreenWorld. Rows pairs each decoration list of the model
 * with its widgets and buy handler, so one loop body covers the four decorations. The tests set
 * money or level on the model, run the world briefly so the screen can follow, and then read the
 * widgets.
 */
#include <gtest/gtest.h>

#include "ScreenTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/OpenArgs.h"
#include "model/Decor.h"
#include "model/FishField.h"
#include "model/NumberFormatter.h"
#include "model/UserData.h"
#include "screens/DecorateUI.h"

namespace {

TEST(DecorationEffect, TextOfEachKindOfLevel)
{
    // The bar rates use the middle of the time range: 100 every (20 + 40) / 2 = 30 s makes 200 a
    // minute, and 150 every 450 s makes 20.
    struct Case {
        const char* type;
        double addition, timeMin, timeMax, quantity;
        std::string expected;
    } cases[] = {
        {"balloon", 0.05, 0, 0, 0, "Price + 5%"},
        {"balloon", 0.07, 0, 0, 0, "Price + 7%"},  // 7.000000000000001 in binary
        {"gear", 0.125, 0, 0, 0, "Price + 12.5%"},
        {"snackBar", 0, 20, 40, 100, NumberFormatter::Format(200, 2) + "/min"},
        {"iceCreamBar", 0, 300, 600, 150, NumberFormatter::Format(20, 2) + "/min"},
        {"snackBar", 0, 0, 0, 100, NumberFormatter::Format(0, 2) + "/min"},  // no collection time: no rate
    };
    for (const auto& c : cases) {
        DecorItem item;
        item.type = c.type;
        item.addition = c.addition;
        item.getMoneyTimeMin = c.timeMin;
        item.getMoneyTimeMax = c.timeMax;
        item.getMoneyQuantity = c.quantity;
        // The marker text shows whether the call wrote to the string: a known type must replace
        // it, an unknown one must return false and leave it.
        std::string text = "before";
        EXPECT_TRUE(DecorateUI::ShowDecorationEffect(item, text)) << c.type;
        EXPECT_EQ(text, c.expected) << c.type << " " << c.addition;
    }
    DecorItem other;
    other.type = "fountain";
    std::string text = "before";
    EXPECT_FALSE(DecorateUI::ShowDecorationEffect(other, text));
    EXPECT_EQ(text, "before");
}

// gtest builds a new fixture for each test, so each one starts with its own ScreenWorld.
class DecorateScreenTest : public ::testing::Test {
protected:
    FishField& Field() { return w.Runner().CurrentField(); }
    DecorSet& Decor() { return *Field().decoraters; }
    UserData& User() { return *w.Runner().userData; }
    DecorateUI* OpenShop() { return w.Open<DecorateUI>("DecorateUI", DecorateArgs(1)); }
    // Adds experience before each upgrade and does nothing when the level is already reached. A
    // failed ASSERT leaves this helper only; the calling test carries on.
    void RaiseTo(int level)
    {
        while (User().UserLevel() < level) {
            User().AddExp(1e15);
            ASSERT_TRUE(User().UpgradeLevel());
        }
    }
    // One shop row. The widget pointers come from the screen given to Rows, so a test that closes
    // and reopens the shop while holding rows relies on the screen keeping the same widgets.
    struct Row {
        const char* name;
        LevelList<DecorItem>* list;
        engine::Button* btn;
        engine::Text* cost;
        engine::Text* effect;
        engine::GameObject* full;
        engine::GameObject* lock;
        engine::Text* lockTxt;
        engine::GameObject* mask;
        void (DecorateUI::*buy)();
    };
    // The values must follow the field order of Row: several neighbours share a type, so two
    // swapped ones would still compile.
    std::vector<Row> Rows(DecorateUI* s)
    {
        return {{"snack bar", &Decor().snackBar, s->SnackBarBtn, s->SnackBarCostTxt, s->SnackBarTxt, s->SnackBarFullObj,
                 s->SnackLock, s->SnackLockTxt, s->SnackIconMask, &DecorateUI::OnSnackBarBtn},
                {"balloon", &Decor().balloon, s->BalloonBtn, s->BalloonCostTxt, s->BalloonTxt, s->BalloonFullObj,
                 s->BalloonLock, s->BalloonLockTxt, s->BalloonIconMask, &DecorateUI::OnBalloonBtn},
                {"gear", &Decor().gear, s->GearBtn, s->GearCostTxt, s->GearTxt, s->GearFullObj, s->GearLock,
                 s->GearLockTxt, s->GearIconMask, &DecorateUI::OnGearBtn},
                {"ice-cream bar", &Decor().iceCreamBar, s->IceCreamBarBtn, s->IceCreamBarCostTxt, s->IceCreamBarTxt,
                 s->IceCreamBarFullObj, s->IceCreamLock, s->IceCreamLockTxt, s->IceCreamIconMask,
                 &DecorateUI::OnIceCreamBarBtn}};
    }
    screentest::ScreenWorld w{1080, 1920};
};

TEST_F(DecorateScreenTest, EveryRowIsBoundFromContent)
{
    auto* shop = OpenShop();
    ASSERT_NE(shop->CloseBtn, nullptr);
    for (const Row& r : Rows(shop)) {
        EXPECT_TRUE(r.btn && r.cost && r.effect && r.full && r.lock && r.lockTxt && r.mask) << r.name;
        // The other tests read the first level of each list without checking for it.
        ASSERT_FALSE(r.list->Empty()) << r.name;
    }
    shop->CloseBtn->Press();
    w.Run(0.3f);
    EXPECT_FALSE(w.Screens().IsUIActive("DecorateUI"));
}

// Each row in each state: locked by the player's level, short of money, buyable, owned and raised, fully bought.
TEST_F(DecorateScreenTest, RowRulesInEveryState)
{
    auto* shop = OpenShop();
    for (const Row& r : Rows(shop)) {
        SCOPED_TRACE(r.name);
        DecorItem& first = (*r.list)[0];
        // The locked state can only be seen while the player is below the needed level, so this
        // pass has to come before RaiseTo.
        ASSERT_GT(first.needLevel, User().UserLevel()) << "the shipped first levels wait for a higher level";

        User().money(1e30);
        w.Run(0.1f);
        EXPECT_TRUE(r.lock->ActiveSelf());
        EXPECT_EQ(r.lockTxt->text(), "Lv" + std::to_string(first.needLevel));
        EXPECT_FALSE(r.btn->interactable()) << "locked by level whatever the money";
        EXPECT_TRUE(r.mask->ActiveSelf());
        EXPECT_FALSE(r.full->ActiveSelf());
        EXPECT_EQ(r.cost->text(), NumberFormatter::Format(first.cost, 2));
        std::string effect;
        ASSERT_TRUE(DecorateUI::ShowDecorationEffect(first, effect));
        EXPECT_EQ(r.effect->text(), effect);
    }
    RaiseTo(40);
    // The player still holds 1e30 from the locked pass, so going through 0 makes the next 1e30 a
    // real change of the amount.
    User().money(0);
    w.Run(0.1f);
    User().money(1e30);
    w.Run(0.1f);
    for (const Row& r : Rows(shop)) {
        SCOPED_TRACE(r.name);
        DecorItem& first = (*r.list)[0];
        User().money(first.cost - 1);
        w.Run(0.1f);
        EXPECT_FALSE(r.lock->ActiveSelf());
        EXPECT_FALSE(r.btn->interactable()) << "short of money";
        (shop->*r.buy)();
        // The handler was called directly, past the disabled button, so the refusal has to come
        // from the handler itself.
        EXPECT_FALSE(first.isOpen) << "a stale tap buys nothing";
        EXPECT_DOUBLE_EQ(User().money(), first.cost - 1);

        // The exact price is enough: one less was refused above.
        User().money(first.cost);
        w.Run(0.1f);
        EXPECT_TRUE(r.btn->interactable());

        // Fully bought: the full mark, the last texts kept, and nothing more to buy.
        for (auto& level : *r.list) level->Unlock("money");
        // The levels were unlocked on the model without paying, and this much money rules out a
        // shortage as the reason for the disabled button.
        User().money(1e30);
        // Taken before the world runs, so the comparison below shows that the full state leaves
        // both texts alone.
        const std::string cost = r.cost->text(), text = r.effect->text();
        w.Run(0.1f);
        EXPECT_TRUE(r.full->ActiveSelf());
        EXPECT_FALSE(r.mask->ActiveSelf());
        EXPECT_FALSE(r.btn->interactable());
        EXPECT_EQ(r.cost->text(), cost);
        EXPECT_EQ(r.effect->text(), text);
        (shop->*r.buy)();
        EXPECT_DOUBLE_EQ(User().money(), 1e30) << "a tap on a full row spends nothing";
        EXPECT_TRUE(w.Screens().IsUIActive("DecorateUI"));
    }
}

// Buying a first level closes the shop; a later bar or balloon level keeps it open, every gear level closes it.
TEST_F(DecorateScreenTest, BuyingAndLevellingEachDecoration)
{
    // With the level out of the way, money alone decides whether a row can be bought.
    RaiseTo(40);
    auto* shop = OpenShop();
    for (const Row& r : Rows(shop)) {
        SCOPED_TRACE(r.name);
        const bool gear = r.list == &Decor().gear;
        ASSERT_GE(r.list->Count(), 2);
        // The extra half shows that exactly the price is taken: a cost of 100 would leave 0.5 of
        // 100.5.
        User().money((*r.list)[0].cost + 0.5);
        // The gear row ends with the shop closed, so the ice-cream row after it has to open it
        // again; the balloon and gear rows find it still open.
        if (!w.Screens().IsUIActive("DecorateUI")) shop = OpenShop();
        w.Run(0.1f);
        ASSERT_TRUE(r.btn->interactable());
        r.btn->Press();
        EXPECT_TRUE((*r.list)[0].isOpen);
        EXPECT_EQ((*r.list)[0].ID, r.list->Current()->ID);
        EXPECT_DOUBLE_EQ(User().money(), 0.5);
        w.Run(0.3f);
        EXPECT_FALSE(w.Screens().IsUIActive("DecorateUI")) << "the first level shows on the farm";
        if (gear) {
            EXPECT_EQ(DecorateUI::GearSeatLevel(*r.list), (*r.list)[0].Level + 1);
        }

        shop = OpenShop();
        // Read before the purchase, because Next moves on once this level is owned; the same item
        // must then be Current.
        const DecorItem* second = r.list->Next();
        ASSERT_NE(second, nullptr);
        User().money(second->cost);
        w.Run(0.1f);
        EXPECT_FALSE(r.mask->ActiveSelf());
        EXPECT_EQ(r.cost->text(), NumberFormatter::Format(second->cost, 2));
        r.btn->Press();
        EXPECT_EQ(r.list->Current(), second);
        EXPECT_DOUBLE_EQ(User().money(), 0);
        w.Run(0.3f);
        EXPECT_EQ(w.Screens().IsUIActive("DecorateUI"), !gear);
    }
}

// Without a gear the seat level is 1; with one it is the current gear's Level plus one, so a gear
// of Level 1 gives 2.
TEST_F(DecorateScreenTest, GearSeatLevelIsOneUntilTheFirstGearIsOwned)
{
    auto& gear = Decor().gear;
    EXPECT_EQ(DecorateUI::GearSeatLevel(gear), 1);
    // The level is raised first so that the empty purse is what makes the purchase fail.
    RaiseTo(40);
    User().money(0);
    auto* shop = OpenShop();
    shop->OnGearBtn();  // a failed first purchase: nothing owned, nothing to read
    EXPECT_FALSE(gear[0].isOpen);
    EXPECT_TRUE(w.Screens().IsUIActive("DecorateUI"));
    EXPECT_EQ(DecorateUI::GearSeatLevel(gear), 1);
    // Unlocks on the model, without the shop or any payment, so only the ownership changes between
    // the two readings.
    gear[0].Unlock("money");
    EXPECT_EQ(DecorateUI::GearSeatLevel(gear), gear[0].Level + 1);
}

}  // namespace
