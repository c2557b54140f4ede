/*
 * Checks two pieces of plain logic with no world or scene: the speed-up curve and the choice of
 * the current farm from a horizontal position. SpeedTimer keeps state between calls, so a tap or
 * button press is followed by Step calls with fixed time slices and the resulting speed is
 * compared. CurrentFarmSelector keeps none: the caller passes in the current key and a test for
 * loaded farms, and feeds the result back on the next frame.
 */
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "app/CurrentFarmSelector.h"
#include "app/SpeedTimer.h"

namespace {

TEST(SpeedTimer, TapRisesHoldsAtTwoThenFallsToOne)
{
    // up 1, keep 2, down 2: 3 s of rise phase (2 s to climb, then held), 2 s of fall.
    SpeedTimer s;
    s.Tap(1, 2, 2);
    const float dt = 0.5f;
    std::vector<float> trace;
    for (int i = 0; i < 12; ++i) {
        s.Step(dt, 2, 2);
        trace.push_back(s.speedUp());
    }
    const std::vector<float> expected = {1.25f, 1.5f, 1.75f, 2.0f, 2.0f, 1.75f, 1.5f, 1.25f, 1.0f, 1.0f, 1.0f, 1.0f};
    // The climb gains 1/keep per second, here 0.25 a step. The rise phase of 3 s runs out on the
    // sixth step, which already falls to 1.75. Quarters are exact in binary, so comparing floats
    // for equality works.
    EXPECT_EQ(trace, expected);
    EXPECT_LE(s.speedUpTimeRemaining, 0);
}

TEST(SpeedTimer, OvershootIsCutToTwoByTheNextRiseStep)
{
    SpeedTimer s;
    s.Tap(5, 1, 1);
    s.speedUp(1.9f);
    s.Step(0.25f, 1, 1);
    // At keep 1 a step of 0.25 s adds 0.25, so 1.9 goes to 2.15 uncut; the limit is applied on the
    // following step.
    EXPECT_FLOAT_EQ(s.speedUp(), 2.15f);
    s.Step(0.25f, 1, 1);
    EXPECT_FLOAT_EQ(s.speedUp(), 2.0f);
}

TEST(SpeedTimer, BothTimersRiseTwiceAsFast)
{
    SpeedTimer s;
    s.Tap(5, 4, 1);
    s.PressButton();
    s.Step(0.5f, 4, 1);
    // One timer alone would add 0.5 / 4 = 0.125; with the tap and the button both running it is
    // 0.25.
    EXPECT_FLOAT_EQ(s.speedUp(), 1.25f);
}

TEST(SpeedTimer, SpeedButtonDoesNothingWhenTheFallIsTenSecondsOrMore)
{
    SpeedTimer s;
    s.PressButton();
    for (int i = 0; i < 30; ++i) {
        s.Step(0.5f, 2, 10);
        EXPECT_FLOAT_EQ(s.speedUp(), 1.0f);
    }
}

TEST(SpeedTimer, TapDuringTheFallRestartsFromTheCurrentSpeed)
{
    SpeedTimer s;
    s.Tap(2, 1, 2);
    for (int i = 0; i < 4; ++i) s.Step(0.25f, 1, 2);  // 1 s: at 2
    for (int i = 0; i < 5; ++i) s.Step(0.5f, 1, 2);  // into the fall
    // The rise phase lasts 3 s, so the steps at 3.0 s and 3.5 s each take off 0.25 and the speed
    // here is 1.5. The new tap must continue from there, without jumping to 1 or 2.
    const float before = s.speedUp();
    ASSERT_LT(before, 2.0f);
    ASSERT_GT(before, 1.0f);
    s.Tap(2, 1, 2);
    s.Step(0.25f, 1, 2);
    EXPECT_FLOAT_EQ(s.speedUp(), before + 0.25f);
}

TEST(SpeedTimer, ZeroOrBrokenTimesNeverGiveInfiniteOrNaNSpeed)
{
    struct Case {
        double up, keep, down;
        float dt;
    };
    // Zero times would divide by zero in the rates, and a zero frame time on top would give 0/0,
    // which is NaN. A negative and a NaN hold time are covered too.
    const Case cases[] = {{0, 0, 0, 0.016f}, {0, 0, 0, 0.0f},   {1, 0, 1, 0.016f},
                          {1, 1, 0, 0.016f}, {0, -1, 0, 0.02f}, {1, NAN, 1, 0.02f}};
    for (const auto& c : cases) {
        SpeedTimer s;
        s.Tap(c.up, c.keep, c.down);
        s.PressButton();
        for (int i = 0; i < 200; ++i) {
            s.Step(c.dt, c.keep, c.down);
            ASSERT_TRUE(std::isfinite(s.speedUp())) << c.keep << " " << c.down;
            ASSERT_GE(s.speedUp(), 1.0f);
            ASSERT_LT(s.speedUp(), 2.1f);  // at most one step past 2
        }
    }
}

TEST(SpeedTimer, SetterNeverGoesBelowOne)
{
    SpeedTimer s;
    s.speedUp(0.2f);
    EXPECT_EQ(s.speedUp(), 1.0f);
}

TEST(CurrentFarmSelector, HysteresisAndOneStepAFrame)
{
    auto loaded = [](int id) { return id >= 1 && id <= 5; };
    struct Case {
        int current;
        float x;
        int expected;
    };
    // Farms are 23.4 apart, so the border between 1 and 2 lies at 11.7. Moving up needs x beyond
    // 14.04, moving back needs x below 11.7, and between the two the current farm stays, which
    // stops flicker at the border. From 3 at x 200 the key moves to 4 only, and 5 stays because 6
    // is not loaded.
    const Case cases[] = {
        {1, 14.04f, 1}, {1, 14.05f, 2}, {2, 11.7f, 2},  {2, 11.69f, 1}, {1, -50.0f, 1},
        {0, 0.0f, 1},   {3, 200.0f, 4}, {5, 200.0f, 5}, {1, 0.0f, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrentFarmSelector::NextKey(c.current, c.x, loaded), c.expected) << c.current << " @ " << c.x;

    // A jump across three farms takes three frames.
    int key = 1;
    std::vector<int> path;
    for (int frame = 0; frame < 4; ++frame) path.push_back(key = CurrentFarmSelector::NextKey(key, 70.2f, loaded));
    // 70.2 is the middle of farm 4, so the fourth frame has nowhere further to go.
    EXPECT_EQ(path, (std::vector<int>{2, 3, 4, 4}));
}

TEST(CurrentFarmSelector, NeverStepsOntoAFarmThatIsNotLoaded)
{
    std::set<int> farms = {1, 2};
    auto loaded = [&](int id) { return farms.count(id) > 0; };
    EXPECT_EQ(CurrentFarmSelector::NextKey(2, 40.0f, loaded), 2);
    EXPECT_EQ(CurrentFarmSelector::NextKey(2, 1000.0f, loaded), 2);
    farms.clear();
    // With nothing loaded the key is kept as it is, even though its own farm is gone too.
    EXPECT_EQ(CurrentFarmSelector::NextKey(1, 20.0f, loaded), 1);
}

TEST(CurrentFarmSelector, FarmUnderAWorldX)
{
    EXPECT_EQ(CurrentFarmSelector::FarmKeyAt(-11.7f), 1);
    EXPECT_EQ(CurrentFarmSelector::FarmKeyAt(0.0f), 1);
    // A border belongs to the farm on its right.
    EXPECT_EQ(CurrentFarmSelector::FarmKeyAt(11.7f), 2);
    EXPECT_EQ(CurrentFarmSelector::FarmKeyAt(93.6f), 5);
    // Left of the first farm the key is not clamped and drops to 0 or less.
    EXPECT_LE(CurrentFarmSelector::FarmKeyAt(-11.8f), 0);
}

}  // namespace
