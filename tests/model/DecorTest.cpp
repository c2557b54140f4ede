/*
 * Tests the first field's decorations: the addition they give, the money they pay by themselves,
 * the money collected by hand and the conditions for opening. Two clocks are involved: Tick moves
 * the payment timers, while the wait between collections follows the wall clock, which a test
 * moves through `clock`.
 */
#include "ModelTestSupport.h"

class DecorTest : public ModelTest {};

TEST_F(DecorTest, TotalAdditionAddsTheCurrentLevelsOfOpenedDecorations)
{
    FishRunner& runner = Load();
    DecorSet& decor = *runner.fields[0].decoraters;
    EXPECT_EQ(decor.TotalAddition(), 1);
    decor.snackBar[0].isOpen = true;
    decor.snackBar[1].isOpen = true;  // addition 0.2
    decor.balloon[0].isOpen = true;  // addition 0.05
    // 1 + 0.2 + 0.05: the second snack bar is the current level, so the first one adds nothing.
    EXPECT_DOUBLE_EQ(decor.TotalAddition(), 1.25);
    decor.gear[1].isOpen = true;
    EXPECT_DOUBLE_EQ(decor.TotalAddition(), 1.25) << "a list whose first level is closed is not opened";
}

TEST_F(DecorTest, AutomaticMoneyOnScaledTimeOncePerPeriod)
{
    FishRunner& runner = Load();
    DecorItem& bar = runner.fields[0].decoraters->snackBar[0];
    ASSERT_GE(bar.createMoneyTimer.totalTime, 20);
    ASSERT_LT(bar.createMoneyTimer.totalTime, 40);
    std::vector<double> shown;
    bar.createMoneyShow.Add([&](double amount) { shown.push_back(amount); });
    runner.Tick(100, 1);
    EXPECT_EQ(User().money(), 100) << "an unopened decoration does nothing";
    bar.Unlock("money");
    double period = bar.createMoneyTimer.countDown;
    // Just past the end at double speed: a period of 30 gives 15.01 * 2 = 30.02.
    runner.Tick(period / 2 + 0.01, 2);
    EXPECT_EQ(shown, (std::vector<double>{10})) << "speed-up 2 halves the period";
    // At least 25 periods fit into 1000 s, yet one payment is made: 100 + 10 + 10 = 120.
    runner.Tick(1000, 1);
    EXPECT_EQ(shown.size(), 2u) << "a long step pays once";
    EXPECT_EQ(User().money(), 120);

    DecorItem& balloon = runner.fields[0].decoraters->balloon[0];
    balloon.Unlock("money");
    int calls = 0;
    balloon.createMoneyShow.Add([&](double) { calls++; });
    runner.Tick(1000, 1);
    EXPECT_EQ(calls, 0) << "a zero amount calls no callback";
    EXPECT_GE(balloon.createMoneyTimer.countDown, 20) << "but the period restarts";
}

TEST_F(DecorTest, NewLevelTicksWithItsOwnPeriodAndIsCollectableAtOnce)
{
    FishRunner& runner = Load();
    DecorSet& decor = *runner.fields[0].decoraters;
    DecorItem& first = decor.snackBar[0];
    DecorItem& second = decor.snackBar[1];
    // Read before anything ticks, to show later that this timer stood still while the first level
    // was current.
    double drawn = second.createMoneyTimer.countDown;
    first.Unlock("money");
    clock += 1;
    runner.Tick(0.5, 1);
    EXPECT_TRUE(first.CanGetMoney());
    first.GetMoney();
    EXPECT_EQ(User().money(), 150);
    EXPECT_EQ(host.Actions("get-money-snackBar").back(), "get-money-snackBar,f1-snackBar-1,50.00");
    clock += 30;
    runner.Tick(0.5, 1);
    EXPECT_FALSE(first.CanGetMoney()) << "60 to 120 s of wall clock";
    second.Unlock("money");
    EXPECT_TRUE(second.CanGetMoney());
    runner.Tick(0.5, 1);
    // Only the single 0.5 s step since its unlock was taken off.
    EXPECT_DOUBLE_EQ(second.createMoneyTimer.countDown, drawn - 0.5);
    double firstLeft = first.createMoneyTimer.countDown;
    runner.Tick(0.5, 1);
    EXPECT_EQ(first.createMoneyTimer.countDown, firstLeft) << "only the current level ticks";
    // Exceeds the longest wait of 120 s, so the first level can be collected again although it is
    // no longer current.
    clock += 200;
    runner.Tick(0.5, 1);
    EXPECT_TRUE(first.CanGetMoney()) << "the wait runs on the wall clock";
}

TEST_F(DecorTest, CanOpenNeedsLevelAndMoney)
{
    FishRunner& runner = Load();
    DecorItem& bar = runner.fields[0].decoraters->snackBar[0];  // level 2, cost 500
    User().money(1000);
    EXPECT_FALSE(bar.CanOpen());
    User().expLevels[1].isOpen = true;
    EXPECT_TRUE(bar.CanOpen());
    // One short of the cost of 500.
    User().money(499);
    EXPECT_FALSE(bar.CanOpen());
}
