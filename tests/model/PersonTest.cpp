/*
 * Follows a person at a farm seat through a turn of walking in, fishing, resting and walking out,
 * and checks the rules for which fish is caught and what it pays. Some tests tick the whole
 * runner, others only the person, and timers are set by hand to skip to the moment of interest.
 * The outcome also depends on state shared with the rest of the model: the field's stock in
 * fishNum, the buffs, the ticket timer and the user's money and experience.
 */
#include <map>
#include <set>

#include "ModelTestSupport.h"

class PersonTest : public ModelTest {
protected:
    // Farm 1 with only its first seat open, the walk at 12 units and speed 4.
    FishRunner& LoadOneSeat()
    {
        FishRunner& runner = Load([](OJson& doc) { doc["fields"][0]["catchSpeeds"][0]["enterSpeed"] = 4.0; });
        runner.SetSeatDistances({{"f1-s1", 12}});
        return runner;
    }
};

TEST_F(PersonTest, ATurnRunsThroughEveryStateAndPaysEachCatch)
{
    FishRunner& runner = LoadOneSeat();
    FieldSeat& seat = runner.fields[0].seats[0];
    // An idle person and a seat timer at 0 make the next tick start a turn. That tick is only 1 ms
    // long, so the walk in is measured almost from its start.
    seat.persons[0]->ChangeState(Person::IDLE);
    seat.nextTimer.SetTime(0);
    runner.Tick(0.001, 1);
    Person* p = seat.persons[0].get();
    ASSERT_EQ(p->state, Person::IN);
    double money = User().money();
    double exp = User().exp();

    std::vector<std::pair<std::string, double>> spans;  // state and how long it lasted
    std::string state = p->state;
    double since = 0, t = 0;
    const double step = 0.001;
    // Each change of state closes one span. The step of 1 ms keeps the measured lengths within the
    // 0.01 tolerance, and the limit of 200 s ends the loop if the turn never finishes.
    while (t < 200 && p->state != Person::IDLE) {
        runner.Tick(step, 1);
        t += step;
        if (p->state != state) {
            spans.emplace_back(state, t - since);
            state = p->state;
            since = t;
        }
    }
    ASSERT_EQ(p->state, Person::IDLE);
    ASSERT_GE(spans.size(), 2u);
    EXPECT_EQ(spans.front().first, Person::IN);
    EXPECT_NEAR(spans.front().second, 3.0, 0.01) << "12 units at speed 4";
    EXPECT_EQ(spans.back().first, Person::OUT);
    EXPECT_NEAR(spans.back().second, 3.0, 0.01);
    int catches = 0;
    // The first and last spans are the walks, checked above, so only those between them are
    // visited. Each UP span ends in one catch, and their number must match the quota drawn for
    // this turn.
    for (std::size_t i = 1; i + 1 < spans.size(); ++i) {
        auto& [name, length] = spans[i];
        if (name == Person::DOWN)
            EXPECT_NEAR(length, 1.0, 0.01) << "getTime 2 x DownRate 0.5";
        else if (name == Person::WAIT) {
            // The length is drawn anew for each wait, so only its range from 4 up to 6 s can be
            // checked.
            EXPECT_GE(length, 4.0 - 0.01);
            EXPECT_LT(length, 6.0 + 0.01);
        } else if (name == Person::UP) {
            EXPECT_NEAR(length, 1.0, 0.01);
            catches++;
        } else if (name == Person::REST) {
            EXPECT_NEAR(length, 2.0, 0.01);
        } else {
            ADD_FAILURE() << "unexpected state " << name;
        }
    }
    EXPECT_EQ(catches, p->gotFishMax);
    EXPECT_EQ(p->gotFishNum, p->gotFishMax);
    // Each catch pays 5 x 1 + decoration total 1 = 6, as money and as experience.
    EXPECT_DOUBLE_EQ(User().money() - money, 6.0 * catches);
    EXPECT_DOUBLE_EQ(User().exp() - exp, 6.0 * catches);
    EXPECT_EQ(p->curFish, nullptr);
}

