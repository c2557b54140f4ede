// The steps of one model tick and a few walks the other tests leave out.
#include <set>

#include "ModelTestSupport.h"

namespace {

// What every step of a tick leaves behind, read at each outside effect of the tick.
struct Snapshot {
    std::string what;
    std::int32_t fishNum;  // fields
    double dollarTimer;  // dollars
    double touchTimer;  // tap counters
};

// Stands in for the outside world and turns each event into a snapshot of the model at that very
// moment. Since events are sent from inside a tick, the snapshots show which steps had already
// run.
class SnapshotHost : public ModelHost {
public:
    // Must be set before the first event arrives, as calling an empty std::function throws.
    std::function<Snapshot(std::string)> take;
    std::vector<Snapshot> seen;
    void TrackEvent(const std::string&, const std::string& content) override
    {
        // Keeps the text up to the first semicolon, or all of it when there is none. The test
        // later finds events by the start of this text.
        seen.push_back(take(content.substr(0, content.find(';'))));
    }
    std::int32_t GetVersionCode() override { return 0; }
    void TrackLuckBalance(float, std::int32_t) override {}
};

}  // namespace

class TickStepsTest : public ModelTest {};

TEST_F(TickStepsTest, FieldsBuffsDollarsTapCountersThenSave)
{
    store.texts["l2"] = "money";  // buffs running, the next one shown 30 s on
    FishRunner& runner = Load();
    FishField& field = runner.fields[0];
    SnapshotHost recorder;
    // Captures by reference, so each call reads the values of that moment and not those from
    // before the tick.
    recorder.take = [&](std::string what) {
        return Snapshot{std::move(what), field.fishNum, runner.dollarSystem->timer.countDown,
                        runner.TouchCounterTimer().countDown};
    };
    // Installed after the load, so events sent while loading are not recorded. The save hook is
    // replaced too, which gives the save a snapshot of its own.
    ModelHost::Install(&recorder);
    LocalData::Save = [&] { recorder.seen.push_back(recorder.take("save")); };
    field.fishNum = 0;
    // One fish falls due during the tick, and the idle persons have no wait running that could
    // take it. A stock of 1 in a later snapshot therefore proves that the fields have run.
    field.createFishTimer.SetTime(1);
    runner.dollarSystem->timer.SetTime(1000);
    for (auto& seat : field.seats)
        for (auto& person : seat->persons) person->ChangeState(Person::IDLE);

    // One step of 60 s takes the dollar timer from 1000 to 940, passes the 30 s until the next
    // buff and ends the period of the tap counters, all in the same tick.
    runner.Tick(60, 1);  // every step has something to do
    // The recorder is local to this test, so the fixture's host goes back in before the first
    // ASSERT that could return early.
    ModelHost::Install(&host);

    auto find = [&](const std::string& prefix) -> const Snapshot* {
        for (const auto& s : recorder.seen)
            if (s.what.rfind(prefix, 0) == 0) return &s;
        return nullptr;
    };
    const Snapshot* buff = find("show-buff-");
    const Snapshot* touch = find("touch,");
    const Snapshot* save = find("save");
    ASSERT_TRUE(buff && touch && save) << recorder.seen.size();
    EXPECT_EQ(buff->fishNum, 1) << "the fields ran before the buffs";
    EXPECT_EQ(buff->dollarTimer, 1000) << "the dollars run after the buffs";
    EXPECT_EQ(touch->dollarTimer, 940) << "and before the tap counters";
    EXPECT_EQ(touch->touchTimer, 0) << "the tap counters report at their end";
    EXPECT_EQ(save->touchTimer, 60) << "the save comes last, after the counters started again";
    // The snapshots lie in one vector in the order they were taken, so comparing positions
    // compares times. Nothing is added any more, so the pointers stay valid.
    EXPECT_LT(buff - recorder.seen.data(), touch - recorder.seen.data());
    EXPECT_LT(touch - recorder.seen.data(), save - recorder.seen.data());
}

TEST_F(TickStepsTest, SupermanStopsAtTheFirstClosedSeatAndTheFirstClosedField)
{
    FishRunner& runner = Load();
    FishField& field = runner.fields[0];
    ASSERT_GE(field.seats.Count(), 3);
    field.seats[0].isOpen = true;
    field.seats[1].isOpen = false;
    field.seats[2].isOpen = true;  // open, but past a closed one
    runner.fields[1].isOpen = false;
    runner.fields[2].isOpen = true;  // likewise past a closed field
    // With all its seats open, only the closed field before it can keep this one out of the walk.
    for (auto& seat : runner.fields[2].seats) seat->isOpen = true;
    runner.buffs->superMan->Use();
    EXPECT_TRUE(field.seats[0].persons[0]->IsSuperMan());
    EXPECT_FALSE(field.seats[2].persons[0]->IsSuperMan()) << "the walk ends at the closed seat";
    for (auto& seat : runner.fields[2].seats) EXPECT_FALSE(seat->persons[0]->IsSuperMan()) << "and at the closed field";
}

TEST_F(TickStepsTest, TicketPriceWithNoOpenLevelIsZero)
{
    FishRunner& runner = Load();
    // Without an open level Current() returns null, and the price must come out as 0 without using
    // that pointer.
    for (auto& level : runner.dollarSystem->awardLevels) level->isOpen = false;
    EXPECT_EQ(runner.dollarSystem->awardLevels.Current(), nullptr);
    EXPECT_EQ(runner.dollarSystem->TicketPrice(), 0);
}

TEST_F(TickStepsTest, ARunningWaitKeepsItsDrawnLength)
{
    FishRunner& runner = Load([](OJson& doc) { doc["fields"][0]["catchSpeeds"][0]["waitTime"] = 5.0; });
    FishField& field = runner.fields[0];
    Person& p = *field.seats[0].persons[0];
    p.ChangeState(Person::WAIT);
    const double drawn = p.timer.totalTime;
    ASSERT_GT(drawn, 1.0);
    field.fishNum = 100;
    std::set<double> lengths;
    double elapsed = 0;
    // Stops while the next step would reach the end of the wait. If 4.6 s were drawn, 18 ticks
    // bring elapsed to 4.5 and the tick after the loop ends the wait. Steps of 0.25 add up exactly
    // in a double.
    while (elapsed + 0.25 < drawn) {
        runner.Tick(0.25, 1);
        elapsed += 0.25;
        ASSERT_EQ(p.state, Person::WAIT);
        lengths.insert(p.timer.totalTime);
        EXPECT_NEAR(p.timer.countDown, drawn - elapsed, 1e-9);
    }
    EXPECT_EQ(lengths, (std::set<double>{drawn})) << "no tick draws the length again";
    runner.Tick(0.25, 1);
    EXPECT_EQ(p.state, Person::UP);
}
