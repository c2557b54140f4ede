// Facing rule, free-road traffic, the visitors' walk and the money case's flight, on small hand-made objects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "model/Buff.h"
#include "model/FishRunner.h"
#include "model/Timers.h"
#include "scene/DecorateLines.h"
#include "scene/ExpePeople.h"
#include "scene/FreeMoveObj.h"
#include "scene/FreeRoadLine.h"
#include "scene/FreeRoadPoint.h"
#include "scene/MoneyCaseUIEffect.h"
#include "tests/support/Content.h"

namespace {

// The angle runs counter-clockwise from +x, and a quarter includes its lower bound: 90 is LeftUp,
// 180 LeftDown and 270 RightDown. Level movement to the right is the special case. As 360 it
// belongs to RightDown, while a rise of 0.01 over 3 units, 0.19 degrees, is already RightUp.
TEST(FreeRoadFacing, DiagonalFacingFromTheSegmentAngle)
{
    struct Case {
        engine::Vector3 v;
        float angle;
        FreeRoadDirection facing;
    };
    const std::vector<Case> cases = {
        {{1, 0, 0}, 360, FreeRoadDirection::RightDown},  // along +x counts as 360, not 0
        {{-1, 0, 0}, 180, FreeRoadDirection::LeftDown},  {{0, 1, 0}, 90, FreeRoadDirection::LeftUp},
        {{0, -1, 0}, 270, FreeRoadDirection::RightDown}, {{1, 1, 0}, 45, FreeRoadDirection::RightUp},
        {{-1, 1, 0}, 135, FreeRoadDirection::LeftUp},    {{-1, -1, 0}, 225, FreeRoadDirection::LeftDown},
        {{1, -1, 0}, 315, FreeRoadDirection::RightDown}, {{3, 0.01f, 0}, 0.19f, FreeRoadDirection::RightUp},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(FreeRoadAngle({1, 0, 0}, c.v), c.angle, 0.01f) << c.v.x << "," << c.v.y;
        EXPECT_EQ(FreeRoadFacing({1, 0, 0}, c.v), c.facing) << c.v.x << "," << c.v.y;
    }
    // The art faces left: right facings mirror it; down facings walk with "walk", up facings with "walk2".
    EXPECT_EQ(FreeRoadScaleX(FreeRoadDirection::RightUp, 0.9f), -0.9f);
    EXPECT_EQ(FreeRoadScaleX(FreeRoadDirection::RightDown, 0.9f), -0.9f);
    EXPECT_EQ(FreeRoadScaleX(FreeRoadDirection::LeftUp, 0.9f), 0.9f);
    EXPECT_EQ(FreeRoadScaleX(FreeRoadDirection::LeftDown, 0.9f), 0.9f);
    EXPECT_EQ(FreeRoadWalkAnimation(FreeRoadDirection::RightDown), "walk");
    EXPECT_EQ(FreeRoadWalkAnimation(FreeRoadDirection::LeftDown), "walk");
    EXPECT_EQ(FreeRoadWalkAnimation(FreeRoadDirection::RightUp), "walk2");
    EXPECT_EQ(FreeRoadWalkAnimation(FreeRoadDirection::LeftUp), "walk2");
}

// A road of points under `parent`, in its local frame.
std::vector<FreeRoadPoint*> MakePoints(engine::World& world, engine::GameObject* parent,
                                       const std::vector<engine::Vector3>& positions, int decorIndex = -1,
                                       FreeRoadDirection decorFacing = FreeRoadDirection::LeftUp)
{
    std::vector<FreeRoadPoint*> points;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        std::string name = "P";
        name += std::to_string(i);
        engine::GameObject* go = world.CreateGameObject(name, parent);
        go->GetTransform()->SetLocalPosition(positions[i]);
        auto* p = go->AddComponent<FreeRoadPoint>();
        // The index is compared as a signed int, so the default of -1 matches no point and the
        // road has no decoration point.
        if (static_cast<int>(i) == decorIndex) {
            p->pointType = FreeRoadPointType::DecorPoint;
            p->direction = decorFacing;
        }
        points.push_back(p);
    }
    return points;
}

