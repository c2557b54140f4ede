/*
 * Checks the player's wallet, experience, level and the income estimate from which the offline and
 * level-up payments are worked out. Tests load a model through the fixture, set prices, speeds or
 * stored texts, then compare the results of User() with hand-worked numbers. Several also look at
 * the side effects: texts in store, balances and actions in host, messages in errors. Restart
 * reads the same store again, which is how the stored values are checked across sessions.
 */
#include <cmath>
#include <limits>

#include "ModelTestSupport.h"
#include "model/NumberText.h"

class UserDataTest : public ModelTest {};

TEST_F(UserDataTest, NewPlayerGetsTheOriginMoneyAndAStoredZeroStays)
{
    Load();
    EXPECT_EQ(User().money(), 100);
    EXPECT_EQ(store.texts["money"], "100");
    // A stored "0" must stay apart from a missing value: a player who spent everything does not
    // get the origin money again at the next start.
    store.texts["money"] = "0";
    Restart();
    EXPECT_EQ(User().money(), 0);
}

TEST_F(UserDataTest, SpendingNeedsEnoughMoney)
{
    Load();
    EXPECT_FALSE(User().TrySpend(100.01));
    EXPECT_EQ(User().money(), 100);
    EXPECT_TRUE(User().TrySpend(100));
    EXPECT_EQ(User().money(), 0);
    // Comparisons with NaN are false, so the amount has to be refused explicitly or by a test that
    // fails for NaN.
    EXPECT_FALSE(User().TrySpend(std::nan("")));
}

// The cost of level 2 is 1000 here. AddExp checks the experience before adding, so one addition
// may pass the cost, and later ones then add nothing.
TEST_F(UserDataTest, ExperienceStopsAboveTheNextThresholdUntilLevelUp)
{
    Load();
    User().exp(1200);
    User().AddExp(50);
    EXPECT_EQ(User().exp(), 1200) << "above the next level's cost nothing is added";
    User().exp(1000);
    User().AddExp(50);
    EXPECT_EQ(User().exp(), 1050) << "at exactly the cost it still grows";

    User().exp(900);
    host.events.clear();
    // 900 goes to 960, then to 1020, which crosses 1000 and reports. The third call finds 1020
    // already above the cost, adds nothing and reports nothing.
    User().AddExp(60);
    User().AddExp(60);
    User().AddExp(30);
    EXPECT_EQ(host.Actions("can-upgrade-l2"), (std::vector<std::string>{"can-upgrade-l2"})) << "once per crossing";
}

TEST_F(UserDataTest, LevelUpOpensTheNextLevelAndKeepsExperience)
{
    Load();
    CaptureDebugLog();
    EXPECT_FALSE(User().UpgradeLevel());
    EXPECT_EQ(debugLines.back(), "不能升级");
    User().exp(1500);
    EXPECT_TRUE(User().UpgradeLevel());
    EXPECT_EQ(User().UserLevel(), 2);
    EXPECT_EQ(User().exp(), 1500);
    EXPECT_EQ(store.texts["l2"], "upgrade");
    // rfind with position 0 tests for a prefix, so the rest of the log line is free to vary.
    EXPECT_EQ(debugLines.back().rfind("当前等级2", 0), 0u) << debugLines.back();
    // With every level open there is no next one, so no amount of experience can buy an upgrade.
    for (auto& level : User().expLevels) level->isOpen = true;
    User().exp(1e9);
    EXPECT_FALSE(User().UpgradeLevel()) << "at the top level";
}

TEST_F(UserDataTest, IncomeEstimateAveragesTheThreeHighestKinds)
{
    FishRunner& runner = Load();
    FishField& f1 = runner.fields[0];
    // Seat level 1, enterSpeed 2, getTime 2, waitTime 5, MaxSeatDis 10:
    // catch rate = 180 / (2 * 10 / 2 + 3 * 7) = 180 / 31, below createSpeed 30.
    double rate = 180.0 / 31.0;
    EXPECT_DOUBLE_EQ(User().IncomePerMinute(), 5 * rate * 1.0);
    for (auto& kind : f1.fishTypes) kind->isOpen = true;
    f1.fishTypes[0].levels[2].isOpen = true;  // price 11
    // A kind counts with the price of its highest open level: the first kind now gives 11 instead
    // of 5, and the average is 43 / 3.
    EXPECT_DOUBLE_EQ(User().IncomePerMinute(), (11 + 12 + 20) / 3.0 * rate);
    f1.seats[5].isOpen = true;  // level 6: rate 6 * 180 / 31 = 34.8, capped at 30
    f1.additions[1].isOpen = true;
    EXPECT_DOUBLE_EQ(User().IncomePerMinute(), (11 + 12 + 20) / 3.0 * 30 * 1.5);
    // Level-up award base: I + I * (U * 0.5) / (U + 5) at level 1.
    double income = User().IncomePerMinute();
    // In numbers: 43 / 3 * 30 * 1.5 = 645 a minute, and 645 + 645 * 0.5 / 6 = 698.75.
    EXPECT_DOUBLE_EQ(User().LevelAwardBase(), income + income * 0.5 / 6);
    EXPECT_DOUBLE_EQ(User().LevelAward(), User().LevelAwardBase() * 1.0);
}

