/*
 * Drives the farms through a runner built from the fixture document: pond refill, the periodic
 * save and tap reports, seat pauses, and the queries that depend on player or seat levels. A test
 * forces a state by writing fields such as isOpen, fishNum or needLevel, then ticks or taps, and
 * reads back timers, the fake store and the recording host. Time moves only by explicit ticks, so
 * expected countdowns depend on the order of the ticks before them. Many expected numbers come
 * from the fixture document and move with it.
 */
#include <cmath>

#include "ModelTestSupport.h"

class FieldTest : public ModelTest {};

TEST_F(FieldTest, PondRefillsOneFishPerExpiryUpToTheCapacity)
{
    FishRunner& runner = Load();
    FishField& field = runner.fields[0];
    EXPECT_EQ(field.fishNum, 10) << "the pond starts full";
    // 60 seconds / 30 fish gives one fish every 2 seconds.
    EXPECT_DOUBLE_EQ(field.createFishTimer.totalTime, 2) << "30 fish a minute";
    runner.Tick(2, 1);
    EXPECT_EQ(field.fishNum, 10);
    EXPECT_DOUBLE_EQ(field.createFishTimer.countDown, 2) << "the timer restarts also on a full pond";
    field.fishNum = 3;
    // Five seconds hold two whole periods of 2, but expiry is handled once per tick: the pond goes
    // from 3 to 4 and the remaining second is not carried over.
    runner.Tick(5, 1);
    EXPECT_EQ(field.fishNum, 4) << "a long step adds one fish";
    EXPECT_DOUBLE_EQ(field.createFishTimer.countDown, 2) << "overshoot dropped";
}

TEST_F(FieldTest, SpeedUpScalesOnlyTheFarms)
{
    FishRunner& runner = Load();
    runner.IsSpecialUser(true);
    // Read after the setter, because becoming a special user draws a new random time for this
    // timer.
    double ticket = runner.dollarSystem->timer.countDown;
    // The second argument multiplies the step for the open farm, 0.5 * 2 = 1, so its timer goes
    // from 2 to 1. The save period (15 to 14.5) and the tap window (60 to 59.5) run on plain time.
    runner.Tick(0.5, 2);
    EXPECT_DOUBLE_EQ(runner.fields[0].createFishTimer.countDown, 1);
    EXPECT_DOUBLE_EQ(runner.SaveDataTimer().countDown, 14.5);
    EXPECT_DOUBLE_EQ(runner.TouchCounterTimer().countDown, 59.5);
    EXPECT_DOUBLE_EQ(runner.dollarSystem->timer.countDown, ticket - 0.5);
    EXPECT_DOUBLE_EQ(runner.fields[1].createFishTimer.countDown, 2) << "closed farms do not move";
}

TEST_F(FieldTest, SavePeriodAndTapWindow)
{
    FishRunner& runner = Load();
    runner.Tick(40, 1);
    EXPECT_EQ(store.saves, 1) << "one save per expiry however large the step";
    EXPECT_DOUBLE_EQ(runner.SaveDataTimer().countDown, 15);
    runner.OnTouchGround(runner.fields[0]);
    runner.OnTouchWater(runner.fields[0]);
    runner.OnTouchWater(runner.fields[0]);
    // The first tick left 60 - 40 = 20 seconds of the tap window, so this step ends it exactly and
    // reports the one ground tap and two water taps made since.
    runner.Tick(20, 1);
    EXPECT_EQ(host.Actions("touch"), (std::vector<std::string>{"touch,1,2"}));
    // A whole new window passes without taps. The counts were cleared by the previous report,
    // hence 0,0.
    runner.Tick(60, 1);
    EXPECT_EQ(host.Actions("touch").back(), "touch,0,0") << "sent also when nothing was tapped";
}

TEST_F(FieldTest, ChangeFieldStopsAtTheEnds)
{
    FishRunner& runner = Load();
    runner.ChangeField(10);
    EXPECT_EQ(runner.curFieldIndex, 2);
    EXPECT_EQ(&runner.CurrentField(), &runner.fields[2]);
    runner.ChangeField(-10);
    EXPECT_EQ(runner.curFieldIndex, 0);
}