TEST_F(PersonTest, QuotasAndWaitLengthsStayInTheirRanges)
{
    FishRunner& runner = LoadOneSeat();
    Person& p = *runner.fields[0].seats[0].persons[1];
    std::set<int> quotas;
    // Both the quota and the wait length are random. Over 300 rounds each of the quotas 3, 4 and 5
    // should turn up, and no other. Entering WAIT sets the countdown to the full length just
    // drawn.
    for (int i = 0; i < 300; ++i) {
        p.ResetCatchCount();
        quotas.insert(p.gotFishMax);
        p.ChangeState(Person::WAIT);
        ASSERT_GE(p.timer.totalTime, 4.0);
        ASSERT_LT(p.timer.totalTime, 6.0);
        ASSERT_EQ(p.timer.countDown, p.timer.totalTime);
    }
    EXPECT_EQ(quotas, (std::set<int>{3, 4, 5}));
    p.ChangeState(Person::DOWN);
    EXPECT_EQ(p.timer.countDown, 1) << "other states measure the part still to go";
}

TEST_F(PersonTest, FishKindIsOneOfTheThreeHighestOpenKinds)
{
    FishRunner& runner = Load([](OJson& doc) {
        auto& kinds = doc["fields"][0]["fishTypes"];
        // Two copies of the third kind make five in all, so that "the three highest" differs from
        // "all open kinds". They need their own IDs because the draws are counted by ID.
        for (int j = 4; j <= 5; ++j) {
            OJson kind = kinds[2];
            kind["ID"] = "f1-k" + std::to_string(j);
            kind["levels"][0]["ID"] = "f1-k" + std::to_string(j) + "-1";
            kinds.push_back(kind);
        }
    });
    FishField& field = runner.fields[0];
    Person& p = *field.seats[0].persons[1];
    auto draw = [&](int n) {
        std::map<std::string, int> seen;
        for (int i = 0; i < n; ++i) {
            // A draw uses up one fish, so the stock is refilled each time; otherwise the pond
            // would be empty after five draws.
            field.fishNum = 5;
            seen[field.TakeFish(p)->ID]++;
        }
        return seen;
    };
    EXPECT_EQ(draw(50), (std::map<std::string, int>{{"f1-k1-1", 50}}));
    for (auto& kind : field.fishTypes) kind->isOpen = true;
    auto seen = draw(3000);
    ASSERT_EQ(seen.size(), 3u);
    // Of 3000 draws each kind should get about 1000, with a standard deviation near 26. The
    // tolerance of 120 is over four times that, so chance alone hardly ever fails the check.
    for (const char* id : {"f1-k3-1", "f1-k4-1", "f1-k5-1"}) EXPECT_NEAR(seen[id], 1000, 120) << id;
}

