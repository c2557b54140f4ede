/*
 * Checks the slot machine: how large a dollar amount is for a given balance and cap, which award
 * rows can come up, what tickets cost and open, and when the opened levels are reset. Tests that
 * need an exact outcome queue values with ScriptRandom in the order the code draws them, so adding
 * or removing a draw shifts all later values. Daily resets are tested by moving `clock` and
 * calling Restart, because they happen at a start.
 */
#include <algorithm>
#include <map>

#include "ModelTestSupport.h"
#include "model/NumberText.h"

class DollarTest : public ModelTest {
protected:
    // Makes the player a special user, since ordinary players get no dollars, and fixes the cap at
    // 48 in place of a drawn one so that amounts can be predicted.
    FishRunner& LoadSpecial(const std::function<void(OJson&)>& edit = {})
    {
        FishRunner& runner = Load(edit);
        runner.IsSpecialUser(true);
        runner.dollarSystem->dollarMax(48.0);
        return runner;
    }
};

TEST_F(DollarTest, AmountBandsByBalance)
{
    FishRunner& runner = LoadSpecial();
    DollarSystem& dollars = *runner.dollarSystem;
    struct Case {
        double balance, cap, low, high;
    };
    // Neighbouring rows close in on a band's edge: 37.5 still gives 0.04 to 0.09, while 37 gives
    // 0.07 to 0.17. A balance of 45.5 pays under a cap of 46.2 but gives 0 once the cap is 45.1.
    const Case cases[] = {
        {45.5, 46.2, 0.01, 0.03}, {45.5, 45.1, 0, 0},     {43, 48, 0.04, 0.09}, {37.5, 48, 0.04, 0.09},
        {37, 48, 0.07, 0.17},     {31.5, 48, 0.07, 0.17}, {25, 48, 0.10, 0.25}, {24, 48, 0.30, 0.50},
        {12.5, 48, 0.30, 0.50},   {6, 48, 0.50, 0.75},    {5, 48, 1.00, 1.50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        User().Dollar(c.balance);
        dollars.dollarMax(c.cap);
        // Set again before each call because a call can flip it; otherwise the second call at a
        // balance of 5 would use the smaller range.
        dollars.IsMoreDollar = true;
        // 0.0 and a value just under 1 reach the two ends of the band.
        ScriptRandom({0.0});
        EXPECT_DOUBLE_EQ(dollars.CalcDollar(), c.low);
        dollars.IsMoreDollar = true;
        ScriptRandom({0.9999999});
        EXPECT_DOUBLE_EQ(dollars.CalcDollar(), c.high);
    }
}

TEST_F(DollarTest, LowBalancesAlternateBetweenTheTwoRanges)
{
    FishRunner& runner = LoadSpecial();
    User().Dollar(2);
    DollarSystem& dollars = *runner.dollarSystem;
    for (int round = 0; round < 20; ++round) {
        // The declarators are evaluated from left to right, so a is the first draw of the pair and
        // takes the larger range.
        double a = dollars.CalcDollar(), b = dollars.CalcDollar();
        EXPECT_GE(a, 1.0);
        EXPECT_LE(a, 1.5);
        EXPECT_GE(b, 0.5);
        EXPECT_LE(b, 0.99);
    }
    GameLog::isTest = true;
    // Above the cap of 48, so the amount is 0 and an error is logged.
    User().Dollar(50);
    EXPECT_EQ(dollars.CalcDollar(), 0);
    EXPECT_EQ(errors.back(), "Too Much Dollar");
}

TEST_F(DollarTest, OrdinaryPlayersGetNoDollarsButTheCapIsDrawn)
{
    FishRunner& runner = Load();
    DollarSystem& dollars = *runner.dollarSystem;
    EXPECT_EQ(dollars.CalcDollar(), 0);
    double cap = dollars.dollarMax();
    EXPECT_GE(cap, 44);
    EXPECT_LT(cap, 48);
    // The cap is stored in round-trip form, so the text reads back as exactly the same number.
    EXPECT_EQ(store.texts["DollarMax"], NumberText::RoundTrip(cap));
    double base = User().LevelAwardBase();
    for (int i = 0; i < 200; ++i) {
        auto award = dollars.GetAward();
        ASSERT_EQ(award.dollar, 0);
        // The rows an ordinary player can draw here pay five or two times the base.
        ASSERT_TRUE(award.money == 5 * base || award.money == 2 * base) << award.money;
        ASSERT_NE(award.showItems[0] + award.showItems[1] + award.showItems[2], "dollardollardollar");
    }
    EXPECT_EQ(dollars.dollarMax(), cap) << "drawn once";
}

TEST_F(DollarTest, SpinsDrawRowsByWeight)
{
    FishRunner& runner = Load([](OJson& doc) {
        doc["dollarSystem"]["awardLevels"][0]["weights"] =
            OJson::parse(R"([{"type":"coin","weight":3,"ratio":1.0},{"type":"more_coin","weight":1,"ratio":2.0}])");
    });
    double base = User().LevelAwardBase();
    int first = 0;
    for (int i = 0; i < 4000; ++i) {
        auto award = runner.dollarSystem->GetAward();
        if (award.money == base)
            first++;
        else {
            // more_coin: three equal symbols, shells or fish.
            ASSERT_EQ(award.showItems[0], award.showItems[1]);
            ASSERT_EQ(award.showItems[1], award.showItems[2]);
            ASSERT_NE(award.showItems[0], DollarAwardLevel::DOLLAR);
        }
    }
    // Weights 3 and 1 give 4000 * 3/4 = 3000 expected hits. The standard deviation is about 27, so
    // a margin of 120 is more than four of them.
    EXPECT_NEAR(first, 3000, 120);
}

TEST_F(DollarTest, ADollarSpinDrawsTheAmountTwice)
{
    FishRunner& runner = LoadSpecial();
    // At a balance of 2 the amount alternates between 1.00 to 1.50 and 0.50 to 0.99, which reveals
    // which draw was used.
    User().Dollar(2);
    DollarSystem& dollars = *runner.dollarSystem;
    // amount draw, row draw (index 0 of 4: the dollar row), second amount draw, three shuffles.
    ScriptRandom({0.5, 0.1, 0.0, 0.1, 0.2, 0.3});
    auto award = dollars.GetAward();
    // The first draw of 0.5 lies in the larger range and is dropped; the second draw of 0.0 gives
    // the bottom of the smaller one.
    EXPECT_DOUBLE_EQ(award.dollar, 0.5) << "the second draw, in the smaller range";
    EXPECT_EQ(award.money, 0);
    EXPECT_EQ(award.showItems, (std::array<std::string, 3>{"dollar", "dollar", "dollar"}));
    EXPECT_TRUE(dollars.IsMoreDollar) << "flipped twice";
    EXPECT_EQ(host.Actions("show-dollar"), (std::vector<std::string>{"show-dollar,slot-1,0.50,1"}));
    // The amount is drawn before the row here as well, so 0.5 is used up first and 0.6 picks a row
    // past the dollar row.
    ScriptRandom({0.5, 0.6});
    award = dollars.GetAward();
    EXPECT_GT(award.money, 0);
    EXPECT_FALSE(dollars.IsMoreDollar) << "a money spin flips once";
}

TEST_F(DollarTest, LevelWithOnlyDollarRowsFallsBackToTheSecondLevel)
{
    FishRunner& runner = Load([](OJson& doc) {
        doc["dollarSystem"]["awardLevels"][0]["weights"] =
            OJson::parse(R"([{"type":"dollar","weight":5,"ratio":0.0}])");
    });
    double base = User().LevelAwardBase();
    for (int i = 0; i < 50; ++i) {
        // An ordinary player cannot draw the dollar row, so the first level has nothing to give.
        // The multiples 8 and 3 come from the second level, where the first level's own rows pay 5
        // and 2.
        double money = runner.dollarSystem->GetAward().money;
        ASSERT_TRUE(money == 8 * base || money == 3 * base) << money;
    }
}

TEST_F(DollarTest, NoDrawableRowPaysNothingInsteadOfFailing)
{
    FishRunner& runner = Load([](OJson& doc) {
        auto& levels = doc["dollarSystem"]["awardLevels"];
        // Keeps a single level, so there is no second one to fall back on. Its dollar row is
        // closed to ordinary players and its coin row has weight 0.
        levels = OJson::array({levels[0]});
        levels[0]["weights"] =
            OJson::parse(R"([{"type":"dollar","weight":5,"ratio":0.0},{"type":"coin","weight":0,"ratio":9.0}])");
    });
    auto award = runner.dollarSystem->GetAward();
    EXPECT_EQ(award.money, 0);
    EXPECT_EQ(award.dollar, 0);
    // Symbols are still filled in so that there is something to show, and the failed draw is
    // logged.
    EXPECT_FALSE(award.showItems[0].empty());
    EXPECT_FALSE(errors.empty());
}

TEST_F(DollarTest, PayingTicketsOpensTheNextLevel)
{
    FishRunner& runner = Load([](OJson& doc) { doc["dollarSystem"]["awardLevels"][0]["cost"] = 3.0; });
    DollarSystem& dollars = *runner.dollarSystem;
    EXPECT_EQ(dollars.TicketPrice(), 3);
    User().Ticket(2);
    // Two tickets do not cover a price of 3; a refused payment takes nothing and opens nothing.
    EXPECT_FALSE(dollars.PayTicket());
    EXPECT_EQ(User().Ticket(), 2);
    EXPECT_FALSE(dollars.awardLevels[1].isOpen);
    User().Ticket(3);
    // Drops events from loading and earlier steps, so the check below sees those of this payment
    // alone.
    host.events.clear();
    EXPECT_TRUE(dollars.PayTicket());
    EXPECT_EQ(User().Ticket(), 0);
    EXPECT_TRUE(dollars.awardLevels[1].isOpen);
    EXPECT_EQ(store.texts["slot-2"], "award");
    EXPECT_TRUE(host.events.empty()) << "award opening is not tracked";
    // The price follows the level that was just opened, so it falls from 3 to 2.
    EXPECT_EQ(dollars.TicketPrice(), 2);
    // Opened directly, without a payment. The next one then costs the third level's price: 5 - 3 =
    // 2 tickets stay.
    dollars.awardLevels[2].isOpen = true;
    User().Ticket(5);
    EXPECT_TRUE(dollars.PayTicket());
    EXPECT_EQ(User().Ticket(), 2);
    EXPECT_EQ(dollars.TicketPrice(), 3) << "the last level's price stays";
}

TEST_F(DollarTest, CostRoundsHalfToEvenWhileTheEventTruncates)
{
    FishRunner& runner = LoadSpecial([](OJson& doc) {
        doc["dollarSystem"]["awardLevels"][0]["cost"] = 3.7;
        // A lone dollar row makes the spin certain to send the show-dollar event.
        doc["dollarSystem"]["awardLevels"][0]["weights"] =
            OJson::parse(R"([{"type":"dollar","weight":1,"ratio":0.0}])");
        doc["dollarSystem"]["awardLevels"][1]["cost"] = 2.5;
    });
    DollarSystem& dollars = *runner.dollarSystem;
    EXPECT_EQ(dollars.awardLevels[0].Cost(), 4);
    // A half goes to the even neighbour, so 2.5 becomes 2 and not 3.
    EXPECT_EQ(dollars.awardLevels[1].Cost(), 2);
    dollars.GetAward();
    ASSERT_EQ(host.Actions("show-dollar").size(), 1u);
    std::string action = host.Actions("show-dollar")[0];
    // The cost is the part after the last comma: 3.7 is cut to 3 there, although Cost() gives 4.
    EXPECT_EQ(action.substr(action.rfind(',') + 1), "3");
}

TEST_F(DollarTest, AwardLevelsResetOnTheFirstStartOfANewDay)
{
    FishRunner& runner = Load();
    EXPECT_EQ(store.texts["slot-1"], "open");
    EXPECT_EQ(store.texts["lastDay"], "19997");
    User().Ticket(1);
    runner.dollarSystem->PayTicket();
    // One hour later still falls on the same day, so the restart must not reset anything.
    clock += 3600;
    FishRunner& sameDay = Restart();
    EXPECT_TRUE(sameDay.dollarSystem->awardLevels[1].isOpen) << "same day keeps the opened levels";
    sameDay.Tick(86400, 1);
    EXPECT_TRUE(sameDay.dollarSystem->awardLevels[1].isOpen) << "a run across midnight keeps them too";
    clock += 86400;
    FishRunner& nextDay = Restart();
    EXPECT_TRUE(nextDay.dollarSystem->awardLevels[0].isOpen);
    EXPECT_FALSE(nextDay.dollarSystem->awardLevels[1].isOpen);
    EXPECT_EQ(store.texts["slot-2"], "");
    // From day 19998 back to 19995. The stored day follows the clock even when it moves backwards.
    clock -= 3 * 86400;
    FishRunner& clockBack = Restart();
    EXPECT_EQ(store.texts["lastDay"], "19995") << "a clock set back does not reset again; its day is today";
    EXPECT_TRUE(clockBack.dollarSystem->awardLevels[0].isOpen);
}

TEST_F(DollarTest, DailyResetsComeBackAfterAStartWithTheClockAYearAhead)
{
    Load();
    clock += 365 * 86400.0;
    FishRunner& ahead = Restart();
    User().Ticket(1);
    ahead.dollarSystem->PayTicket();
    // 19997 + 365 = 20362.
    EXPECT_EQ(store.texts["lastDay"], "20362");
    EXPECT_EQ(store.texts["onlineAwardLastDay"], "20362");

    clock = kStartClock + 86400;  // back on the real date, one day on
    FishRunner& back = Restart();
    EXPECT_EQ(store.texts["lastDay"], "19998");
    EXPECT_EQ(store.texts["onlineAwardLastDay"], "19998");
    // A stored day later than today is replaced by today without a reset. If it were kept, no
    // reset could come before the clock passed day 20362.
    EXPECT_TRUE(back.dollarSystem->awardLevels[1].isOpen) << "the stored day counts as today: no reset yet";
    // Two messages, because the slot machine and the online awards each keep a stored day of their
    // own.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("is after today") != std::string::npos; }),
              2);

    // Marks an online award as opened by hand, so that the next reset has something to clear.
    store.texts["online-1"] = "online";
    clock += 86400;
    FishRunner& nextDay = Restart();
    EXPECT_FALSE(nextDay.dollarSystem->awardLevels[1].isOpen) << "the next real day resets the slot machine";
    EXPECT_EQ(store.texts["online-1"], "") << "and the online awards";
}

TEST_F(DollarTest, TicketTimerIsParkedUntilReset)
{
    FishRunner& runner = Load();
    EXPECT_FALSE(runner.dollarSystem->timer.IsDone());
    // More than eleven days of game time do not finish the timer; it begins to count only after
    // ResetTicketTimer.
    runner.Tick(1e6, 1);
    EXPECT_FALSE(runner.dollarSystem->timer.IsDone());
    ScriptRandom({0.2, 0.5});
    runner.dollarSystem->ResetTicketTimer();
    // The second scripted value scales the 60 s part: 60 + 30 + 30 = 120. The first is drawn
    // before it and must stay queued first.
    EXPECT_DOUBLE_EQ(runner.dollarSystem->timer.countDown, 60 + 0.5 * 60 + 30);
}