class TrafficTest : public ::testing::Test {
protected:
    TrafficTest()
    {
        RegisterAllComponents();
        world.MakeCurrent();
        // The body's scale of 0.8 lets a test see both things at once: the sign tells whether the
        // body is mirrored, and the size must survive the turn.
        mover = engine::ObjectTemplate::ParseText(
            R"({"name": "Mover", "components": [{"type": "FreeMoveObj", "Child": "Body"}],
                "children": [{"name": "Body", "transform": {"scale": [0.8, 0.8, 1]}}]})",
            "test:Mover");
    }
    // The world is emptied while the template is still alive, since members are destroyed after
    // this body has run.
    ~TrafficTest() override { world.Clear(); }

    int Movers(engine::GameObject* road) const
    {
        int n = 0;
        // The road's points are its children too, so only children that carry a FreeMoveObj are
        // counted.
        for (auto* child : road->GetChildren()) n += child->GetComponent<FreeMoveObj>() ? 1 : 0;
        return n;
    }

    engine::World world;
    std::shared_ptr<engine::ObjectTemplate> mover;
};

TEST_F(TrafficTest, FirstMoverWithinMaxTimeThenEveryIntervalToIntervalPlusMaxTime)
{
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        engine::Random::InitState(seed);
        engine::GameObject* road = world.CreateGameObject("Road");
        auto* line = road->AddComponent<FreeRoadLine>();
        // The road is 1000 units long at speed 1, so no mover arrives within the 20 s of the test
        // and the count can only rise. A rise is therefore a spawn.
        line->freeRoadPoints = MakePoints(world, road, {{0, 0, 0}, {1000, 0, 0}});
        line->MovePrefab = mover;
        line->Speed = 1;
        line->Interval = 2;
        line->MaxTime = 1.5f;
        const float dt = 0.01f;
        std::vector<float> spawns;
        int seen = 0;
        for (int frame = 1; frame <= 2000; ++frame) {
            world.Step(dt);
            if (Movers(road) > seen) {
                seen = Movers(road);
                spawns.push_back(frame * dt);
            }
        }
        // Even the slowest draw gives five: the first by 1.5 s, then four gaps of at most 3.5 s,
        // which ends at 15.5 s of the 20.
        ASSERT_GE(spawns.size(), 5u) << seed;
        EXPECT_LE(spawns[0], 1.5f + 2 * dt) << seed;
        for (std::size_t i = 1; i < spawns.size(); ++i) {
            const float gap = spawns[i] - spawns[i - 1];
            // A spawn is seen at the end of a frame, so both bounds allow two frames of 0.01 s
            // around the range from Interval to Interval + MaxTime.
            EXPECT_GE(gap, 2.0f - 2 * dt) << seed;
            EXPECT_LE(gap, 3.5f + 2 * dt) << seed;
        }
        // The next seed starts on a road of its own, with no movers left over from this one.
        world.Destroy(road);
        world.Step(dt);
    }
}

TEST_F(TrafficTest, DecorationLinesSpawnNothing)
{
    engine::GameObject* road = world.CreateGameObject("Road");
    auto* line = road->AddComponent<FreeRoadLine>();
    // The points and the prefab are all set, so this flag is the one thing that keeps the line
    // from sending movers during the 30 s below.
    line->IsFreeRoadLine = false;
    line->freeRoadPoints = MakePoints(world, road, {{0, 0, 0}, {5, 0, 0}});
    line->MovePrefab = mover;
    for (int i = 0; i < 300; ++i) world.Step(0.1f);
    EXPECT_EQ(Movers(road), 0);
}

TEST_F(TrafficTest, MoverTurnsAtEveryPointAndIsDestroyedOnArrival)
{
    engine::GameObject* road = world.CreateGameObject("Road");
    auto* line = road->AddComponent<FreeRoadLine>();
    line->freeRoadPoints = MakePoints(world, road, {{0, 0, 0}, {-4, 0, 0}, {-4, 3, 0}});
    line->IsFreeRoadLine = false;  // only the mover sent below
    line->MovePrefab = mover;
    line->Speed = 2;
    line->SpawnMoveObj();
    ASSERT_EQ(Movers(road), 1);
    // The points were added to the road first, so the last child is the mover just spawned.
    FreeMoveObj* m = road->GetChildren().back()->GetComponent<FreeMoveObj>();
    ASSERT_NE(m, nullptr);
    engine::Transform* body = road->GetChildren().back()->FindChild("Body")->GetTransform();
    for (int i = 0; i < 10; ++i) world.Step(0.05f);  // 1 unit along the first segment, heading left: unmirrored
    EXPECT_NEAR(m->GetTransform()->LocalPosition().x, -1.0f, 0.05f);
    EXPECT_FLOAT_EQ(body->LocalScale().x, 0.8f);
    for (int i = 0; i < 32; ++i) world.Step(0.05f);  // 2.1 s: past the corner, heading up (LeftUp)
    // 42 steps of 0.05 s at speed 2 make 4.2 units: 4 to the corner and 0.2 up. The tolerance
    // covers one frame of 0.1 units.
    EXPECT_NEAR(m->GetTransform()->LocalPosition().y, 0.2f, 0.11f);
    EXPECT_FLOAT_EQ(body->LocalScale().x, 0.8f);
    // Past the corner the mover is heading for the point with index 2, the last one.
    EXPECT_EQ(m->count, 2);
    for (int i = 0; i < 28; ++i) world.Step(0.05f);  // total trip 7 / 2 = 3.5 s
    EXPECT_EQ(Movers(road), 1);
    // The trip ends right at the 70th step, where rounding may fall either way, so the arrival is
    // checked two steps later.
    for (int i = 0; i < 2; ++i) world.Step(0.05f);
    EXPECT_EQ(Movers(road), 0);
}

