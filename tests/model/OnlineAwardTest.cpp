/*
 * Tests the awards that open after a wait, are claimed with GetAward and start the next wait. The
 * tests move the shared clock and then call Tick, so that the system takes in the new time before
 * RestTime and CanGetAward are read. Progress is kept as texts in the store, which lets Restart
 * build a new runner that goes on from the earlier one. The host records the events sent along the
 * way.
 */
#include "ModelTestSupport.h"
#include "model/NumberText.h"

class OnlineAwardTest : public ModelTest {};

TEST_F(OnlineAwardTest, FirstStartResetsAndStartsTheWait)
{
    // The level is stored as open, but this test sets no last day, so the load counts as the start
    // of a new day: it clears the mark, writes today's number and starts the wait at the present
    // clock.
    store.texts["online-1"] = "online";
    FishRunner& runner = Load();
    OnlineAwardSystem& online = *runner.onlineAwards;
    EXPECT_FALSE(online.awardLevels[0].isOpen) << "a new day closes the levels again";
    EXPECT_EQ(store.texts["online-1"], "");
    EXPECT_EQ(store.texts["onlineAwardLastDay"], "19997");
    EXPECT_EQ(online.lastTime(), kStartClock);
    runner.Tick(0.1, 1);
    EXPECT_DOUBLE_EQ(online.RestTime(), 300);
}

TEST_F(OnlineAwardTest, ClaimableOnlyAfterTheWholeWait)
{
    FishRunner& runner = Load();
    OnlineAwardSystem& online = *runner.onlineAwards;
    clock += 300;
    runner.Tick(0.1, 1);
    EXPECT_DOUBLE_EQ(online.RestTime(), 0);
    EXPECT_FALSE(online.CanGetAward()) << "a rest time of exactly 0 is not claimable yet";
    EXPECT_TRUE(host.Actions("online-can").empty());
    // Half a second past the end makes the award claimable. RestTime then reads 0, not -0.5, and
    // the second tick must not send the event again.
    clock += 0.5;
    runner.Tick(0.1, 1);
    runner.Tick(0.1, 1);
    EXPECT_TRUE(online.CanGetAward());
    EXPECT_EQ(online.RestTime(), 0);
    EXPECT_EQ(host.Actions("online-can"), (std::vector<std::string>{"online-can,online-1"}));
    EXPECT_EQ(store.texts["online-1-can"], "can");
}

TEST_F(OnlineAwardTest, WaitRunsOnWhileTheGameIsClosedAndTheEventGoesOutOncePerDay)
{
    Load();
    clock += 200;  // 100 s of the wait left
    FishRunner& later = Restart();
    later.Tick(0.1, 1);
    EXPECT_NEAR(later.onlineAwards->RestTime(), 100, 1e-6);
    // Far more than the 100 s left, so the award becomes claimable while no runner ticks. The host
    // keeps its list over the restarts, so the count of 1 spans all of them.
    clock += 3600;
    FishRunner& back = Restart();
    back.Tick(0.1, 1);
    EXPECT_TRUE(back.onlineAwards->CanGetAward());
    EXPECT_EQ(host.Actions("online-can").size(), 1u);
    FishRunner& again = Restart();
    again.Tick(0.1, 1);
    EXPECT_EQ(host.Actions("online-can").size(), 1u) << "not sent again after a restart";
}

TEST_F(OnlineAwardTest, ClaimsPayMoneyThenTheNextWaitStarts)
{
    FishRunner& runner = Load();
    OnlineAwardSystem& online = *runner.onlineAwards;
    clock += 301;
    runner.Tick(0.1, 1);
    // The first award is worth five minutes of income, on top of the 100 the user starts with. The
    // event carries the same amount with two decimals.
    double amount = User().IncomePerMinute() * 5;
    online.GetAward();
    EXPECT_DOUBLE_EQ(User().money(), 100 + amount);
    EXPECT_EQ(host.Actions("online-money"),
              (std::vector<std::string>{"online-money,online-1," + NumberText::Fixed(amount, 2)}));
    EXPECT_TRUE(host.Has("open-online-online-1"));
    EXPECT_EQ(store.texts["online-1"], "online");
    runner.Tick(0.1, 1);
    // The second wait is 600 s and counts from the claim, so 601 s later that level can be claimed
    // as well.
    EXPECT_NEAR(online.RestTime(), 600, 1e-6);
    clock += 601;
    runner.Tick(0.1, 1);
    online.GetAward();
    // Here -1 means that no level is left to wait for, unlike 0, which means the wait is over.
    EXPECT_EQ(online.RestTime(), -1);
    EXPECT_FALSE(online.CanGetAward());
    double money = User().money();
    online.GetAward();
    EXPECT_EQ(User().money(), money) << "nothing left to claim";
    EXPECT_EQ(online.awardLevels.Next(), nullptr);
}