TEST_F(FieldTest, GroundTapEndsTheWaitOfWaitingFirstPersonsBeforeTheFirstClosedSeat)
{
    FishRunner& runner = Load();
    FishField& field = runner.fields[0];
    // Seat 2 stays closed and leaves a gap before the open seat 3. The tap goes through the seats
    // in order and stops at that gap.
    for (int i : {0, 1, 3}) field.seats[static_cast<std::size_t>(i)].isOpen = true;
    for (int i : {0, 1, 3}) {
        Person& first = *field.seats[static_cast<std::size_t>(i)].persons[0];
        first.ChangeState(Person::WAIT);
        // SetTime fills both the total and the countdown. A tap zeroes only the countdown, so an
        // ended wait shows as 0 of 4.
        first.timer.SetTime(4);
    }
    field.seats[1].persons[1]->ChangeState(Person::WAIT);
    field.seats[1].persons[1]->timer.SetTime(4);
    runner.OnTouchGround(field);
    EXPECT_EQ(field.seats[0].persons[0]->timer.countDown, 0);
    EXPECT_EQ(field.seats[0].persons[0]->timer.totalTime, 4);
    EXPECT_EQ(field.seats[1].persons[0]->timer.countDown, 0);
    EXPECT_EQ(field.seats[1].persons[1]->timer.countDown, 4) << "second persons are not touched";
    EXPECT_EQ(field.seats[3].persons[0]->timer.countDown, 4) << "beyond the first closed seat";

    // With the very first seat closed no seat is reached, so seat 1 keeps its 4 seconds although
    // it is open. The tap itself is still counted.
    field.seats[0].isOpen = false;
    field.seats[1].persons[0]->timer.SetTime(4);
    runner.OnTouchGround(field);
    EXPECT_EQ(field.seats[1].persons[0]->timer.countDown, 4);
    EXPECT_EQ(runner.TouchGroundTimes(), 2);
}

TEST_F(FieldTest, WaterTapAddsAShareOfTheCapacity)
{
    FishRunner& runner = Load();
    FishField& field = runner.fields[0];
    field.fishNum = 0;
    runner.OnTouchWater(field);
    EXPECT_EQ(field.fishNum, 3) << "ceil(0.25 * 10)";
    // The same share of 3 would give 12 here, so the result is held at the capacity of 10.
    field.fishNum = 9;
    runner.OnTouchWater(field);
    EXPECT_EQ(field.fishNum, 10);
}

TEST_F(FieldTest, InitialPlacementStartsAboutHalfTheSeatsEmpty)
{
    // For a number of open seats, how many of them start with nobody there: half, rounded up, so 5
    // open seats give 3 and 6 also give 3.
    struct Case {
        int open;
        int idle;
    };
    for (Case c : {Case{1, 1}, Case{2, 1}, Case{5, 3}, Case{6, 3}}) {
        SCOPED_TRACE(c.open);
        // Seat 1 is open in the document, the others are opened by stored ways. The texts must be
        // in place before Restart, since the new model reads them while it loads.
        store.texts.clear();
        for (int i = 2; i <= c.open; ++i) store.texts["f1-s" + std::to_string(i)] = "money";
        FishRunner& runner = Restart();
        int idle = 0, waiting = 0;
        for (auto& seat : runner.fields[0].seats) {
            const Person& first = *seat->persons[0];
            EXPECT_EQ(seat->persons[1]->state, Person::IDLE);
            if (!seat->isOpen) {
                EXPECT_EQ(first.state, Person::IDLE);
                EXPECT_EQ(seat->nextTimer.countDown, 0);
                continue;
            }
            if (first.state == Person::IDLE) {
                idle++;
                // A seat that starts empty has a random pause drawn, from 1 up to but not
                // including 3 seconds.
                EXPECT_GE(seat->nextTimer.countDown, 1);
                EXPECT_LT(seat->nextTimer.countDown, 3);
            } else {
                EXPECT_TRUE(first.state == Person::WAIT || first.state == Person::DOWN || first.state == Person::IN)
                    << first.state;
                EXPECT_GE(first.gotFishMax, 3);
                waiting += first.state == Person::WAIT;
            }
        }
        EXPECT_EQ(idle, c.idle);
        // With a single open seat, that seat is the empty one, so there is no fishing seat to
        // check.
        if (c.open > 1) {
            EXPECT_GE(waiting, 1) << "the first fishing seat starts in wait";
        }
    }
}