// ---------------------------------------------------------------- visitors

class VisitorTest : public ::testing::Test {
protected:
    VisitorTest()
    {
        RegisterAllComponents();
        world.MakeCurrent();
        lines = world.CreateGameObject("Lines");
    }
    // Visitors hold a pointer to the fixture's timer. The timer is declared after the world and so
    // is destroyed before it, which is why the visitors must go first.
    ~VisitorTest() override { world.Clear(); }

    // A visitor on a line 0 -> (4,0) -> bar point (4,2) -> (8,2) [-> ...], following `timer`.
    ExpePeople* Visitor(double allTime, const std::vector<engine::Vector3>& pts, int decorIndex)
    {
        auto points = MakePoints(world, lines, pts, decorIndex);
        engine::GameObject* go = world.CreateGameObject("ExpePeople", lines);
        world.CreateGameObject("Body", go);
        auto* v = go->AddComponent<ExpePeople>();
        // The visitor gets its road, walk time and timer after AddComponent but before the first
        // step, in which it reads them.
        v->freeRoadPoints = points;
        v->allTime = allTime;
        v->timer = &timer;
        return v;
    }
    bool Alive(const ExpePeople* v) const { return lines->FindChild("ExpePeople") != nullptr && v; }

    engine::World world;
    engine::GameObject* lines = nullptr;
    CountDownTimer timer;
};

// Progress is 1 - countDown / allTime, measured over the 4 + 2 = 6 units to the bar. With 1 s left
// it is 0.75, or 4.5 units: 4 along and 0.5 up. With 6 s left it is -0.5, which puts the visitor 3
// units behind the first point on the line of the first segment.
TEST_F(VisitorTest, WalksInStepWithTheBarsTimer)
{
    struct Case {
        double countdown;  // seconds left on the money timer; allTime is 4
        engine::Vector2 at;
        bool arrived;
    };
    const std::vector<Case> cases = {
        {4.0, {0, 0}, false},  // progress 0: first point
        {3.0, {1.5, 0}, false},  // a quarter of the 6 units to the bar
        {1.0, {4, 0.5}, false},  // round the corner
        {0.03, {4, 2}, true},  // progress >= 0.99 arrives
        {6.0, {-3, 0}, false},  // more time left than allTime: behind the first point
    };
    for (const Case& c : cases) {
        world.Clear();
        // Clear has removed the old parent, so the member must point to a new one before Visitor
        // uses it.
        lines = world.CreateGameObject("Lines");
        timer.SetTime(20);
        ExpePeople* v = Visitor(4, {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {8, 2, 0}}, 2);
        // The countdown is written directly after SetTime, so a row needs one frame and not the
        // real waiting time.
        timer.countDown = c.countdown;
        world.Step(0.01f);
        EXPECT_EQ(v->IsExpeComplete, c.arrived) << c.countdown;
        if (!c.arrived) {
            const engine::Vector3 p = v->GetTransform()->LocalPosition();
            EXPECT_NEAR(p.x, c.at.x, 1e-3f) << c.countdown;
            EXPECT_NEAR(p.y, c.at.y, 1e-3f) << c.countdown;
        }
    }
}

// The visitor arrives when progress reaches 0.99, but a long frame can jump over that window. It
// then has to notice that the countdown went up, because 19.9 s left would give a progress of 1 -
// 19.9 / 4 = -3.975 and send it far behind the first point.
TEST_F(VisitorTest, ArrivesWhenTheTimerRestartsBetweenTwoFramesAndDoesNotWalkTheNextCycle)
{
    timer.SetTime(20);
    ExpePeople* v = Visitor(4, {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {8, 2, 0}}, 2);
    timer.countDown = 0.3;  // progress 0.925: short of the 0.99 window
    world.Step(0.01f);
    ASSERT_FALSE(v->IsExpeComplete);
    timer.countDown = 19.9;  // one big step: the money was made and the timer started again
    world.Step(0.01f);
    EXPECT_TRUE(v->IsExpeComplete);
    // LeftUp is the direction MakePoints gives the bar point by default; the last segment before
    // the bar, straight up, has the same facing.
    EXPECT_EQ(v->ExpeDir, FreeRoadDirection::LeftUp);
}