TEST_F(UserDataTest, IncomeIsZeroWhenTheEstimateHasNoMeaning)
{
    FishRunner& runner = Load([](OJson& doc) {
        doc["constValue"]["MaxSeatDis"] = 0.0;
        doc["fields"][0]["catchSpeeds"][0]["enterSpeed"] = 0.0;
        doc["fields"][0]["catchSpeeds"][0]["getTime"] = 0.0;
        doc["fields"][0]["catchSpeeds"][0]["waitTime"] = 0.0;
    });
    EXPECT_EQ(User().IncomePerMinute(), 0) << "0/0 would be NaN";
    // The award is worked out from the income, so a NaN estimate would end up in the wallet here.
    // An income of 0 leaves the money at 100.
    runner.onlineAwards->GetAward();
    EXPECT_TRUE(std::isfinite(User().money()));
    EXPECT_EQ(User().money(), 100);
}

// The rate is 180 / (2 * MaxSeatDis / enterSpeed + 3 * (getTime + waitTime)), capped at
// createSpeed. The rows in order make the divisor 0, infinite, NaN and 10 - 60 = -50. A zero
// divisor means an unlimited rate, which the cap turns into 30; the other three give no income.
TEST_F(UserDataTest, IncomeAtTheEdgesOfTheCatchRate)
{
    FishRunner& runner = Load();
    CatchSpeedLevel& speed = runner.fields[0].catchSpeeds[0];
    // Price 5, createSpeed 30, addition 1 on the first farm.
    struct Case {
        double maxSeatDis, enterSpeed, getTime, waitTime, income;
        const char* why;
    };
    const Case cases[] = {
        {0, 2, 0, 0, 5 * 30.0, "no time per catch: the refill speed alone limits"},
        {10, 0, 2, 5, 0, "persons that never arrive catch nothing"},
        {0, 0, 0, 0, 0, "0/0 has no meaning"},
        {10, 2, -20, 0, 0, "a negative time per catch has no meaning"},
    };
    for (const Case& c : cases) {
        runner.constValue->MaxSeatDis = c.maxSeatDis;
        speed.enterSpeed = c.enterSpeed;
        speed.getTime = c.getTime;
        speed.waitTime = c.waitTime;
        EXPECT_DOUBLE_EQ(User().IncomePerMinute(), c.income) << c.why;
    }
}

TEST_F(UserDataTest, OfflineMoneyTable)
{
    FishRunner& runner = Load();
    // An income of exactly 60 a minute: price 60 with a catch rate capped at createSpeed 1.
    runner.fields[0].fishTypes[0].levels[0].price = 60;
    runner.fields[0].createSpeeds[0].createSpeed = 1;
    ASSERT_DOUBLE_EQ(User().IncomePerMinute(), 60);
    // Whole minutes count, so 59 s pays nothing. Longer absences pay less a minute: from 1800 to
    // 7200 s, 90 minutes add 540, or 6 a minute on average instead of 60. 100000 s pays no more
    // than 7200 s, and a negative time pays nothing.
    const std::pair<int, double> cases[] = {{0, 0},      {59, 0},      {60, 60},       {120, 120},
                                            {1800, 624}, {7200, 1164}, {100000, 1164}, {-5, 0}};
    for (auto [second, money] : cases) EXPECT_NEAR(User().OfflineMoney(second), money, 1e-9) << second;
}