TEST_F(FieldTest, PauseRunsOnlyWhileTheActivePersonIsOutOrAbsent)
{
    FishRunner& runner = Load();
    FieldSeat& seat = runner.fields[0].seats[0];
    for (const std::string* state : {&Person::IN, &Person::DOWN, &Person::WAIT, &Person::UP, &Person::REST}) {
        seat.persons[0]->ChangeState(*state);
        // Set after the state change, so that the tick starts from exactly 2. The comparison below
        // is exact, and even a step of 0.001 would show.
        seat.nextTimer.SetTime(2);
        seat.Tick(0.001);
        EXPECT_EQ(seat.nextTimer.countDown, 2) << *state;
    }
    // A newly opened seat: both idle and no pause drawn, so someone walks in at once.
    FieldSeat& fresh = runner.fields[0].seats[1];
    // The raw pointer follows the person, not the slot, so it still identifies the same person
    // after the tick has swapped the two owners.
    Person* second = fresh.persons[1].get();
    fresh.Unlock("money");
    runner.Tick(0.01, 1);
    EXPECT_EQ(fresh.persons[0].get(), second) << "the two persons swapped";
    EXPECT_EQ(second->state, Person::IN);
    EXPECT_GT(fresh.nextTimer.countDown, 0);
}

TEST_F(FieldTest, SeatProgressWithinTheFarmLevel)
{
    FishRunner& runner = Load([](OJson& doc) {
        OJson seats = OJson::array();
        // Ten seats in two farm levels of five, put into the document before the model is built
        // from it.
        for (int k = 1; k <= 10; ++k) {
            seats.push_back({{"ID", "f1-s" + std::to_string(k)},
                             {"Level", k},
                             {"isOpen", k == 1},
                             {"cost", 10.0 * k},
                             {"maxFishNum", 10},
                             {"mapLevel", k <= 5 ? 1 : 2}});
        }
        doc["fields"][0]["seats"] = seats;
    });
    auto& seats = runner.fields[0].seats;
    // Progress is the number of seats past the first one of the farm level, divided by the
    // distance to the first seat of the next farm level: seat 3 gives 2 / 5 = 0.4. The last farm
    // level has no next one and divides by the distance to its own last seat: seat 10 gives 4 / 4
    // = 1.
    const std::pair<int, double> cases[] = {{1, 0}, {3, 0.4}, {5, 0.8}, {6, 0}, {10, 1}};
    for (auto [level, progress] : cases) {
        // Also closes the seats above the level, so a case does not depend on the one before it.
        for (int i = 0; i < seats.Count(); ++i) seats[static_cast<std::size_t>(i)].isOpen = i < level;
        EXPECT_DOUBLE_EQ(runner.fields[0].SeatProgress(), progress) << "level " << level;
    }
    // A last farm level of a single seat would be 0/0.
    seats[9].mapLevel = 3;
    // All ten seats are still open from the last case, so seat 9 is the current one and alone in
    // its farm level.
    EXPECT_EQ(runner.fields[0].SeatProgress(), 1);
}

TEST_F(FieldTest, BossPictureByPlayerAndFarmLevels)
{
    FishRunner& runner = Load();
    // Sets the player level in both directions, as levels above it are closed again. Writing the
    // flags directly runs no unlock handlers.
    auto levelUpTo = [&](int level) {
        for (int i = 0; i < User().expLevels.Count(); ++i)
            User().expLevels[static_cast<std::size_t>(i)].isOpen = i < level;
    };
    levelUpTo(1);
    EXPECT_EQ(runner.fields[1].BossAvatar(), 2) << "below the farm's level: the level it needs";
    EXPECT_EQ(runner.fields[0].BossAvatar(), 1) << "the current level's boss";
    // The next farm needs level 3, which level 4 has reached, so the first farm shows the boss of
    // level 3 - 1 = 2, and that is picture 1.
    levelUpTo(4);
    EXPECT_EQ(runner.fields[0].BossAvatar(), 1) << "the next farm is reachable: the level before it";
    EXPECT_EQ(runner.fields[1].BossAvatar(), 2);
    levelUpTo(5);
    EXPECT_EQ(runner.fields[2].BossAvatar(), 3) << "the last farm has no following farm";
    // A needed level of 0 asks for the boss of level -1 and gets the first one. The 99 below lies
    // past the end and gets the last one.
    runner.fields[1].needLevel = 0;
    EXPECT_EQ(runner.fields[0].BossAvatar(), 1) << "out-of-range index is clamped";
    runner.fields[1].needLevel = 99;
    levelUpTo(1);
    EXPECT_EQ(runner.fields[1].BossAvatar(), 3);
}