TEST_F(VisitorTest, WaitsOneSecondThenWalksOutAtTwoUnitsASecondAndEnds)
{
    timer.SetTime(20);
    // The leave walk: from point max(1, bar index) = 2 to the end, 4 + 2 = 6 units: 3 s.
    ExpePeople* v = Visitor(4, {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {8, 2, 0}, {8, 0, 0}}, 2);
    // 1 - 0.01 / 4 = 0.9975 is past the 0.99 window, so one frame brings the visitor to the bar.
    timer.countDown = 0.01;
    world.Step(0.01f);
    ASSERT_TRUE(v->IsExpeComplete);
    // On arrival the same two fields are reused for the way out: the length becomes 6 and the time
    // 6 / 2 = 3 s, replacing the 4 s of the walk in.
    EXPECT_FLOAT_EQ(v->allDis_, 6);
    EXPECT_DOUBLE_EQ(v->allTime, 3);
    for (int i = 0; i < 9; ++i) world.Step(0.1f);
    EXPECT_FALSE(v->isLeave) << "still at the bar before 1 s";
    // 0.9 s have passed so far; this step makes 1.01 s and ends the wait.
    world.Step(0.11f);
    EXPECT_TRUE(v->isLeave);
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    // One second at 2 units a second leads from the bar at x 4 to x 6. The tolerance is a little
    // more than one step of 0.2 units.
    EXPECT_NEAR(v->GetTransform()->LocalPosition().x, 6, 0.25f);
    // With these steps the walk out has had 3.11 s in all, just over the 3 s it takes.
    for (int i = 0; i < 21; ++i) world.Step(0.1f);
    world.Step(0.01f);
    EXPECT_EQ(lines->FindChild("ExpePeople"), nullptr) << "ended and destroyed";
}

// With allTime 0 the progress would need a division by zero, so the visitor counts as arrived in
// its first frame, although the timer still has 20 s left.
TEST_F(VisitorTest, NoWalkTimeArrivesAtOnceInsteadOfStandingForEver)
{
    timer.SetTime(20);
    ExpePeople* v = Visitor(0, {{0, 0, 0}, {4, 0, 0}}, 0);
    world.Step(0.01f);
    EXPECT_TRUE(v->IsExpeComplete);
}

TEST_F(VisitorTest, LineWithoutBarPointMeasuresTheWholeLine)
{
    timer.SetTime(20);
    ExpePeople* v = Visitor(4, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, -1);
    world.Step(0.01f);
    // Without a bar point no index ends the sum early, so all segments count: 3 + 4 = 7.
    EXPECT_FLOAT_EQ(v->GetAllDis(), 7);
    EXPECT_EQ(v->expeEndIndex, 0);
    // The way out starts from point max(1, expeEndIndex), here 1, which leaves the 4 units of the
    // last segment.
    EXPECT_FLOAT_EQ(v->GetLeaveDis(), 4) << "the walk out counts from point 1";
}

TEST(VisitorLines, NeverTheLastOfSeveralLinesAndTheOnlyOneWhenAlone)
{
    // A fixed seed makes the draws the same in each run; 300 draws are plenty for both permitted
    // lines to turn up.
    engine::Random::InitState(9);
    std::vector<int> used(3, 0);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(DecorateLines::ChooseLine(1), 0u);
        ++used[DecorateLines::ChooseLine(3)];
    }
    EXPECT_GT(used[0], 0);
    EXPECT_GT(used[1], 0);
    EXPECT_EQ(used[2], 0);
}

// ---------------------------------------------------------------- money case

