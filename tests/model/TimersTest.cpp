/*
 * Checks the model's sources of time and chance: a countdown driven by ticks, a timer that
 * compares its end with a sampled clock, the local day number and the random ranges. The clock,
 * its last sample and the random source are shared by the whole process, so the tests put them
 * into a known state before relying on them.
 */
#include <cmath>
#include <set>

#include "ModelTestSupport.h"

TEST(CountDownTimer, CountsDownWithoutLowerBoundAndRestarts)
{
    CountDownTimer timer;
    EXPECT_TRUE(timer.IsDone()) << "a new timer is done at once";
    timer.SetTime(3);
    for (int i = 0; i < 3; ++i) timer.Tick(1);
    EXPECT_EQ(timer.countDown, 0);
    EXPECT_TRUE(timer.IsDone());
    EXPECT_TRUE(timer.IsTimeUp());
    EXPECT_DOUBLE_EQ(timer.Progress(), 1);
    // The countdown goes on below zero, and the progress with it: (3 + 1) / 3 of the total has
    // passed.
    timer.Tick(1);
    EXPECT_EQ(timer.countDown, -1);
    EXPECT_DOUBLE_EQ(timer.Progress(), 4.0 / 3.0);
    // Without an argument the last total is used again, so the 3 s start afresh.
    timer.SetTime();
    EXPECT_EQ(timer.countDown, 3);
    EXPECT_EQ(timer.totalTime, 3);
}

class RealTimerTest : public ModelTest {};

TEST_F(RealTimerTest, WaitEndsWhenTheSampledClockReachesTheEnd)
{
    clock = 1000;
    RealTimer timer;
    timer.StartTimer(60);
    // The rest is start + total - now, with now being the last sample and not the running clock:
    // 1000 + 60 - 0.
    RealTimer::now = 0;
    EXPECT_DOUBLE_EQ(timer.RestTime(), 60 + 1000) << "before the first poll now is 0";
    clock = 1059.9;
    RealTimer::Poll();
    EXPECT_FALSE(timer.IsDone());
    clock = 1060;
    RealTimer::Poll();
    EXPECT_TRUE(timer.IsDone());
    EXPECT_DOUBLE_EQ(timer.RestTime(), 0);
}

TEST_F(RealTimerTest, StartReadsAFreshClockSoRestTimeExceedsTotalUntilThePoll)
{
    clock = 500;
    RealTimer::Poll();
    clock = 500.25;
    RealTimer timer;
    timer.StartTimer(10);
    // The start is taken at 500.25 but the sample is still 500, so the rest is 510.25 - 500.
    EXPECT_DOUBLE_EQ(timer.RestTime(), 10.25);
}

TEST_F(RealTimerTest, DayNumberChangesAtLocalMidnight)
{
    // Half a second before midnight of day 19997, so adding one second crosses into the next day.
    clock = 19997.0 * 86400 + 86399.5;
    EXPECT_EQ(TimeUtil::Today(), 19997);
    clock += 1;
    EXPECT_EQ(TimeUtil::Today(), 19998);
    EXPECT_EQ(TimeUtil::DayOf(std::nan("")), 0);
}

TEST(TimeUtilLocal, IncludesTheZoneOffset)
{
    // Brings back the real clock, as a test may have put its own in place. The 5 s allow for the
    // two clock readings being taken at different moments.
    TimeUtil::ResetClock();
    double now = TimeUtil::Now();
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    EXPECT_NEAR(now, static_cast<double>(t) + local.tm_gmtoff, 5.0);
}

TEST(RandomUtilTest, RangesKeepTheirBounds)
{
    RandomUtil::ResetSource();
    RandomUtil::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        int v = RandomUtil::RangeInt(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
        double r = RandomUtil::Range(10, 15);
        ASSERT_GE(r, 10);
        ASSERT_LT(r, 15);
        double u = RandomUtil::Value();
        ASSERT_GE(u, 0);
        ASSERT_LT(u, 1);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(RandomUtil::RangeInt(5, 5), 5);
    EXPECT_EQ(RandomUtil::RangeInt(6, 2), 6) << "a reversed range gives its lower end";
    // A source that returns 1 is outside the normal range. It is brought just below 1, so
    // RangeInt(0, 3) gives 2 and never the excluded 3.
    RandomUtil::SetSource([] { return 1.0; });
    EXPECT_LT(RandomUtil::Value(), 1.0) << "a scripted 1 stays below 1";
    EXPECT_EQ(RandomUtil::RangeInt(0, 3), 2);
    RandomUtil::ResetSource();
}

TEST(RandomUtilTest, SeedGivesTheSameSequence)
{
    RandomUtil::ResetSource();
    RandomUtil::Seed(99);
    // Declarators are initialised from left to right, so a is surely the first value drawn and b
    // the second.
    double a = RandomUtil::Value(), b = RandomUtil::Value();
    RandomUtil::Seed(99);
    EXPECT_EQ(RandomUtil::Value(), a);
    EXPECT_EQ(RandomUtil::Value(), b);
}