TEST_F(PersonTest, TicketOnlyWhenEveryConditionHolds)
{
    FishRunner& runner = LoadOneSeat();
    FishField& field = runner.fields[0];
    Person& p = *field.seats[0].persons[1];
    struct Case {
        const char* name;
        bool special, timerDone, inScreen, rainbow, canGet, superMan, ticket;
    };
    // The first row meets every condition, and each later row breaks exactly one, so a failing row
    // names the condition that is not honoured.
    const Case cases[] = {
        {"all hold", true, true, true, false, true, false, true},
        {"not special", false, true, true, false, true, false, false},
        {"timer running", true, false, true, false, true, false, false},
        {"off screen", true, true, false, false, true, false, false},
        {"rainbow active", true, true, true, true, true, false, false},
        {"button never shown", true, true, true, false, false, false, false},
        {"superman", true, true, true, false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one runner, so every condition is set again for each. The ticket timer
        // needs it above all, since a ticket handed out in the row before has restarted it.
        runner.IsSpecialUser(c.special);
        runner.dollarSystem->timer.SetTime(c.timerDone ? 0 : 10);
        p.inScreen = c.inScreen;
        runner.buffs->rainbow->state = c.rainbow ? Buff::BuffActive : Buff::BuffHide;
        LocalData::Set("CanGetTicket", std::int32_t{c.canGet ? 1 : 0});
        p.IsSuperMan(c.superMan);
        field.fishNum = 5;
        const FishLevel* fish = field.TakeFish(p);
        ASSERT_NE(fish, nullptr);
        EXPECT_EQ(fish->IsTicket(), c.ticket);
        if (c.ticket) {
            EXPECT_EQ(field.fishNum, 5) << "a ticket uses no stock";
            EXPECT_GT(runner.dollarSystem->timer.countDown, 0) << "the ticket timer restarts";
        }
        // The condition takes in all three terms before the question mark: a ticket, the rainbow
        // or a superman leaves the stock at 5, and an ordinary catch lowers it to 4.
        EXPECT_EQ(field.fishNum, c.ticket || c.rainbow || c.superMan ? 5 : 4);
    }
    EXPECT_EQ(field.FishPrice(FishLevel::Ticket()), 1) << "a ticket pays the rounded decoration total";
}

TEST_F(PersonTest, EmptyPondKeepsTheWaitAndRetries)
{
    FishRunner& runner = LoadOneSeat();
    CaptureDebugLog();
    FishField& field = runner.fields[0];
    Person& p = *field.seats[0].persons[0];
    p.ResetCatchCount();
    p.ChangeState(Person::WAIT);
    // The wait is over at once but the pond is empty. The 100 s on the fish timer keep the field
    // from adding a fish during these short ticks.
    p.timer.SetTime(0);
    field.fishNum = 0;
    field.createFishTimer.SetTime(100);
    runner.Tick(0.01, 1);
    runner.Tick(0.01, 1);
    EXPECT_EQ(p.state, Person::WAIT);
    // One line for each tick: the person tries again every time instead of starting a new wait.
    EXPECT_EQ(std::count(debugLines.begin(), debugLines.end(), "鱼不够"), 2);
    // A single fish is enough to end the wait on the next tick. It leaves the stock when the line
    // goes up, and the person holds it in curFish until the catch.
    field.fishNum = 1;
    runner.Tick(0.01, 1);
    EXPECT_EQ(p.state, Person::UP);
    EXPECT_EQ(field.fishNum, 0);
    EXPECT_NE(p.curFish, nullptr);
}

TEST_F(PersonTest, SupermanFlagChanges)
{
    FishRunner& runner = LoadOneSeat();
    Person& p = *runner.fields[0].seats[0].persons[1];
    int changes = 0;
    p.onSuperManChange = [&](Person&) { changes++; };
    // A count left over from earlier must be cleared by the change, while the quota of 0 stands
    // for a person that has not begun a turn.
    p.gotFishNum = 2;
    p.gotFishMax = 0;
    p.IsSuperMan(true);
    EXPECT_EQ(p.state, Person::REST);
    EXPECT_EQ(p.timer.countDown, 3) << "three rest lengths";
    EXPECT_EQ(p.gotFishNum, 0);
    p.IsSuperMan(true);
    EXPECT_EQ(changes, 1) << "setting the same value does nothing";
    // An idle person that never had a turn (quota 0) rests, then walks out.
    runner.buffs->superMan->state = Buff::BuffActive;
    // Only the person is ticked. The 700 steps bound the loop at 7 s, which must be enough for the
    // long rest to run out.
    for (int i = 0; i < 700 && p.state == Person::REST; ++i) p.Tick(0.01);
    EXPECT_EQ(p.state, Person::OUT);
    p.gotFishNum = 4;
    // Dropping the flag also clears the count and starts a rest, this time of normal length.
    p.IsSuperMan(false);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(p.gotFishNum, 0);
    EXPECT_EQ(p.state, Person::REST);
    EXPECT_EQ(p.timer.countDown, 1) << "a normal rest";
}

TEST_F(PersonTest, SupermanFishesWithoutQuotaUntilTheBuffEnds)
{
    FishRunner& runner = LoadOneSeat();
    FishField& field = runner.fields[0];
    Person& p = *field.seats[0].persons[0];
    runner.buffs->superMan->state = Buff::BuffActive;
    p.ResetCatchCount();
    p.IsSuperMan(true);
    p.ChangeState(Person::DOWN);
    // A superman takes nothing from the stock, so an empty pond must not hold him up.
    field.fishNum = 0;
    int catches = 0;
    std::string last = p.state;
    for (int i = 0; i < 1000; ++i) {
        p.Tick(0.01);
        // A catch is counted when the person leaves UP. Looking for a certain next state would tie
        // the count to the order of the states.
        if (last == Person::UP && p.state != Person::UP) catches++;
        last = p.state;
        EXPECT_NE(p.state, Person::REST);
    }
    // 0.3 s down, no wait, 0.3 s up: about 16 catches in 10 s, none from the pond.
    EXPECT_GE(catches, 15);
    EXPECT_EQ(field.fishNum, 0);
    runner.buffs->superMan->state = Buff::BuffHide;
    // The end of the buff need not show on the very next tick, so up to 1 s is allowed for the
    // person to start walking out. The flag must be gone by then.
    for (int i = 0; i < 100 && p.state != Person::OUT; ++i) p.Tick(0.01);
    EXPECT_EQ(p.state, Person::OUT);
    EXPECT_FALSE(p.IsSuperMan());
}

TEST_F(PersonTest, PriceRoundsHalvesToEvenAndAddsTheDecorationTotal)
{
    FishRunner& runner = Load();
    FishField& field = runner.fields[0];
    FishLevel& fish = field.fishTypes[0].levels[0];
    // The decoration total of 1 is added before rounding, so prices of 1.5 and 2.5 give the halves
    // 2.5 and 3.5, which go to the even numbers 2 and 4.
    fish.price = 1.5;
    EXPECT_EQ(field.FishPrice(fish), 2) << "2.5 pays 2";
    fish.price = 2.5;
    EXPECT_EQ(field.FishPrice(fish), 4) << "3.5 pays 4";
    fish.price = 10;
    field.additions[1].isOpen = true;
    runner.buffs->rainbow->state = Buff::BuffActive;
    runner.buffs->priceAddition->state = Buff::BuffActive;
    // The decoration total rises to 1.1. It is added after the factors, 60 + 1.1 = 61.1, which
    // pays 61; multiplied in, it would give 66.
    field.decoraters->snackBar[0].isOpen = true;
    EXPECT_EQ(field.FishPrice(fish), 61) << "10 x 1.5 x 2 x 2 + 1.1, rounded";
}

TEST_F(PersonTest, CatchWritesItsLineAndCallsTheHandlers)
{
    FishRunner& runner = LoadOneSeat();
    CaptureDebugLog();
    Person& p = *runner.fields[0].seats[0].persons[1];
    std::vector<double> paid;
    p.OnGetFishHandler.Add([&](Person& who, const FishLevel& fish, double money) {
        EXPECT_EQ(&who, &p);
        EXPECT_EQ(fish.ID, "f1-k1-1");
        paid.push_back(money);
    });
    // The fish is set by hand because CatchFish pays for the one held in curFish. The pay is 5 x 1
    // + 1 = 6, and the same figure goes to the log, the handler and the count of one catch.
    p.curFish = &runner.fields[0].fishTypes[0].levels[0];
    p.CatchFish();
    EXPECT_EQ(debugLines.back(), "钓到一条：f1-k1-1 价值：6");
    EXPECT_EQ(paid, (std::vector<double>{6}));
    EXPECT_EQ(p.gotFishNum, 1);
    EXPECT_EQ(p.curFish, nullptr);
    GameLog::Reset();
    EXPECT_FALSE(GameLog::IsEnabled()) << "the default hook discards every text";
}