TEST_F(UserDataTest, OfflineTicketsNeverDivideByZero)
{
    FishRunner& runner = Load();
    runner.constValue->getTicketMaxInterval = 60;
    // At an interval of 60 a ticket takes 600 s: 7200 / 600 = 12, and 3599 / 600 is cut to 5.
    // 100000 s gives no more than 7200 s does.
    EXPECT_EQ(User().OfflineTickets(7200), 12);
    EXPECT_EQ(User().OfflineTickets(100000), 12);
    EXPECT_EQ(User().OfflineTickets(3599), 5);
    runner.constValue->getTicketMaxInterval = 0;
    EXPECT_EQ(User().OfflineTickets(3600), 0);
    runner.constValue->getTicketMaxInterval = -60;
    EXPECT_EQ(User().OfflineTickets(3600), 0);
    // A tiny positive interval passes a test for zero or less, but the quotient is far beyond the
    // range of an int, so it must be limited before the conversion.
    runner.constValue->getTicketMaxInterval = 1e-300;
    EXPECT_EQ(User().OfflineTickets(3600), std::numeric_limits<std::int32_t>::max()) << "saturates, no overflow";
}

TEST_F(UserDataTest, LevelAwardPaysDollarsAndTicketsOnlyToSpecialUsers)
{
    FishRunner& runner = Load();
    User().GiveLevelAward(3, 1.5, 2);
    EXPECT_EQ(User().Dollar(), 0);
    EXPECT_EQ(User().Ticket(), 0);
    // Reading the award after the payment is fine, as it depends on income and level and not on
    // the money held.
    double award = User().LevelAward();
    EXPECT_DOUBLE_EQ(User().money(), 100 + award * 3);
    EXPECT_EQ(host.Actions("get-level-up").back(), "get-level-up,3,2," + NumberText::Fixed(award, 2));
    runner.IsSpecialUser(true);
    User().GiveLevelAward(1, 1.5, 2);
    EXPECT_EQ(User().Dollar(), 1.5);
    EXPECT_EQ(User().Ticket(), 2);
    ASSERT_FALSE(host.balances.empty());
    EXPECT_EQ(host.balances.back().first, 1.5f);
    // The host gets the cap as an int beside the balance, so 46.7 arrives as 46 and is not rounded
    // up to 47.
    runner.dollarSystem->dollarMax(46.7);
    User().Dollar(2.25);
    EXPECT_EQ(host.balances.back(), (std::pair<float, int>{2.25f, 46})) << "the cap cut to an integer";
    std::size_t reports = host.balances.size();
    User().Dollar(0);
    EXPECT_EQ(host.balances.size(), reports) << "writing 0 only stores it";
}

TEST_F(UserDataTest, NonFiniteAmountsNeverReachTheWallet)
{
    Load();
    User().AddMoney(std::nan(""));
    User().AddMoney(std::numeric_limits<double>::infinity());
    User().money(std::nan(""));
    User().AddExp(std::nan(""));
    User().Dollar(std::numeric_limits<double>::infinity());
    EXPECT_EQ(User().money(), 100);
    EXPECT_EQ(User().exp(), 0);
    EXPECT_EQ(User().Dollar(), 0);
    EXPECT_EQ(store.texts["money"], "100");
    // One error for each of the five refused writes above; the earlier values stay both in memory
    // and in the store.
    EXPECT_EQ(errors.size(), 5u);
}

TEST_F(UserDataTest, StoredNonFiniteOrCorruptValuesReadAsSafeValues)
{
    // The texts are stored before Load, so the first read of the model already meets them.
    store.texts["money"] = "NaN";
    store.texts["exp"] = "Infinity";
    store.texts["Dollar"] = "-Infinity";
    store.texts["Ticket"] = "lots";
    Load();
    EXPECT_EQ(User().money(), 0);
    EXPECT_EQ(User().exp(), 0);
    EXPECT_EQ(User().Dollar(), 0);
    EXPECT_EQ(User().Ticket(), 0);
    EXPECT_EQ(store.texts["money"], "0") << "the safe value replaces the non-finite one";
    EXPECT_EQ(store.texts["Ticket"], "lots") << "an unparseable text is left for a person to look at";
    EXPECT_GE(errors.size(), 4u);
    User().AddMoney(5);
    EXPECT_EQ(User().money(), 5);

    store.texts.clear();
    // Unlike "NaN", which parses as a number and becomes 0, "abc" is no number at all, so the
    // player starts with the origin money.
    store.texts["money"] = "abc";
    Restart();
    EXPECT_EQ(User().money(), 100) << "unreadable money counts as none stored";
}