TEST_F(FieldTest, SeatDistancesSkipWhatIsNoSeat)
{
    FishRunner& runner = Load();
    // Three entries are refused with one error each: a farm ID, an unknown seat and a negative
    // distance. The refused seat keeps the distance it had.
    runner.SetSeatDistances({{"f1-s1", 12.5}, {"f1", 3}, {"f9-s1", 4}, {"f1-s2", -1}, {"f2-s3", 7}});
    EXPECT_EQ(runner.fields[0].seats[0].distance, 12.5);
    EXPECT_EQ(runner.fields[1].seats[2].distance, 7) << "keys after a bad one are still set";
    EXPECT_GE(runner.fields[0].seats[1].distance, 10);
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(FieldTest, SpecialUserSetterHasNoEqualityTest)
{
    FishRunner& runner = Load();
    int calls = 0;
    runner.onChangeToSpecialUser.Add([&] { calls++; });
    // Each switch to special user takes two values, and the timer uses the second: 0.1 gives 66
    // seconds, 0.8 gives 108.
    ScriptRandom({0.9, 0.1, 0.9, 0.8});
    runner.IsSpecialUser(true);
    double first = runner.dollarSystem->timer.countDown;
    runner.IsSpecialUser(true);
    EXPECT_EQ(calls, 2);
    EXPECT_DOUBLE_EQ(first, 60 + 0.1 * 60);
    EXPECT_DOUBLE_EQ(runner.dollarSystem->timer.countDown, 60 + 0.8 * 60);
    // Switching off runs no handler, so the count stays at 2.
    runner.IsSpecialUser(false);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(runner.IsSpecialUser());
}

TEST_F(FieldTest, BadTickStepsAreTreatedAsZero)
{
    FishRunner& runner = Load();
    double before = runner.fields[0].createFishTimer.countDown;
    runner.Tick(std::nan(""), 1);
    runner.Tick(-5, 1);
    // The plain step of 1 is valid and still counts. The infinite speed-up acts as a factor of 1,
    // so the farm timer moves by exactly 1 second over all three calls.
    runner.Tick(1, std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(runner.fields[0].createFishTimer.countDown, before - 1);
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(FieldTest, OpeningQueriesFollowThePlayerLevel)
{
    FishRunner& runner = Load();
    FishField& f1 = runner.fields[0];
    FishField& f2 = runner.fields[1];  // needLevel 3, three adverts
    EXPECT_FALSE(f2.CanOpen());
    // Adverts can open things ahead of the player level: up to an allowance of 4 levels for farms
    // and 2 for fish kinds. The needed level less the allowance must be below the player level.
    EXPECT_TRUE(f2.CanSeeAd()) << "3 - 4 < 1";
    runner.fields[2].needAdTimes = 0;
    EXPECT_FALSE(runner.fields[2].CanSeeAd());
    FishType& second = f1.fishTypes[1];  // needLevel 2, cost 400
    FishType& third = f1.fishTypes[2];  // needLevel 3
    EXPECT_TRUE(second.CanSeeAd()) << "2 - 2 < 1";
    EXPECT_FALSE(third.CanSeeAd()) << "3 - 2 < 1 fails at level 1";
    User().money(1000);
    EXPECT_FALSE(f1.CanOpenFishType()) << "affordable but the level is missing";
    // Indices 1 and 2 are levels 2 and 3, so the player is now at level 3. For the third kind 3 -
    // 2 = 1 is below 3, and for the second only the money decides: 1000 covers 400, 399 does not.
    User().expLevels[1].isOpen = true;
    User().expLevels[2].isOpen = true;
    EXPECT_TRUE(f2.CanOpen());
    EXPECT_TRUE(third.CanSeeAd());
    EXPECT_TRUE(f1.CanOpenFishType());
    User().money(399);
    EXPECT_FALSE(f1.CanOpenFishType());
}