TEST(MoneyCaseFlight, WaypointsKeepTheirBandsAndLegsShareTheTime)
{
    struct Screen {
        int width, height;
    };
    for (Screen s : {Screen{1080, 1920}, Screen{720, 1280}, Screen{1080, 2400}}) {
        // A height is drawn from 0 up to but not including the screen height less 815. The values
        // below are the lowest, a middle and the highest of that range, so both ends of the band
        // are tested.
        const int band = s.height - 815;
        for (int a : {0, band / 2, band - 1}) {
            for (int side : {-1, 1}) {
                const engine::Vector2 out = MoneyCaseUIEffect::GetRandomPoint(1, side, s.width, s.height, a);
                const engine::Vector2 in = MoneyCaseUIEffect::GetRandomPoint(-1, side, s.width, s.height, a);
                // The first argument picks the distance from the screen edge: 1 gives a point 103
                // units outside, -1 a point 103 units inside. The side gives the sign.
                EXPECT_EQ(out.x, side * (s.width / 2 + 103));
                EXPECT_EQ(in.x, side * (s.width / 2 - 103));
                // y is the drawn height less (height / 2 - 474). On a screen 1920 high, 0 gives
                // -486 and the highest draw, 1104, gives 618, which is 960 - 342.
                EXPECT_GE(out.y, std::trunc(474 - s.height / 2.0f));
                EXPECT_LE(out.y, s.height / 2.0f - 342);
            }
        }
    }
    const auto points = MoneyCaseUIEffect::FlightPoints(-1, 1080, 1920, {10, 500, 1000, 20, 700});
    // In from beyond the left edge, three crossings, out beyond the left edge again.
    const std::vector<float> xs = {-643, 437, -437, 437, -643};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(points[i].x, xs[i]) << i;
    EXPECT_EQ(points[1].y, 500 - (960 - 474));
    // The legs differ in length, so the total time is divided by length and not equally; otherwise
    // the case would change speed at the turning points.
    const auto legs = MoneyCaseUIEffect::LegDurations(points, 12);
    float sum = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        sum += legs[i];
        const float speed = engine::Vector2::Distance(points[i], points[i + 1]) / legs[i];
        EXPECT_NEAR(speed, engine::Vector2::Distance(points[0], points[1]) / legs[0], 1e-2f) << "one speed";
    }
    EXPECT_NEAR(sum, 12, 1e-4f);
    engine::Random::InitState(4);
    for (int i = 0; i < 200; ++i) {
        const int a = MoneyCaseUIEffect::DrawHeight(1920);
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 1920 - 815);
    }
    // At a height of 815 or less the range to draw from is empty or negative, so the result is 0.
    for (int shortScreen : {815, 600, 0}) EXPECT_EQ(MoneyCaseUIEffect::DrawHeight(shortScreen), 0) << shortScreen;
    // A total length of 0 would make the shares 0 / 0; the four legs must still add up to the
    // whole time.
    const auto still = MoneyCaseUIEffect::LegDurations({}, 8);  // all points equal: no length to share by
    EXPECT_FLOAT_EQ(still[0] + still[1] + still[2] + still[3], 8);
}

TEST(MoneyCaseFlight, ParksAfterTheWholeTimeAndStopParksAtOnce)
{
    RegisterAllComponents();
    // The runner is a single shared instance, so one left by an earlier test is dropped before
    // this test loads the shipped configuration.
    FishRunner::DestroyInstance();
    FishRunner& runner = FishRunner::CreateFromJson(pondtest::ShippedConfig());
    // Set before PlayEffect, so the flight below lasts 2 s and not the configured time.
    runner.buffs->moneyCase->timer.totalTime = 2;  // the offer's show time
    engine::World world;
    world.MakeCurrent();
    engine::GameObject* go = world.CreateGameObject("Case");
    auto* rect = go->AddComponent<engine::RectTransform>();
    auto* effect = go->AddComponent<MoneyCaseUIEffect>();
    const auto steps = [&world](int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    };
    effect->PlayEffect(rect);
    const engine::Vector2 entry = rect->AnchoredPosition();
    steps(95);  // 1.9 s
    EXPECT_NE(rect->AnchoredPosition(), MoneyCaseUIEffect::kParkPosition) << "still on its way before the time is up";
    EXPECT_NE(rect->AnchoredPosition(), entry);
    // These ten steps bring the time to 2.1 s, just past the end of the flight.
    steps(10);
    EXPECT_EQ(rect->AnchoredPosition(), MoneyCaseUIEffect::kParkPosition) << "parked once the whole time is over";

    // The same effect has to fly again after a finished flight, and 0.5 s in it is still well
    // short of its end.
    effect->PlayEffect(rect);
    steps(25);
    ASSERT_NE(rect->AnchoredPosition(), MoneyCaseUIEffect::kParkPosition) << "flying again";
    effect->StopEffect(rect);
    EXPECT_EQ(rect->AnchoredPosition(), MoneyCaseUIEffect::kParkPosition);
    // A flight that simply ran on would also end at the park position, as the first one did, so
    // the sequence itself is asked.
    EXPECT_FALSE(effect->mySequence.IsActive()) << "the stopped flight is gone, not paused";
    steps(150);
    EXPECT_EQ(rect->AnchoredPosition(), MoneyCaseUIEffect::kParkPosition) << "the stopped flight does not go on";
    // The effect goes before the runner whose timer it works with.
    world.Clear();
    FishRunner::DestroyInstance();
}

}  // namespace