TEST_F(OnlineAwardTest, SpecialUserAtTheCapClaimsNothingButTheLevelOpens)
{
    FishRunner& runner = Load();
    runner.IsSpecialUser(true);
    // The balance of 45.5 is already above the cap of 45. The claim adds 0 and does not pull the
    // balance down to the cap, yet the event goes out with 0.00 and the level opens.
    runner.dollarSystem->dollarMax(45.0);
    User().Dollar(45.5);
    clock += 301;
    runner.Tick(0.1, 1);
    runner.onlineAwards->GetAward();
    EXPECT_EQ(User().Dollar(), 45.5);
    EXPECT_EQ(host.Actions("online-dollar"), (std::vector<std::string>{"online-dollar,online-1,0.00"}));
    EXPECT_TRUE(runner.onlineAwards->awardLevels[0].isOpen);
}

TEST_F(OnlineAwardTest, ZeroWaitIsNeverClaimable)
{
    // A level time of 0 means no award, not one that is ready at once: even 10000 s later it
    // cannot be claimed.
    FishRunner& runner = Load([](OJson& doc) { doc["onlineAwards"]["awardLevels"][0]["time"] = 0.0; });
    clock += 10000;
    runner.Tick(0.1, 1);
    EXPECT_FALSE(runner.onlineAwards->CanGetAward());
    EXPECT_EQ(runner.onlineAwards->RestTime(), 0);
}

TEST_F(OnlineAwardTest, ClockSetBackRestartsTheWaitInsteadOfStretchingIt)
{
    FishRunner& runner = Load();
    OnlineAwardSystem& online = *runner.onlineAwards;
    runner.Tick(0.1, 1);
    // With the old start kept, the rest would grow to 300 + 7200 = 7500 s. Instead the start moves
    // to the new clock and an error is reported.
    clock -= 7200;
    runner.Tick(0.1, 1);
    EXPECT_LE(online.RestTime(), 300) << "not 300 s plus the two hours of the jump";
    EXPECT_EQ(online.lastTime(), clock);
    EXPECT_FALSE(errors.empty());
    // The same at a restart: the stored claim time lies in the future.
    store.texts["onlineAwardLastTime"] = NumberText::RoundTrip(clock + 5000);
    FishRunner& restarted = Restart();
    restarted.Tick(0.1, 1);
    EXPECT_LE(restarted.onlineAwards->RestTime(), 300);
    // Decorations: a collection wait that started "in the future" starts now.
    DecorItem& bar = restarted.fields[0].decoraters->snackBar[0];
    // Left as it is, this wait would still have over 9000 s to run, though its whole length is 60
    // s.
    bar.getMoneyTimer.startTime = clock + 9000;
    bar.getMoneyTimer.totalTime = 60;
    clock -= 10;
    restarted.Tick(0.1, 1);
    EXPECT_LE(bar.getMoneyTimer.RestTime(), 60);
}

TEST_F(OnlineAwardTest, StoredNonFiniteClaimTimeIsReplaced)
{
    // The stored day must be today's. Otherwise the new-day reset would set the claim time itself
    // and the NaN would never matter. The text "NaN" parses as a number, so the value has to be
    // checked after reading.
    store.texts["onlineAwardLastDay"] = "19997";
    store.texts["onlineAwardLastTime"] = "NaN";
    FishRunner& runner = Load();
    runner.Tick(0.1, 1);
    EXPECT_NEAR(runner.onlineAwards->RestTime(), 300, 1);
    EXPECT_EQ(store.texts["onlineAwardLastTime"], NumberText::RoundTrip(kStartClock));
}
