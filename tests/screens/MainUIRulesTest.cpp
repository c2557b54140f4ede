/*
 * Pins down the rules behind the main screen as plain calls, with no running game. Stateless rules
 * are fed tables or single values and compared with worked results, while the level-up, offline
 * and tall-screen checks sit right on the borders where the answer flips. Two rules keep state
 * between calls: MoneyCounter is reset to a start amount and then refreshed once per frame, and
 * PraiseRule counts clicks. Each case of those gets a fresh object, so nothing carries over from
 * one row to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "screens/MainUIRules.h"

using namespace MainUIRules;

TEST(MainUIRules, TextFormats)
{
    // Each row is evaluated while the array is built. Seconds are cut, not rounded (605.9 gives
    // 10:05), minutes run on past 59 without an hour part, and negative or NaN times read 00:00.
    struct Case {
        std::string got, want;
    } cases[] = {
        {BoostLengthText(300), "for 5 min"}, {BoostLengthText(90), "for 2 min"},  // 1.5 goes to the even 2
        {BoostLengthText(150), "for 2 min"},  // 2.5 goes to the even 2
        {BoostLengthText(210), "for 4 min"},  // 3.5 goes to 4
        {BoostLengthText(0), "for 0 min"},   {MinutesSeconds(605.9), "10:05"},
        {MinutesSeconds(59), "00:59"},       {MinutesSeconds(0), "00:00"},
        {MinutesSeconds(-3), "00:00"},       {MinutesSeconds(std::numeric_limits<double>::quiet_NaN()), "00:00"},
        {MinutesSeconds(7200), "120:00"},    {DollarText(0), "$0.00"},
        {DollarText(3.456), "$3.46"},        {DollarText(12), "$12.00"},
        {PriceLevelText(1.5), "x1.5"},       {PriceLevelText(2), "x2"},
        {PriceLevelText(0.07), "x0.07"},     {SeatLevelText(3, 16), "3/16"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(MainUIRules, FillsStayBetweenZeroAndOne)
{
    // The share of the way between two costs: (150 - 100) / (200 - 100) = 0.5, clamped at both
    // ends. Equal costs would divide by zero, so they count as full.
    EXPECT_FLOAT_EQ(ExpFill(150, 100, 200), 0.5f);
    EXPECT_FLOAT_EQ(ExpFill(250, 100, 200), 1.0f);  // one catch past the next level
    EXPECT_FLOAT_EQ(ExpFill(50, 100, 200), 0.0f);
    EXPECT_FLOAT_EQ(ExpFill(100, 100, 100), 1.0f);  // equal costs
    // The second value over the first, 30 / 60. The zero pair must give 0 and not the NaN of 0 /
    // 0.
    EXPECT_FLOAT_EQ(BuffFill(60, 30), 0.5f);
    EXPECT_FLOAT_EQ(BuffFill(0, 0), 0.0f);  // a timer never set
    EXPECT_FLOAT_EQ(BuffFill(60, -5), 0.0f);
}

TEST(MainUIRules, MoneyCountsInTenthsAndLandsExactlyEvenForHugeAmounts)
{
    // The pairs cover rises, falls, a tiny change and amounts beyond 2^53, where neighbouring
    // doubles lie 2 apart and adding tenths can't be exact.
    const std::pair<double, double> changes[] = {{100, 200},       {200, 100},     {0, 1e6},   {9.655e15, 9.663e15},
                                                 {3.3e13, 7.9e13}, {1e16, 1.2e12}, {5, 5.0004}};
    for (auto [from, to] : changes) {
        MoneyCounter c;
        c.Reset(from);
        const double first = c.Refresh(to);
        // The tolerance grows with the change, as the rounding does: 8000 for the step of 8e12
        // near 9.66e15.
        EXPECT_NEAR(first, from + (to - from) * 0.1, std::fabs(to - from) * 1e-9 + 1e-3) << from << " -> " << to;
        double shown = first;
        int frames = 1;
        // The cap of 40 ends the loop even if the count never lands, so the checks below report it
        // instead of hanging.
        while (shown != to && frames < 40) {
            shown = c.Refresh(to);
            ++frames;
            // Never past the target.
            EXPECT_TRUE(from < to ? shown <= to : shown >= to) << from << " -> " << to << " frame " << frames;
        }
        EXPECT_EQ(shown, to) << from << " -> " << to;
        // Ten tenths, plus one frame for a remainder left by rounding.
        EXPECT_LE(frames, 11) << from << " -> " << to;
        EXPECT_EQ(c.Refresh(to), to);  // and stays
    }
}

TEST(MainUIRules, AChangeDuringACountCarriesTheRestOver)
{
    MoneyCounter c;
    c.Reset(0);
    EXPECT_DOUBLE_EQ(c.Refresh(100), 10);
    EXPECT_DOUBLE_EQ(c.Refresh(200), 10 + 19);  // 90 left + 100 new, a tenth of it
    double shown = 0;
    // From 29 the remaining 171 takes nine steps of 19, so twelve calls also cover the frames
    // after landing.
    for (int i = 0; i < 12; ++i) shown = c.Refresh(200);
    EXPECT_EQ(shown, 200);
}

TEST(MainUIRules, DollarsRiseByTenthsAndFallAtOnce)
{
    EXPECT_DOUBLE_EQ(DollarStep(1, 2), 1.1);
    // A fall is shown in full on the next step, unlike MoneyCounter, which counts down as well.
    EXPECT_DOUBLE_EQ(DollarStep(2, 1), 1);
    EXPECT_DOUBLE_EQ(DollarStep(2, 2), 2);
}

TEST(MainUIRules, LevelUpAward)
{
    // Special users are due dollars on even levels below 16 and on every level from 16 on. Level
    // 15 goes straight to tickets, and a draw of 0 at level 6 or 17 falls back to tickets too.
    struct Case {
        bool special;
        int level;
        double calc;  // what the dollar draw gives
        double dollar;
        int ticket;
    } cases[] = {
        {false, 5, 7, 0, 0}, {false, 6, 7, 0, 0}, {false, 16, 7, 0, 0}, {true, 5, 7, 0, 2},  {true, 6, 7, 7, 0},
        {true, 6, 0, 0, 2},  {true, 15, 7, 0, 2}, {true, 16, 7, 7, 0},  {true, 17, 7, 7, 0}, {true, 17, 0, 0, 2},
    };
    for (const auto& c : cases) {
        int draws = 0;
        const auto award = LevelUpAwardFor(c.special, c.level, 500, 2, [&] {
            ++draws;
            return c.calc;
        });
        EXPECT_EQ(award.money, 500) << c.special << " " << c.level;
        EXPECT_EQ(award.dollar, c.dollar) << c.special << " " << c.level;
        EXPECT_EQ(award.ticket, c.ticket) << c.special << " " << c.level;
        // The dollar draw spends the day's dollars: it runs only when dollars are due.
        EXPECT_EQ(draws, c.special && (c.level >= 16 || c.level % 2 == 0) ? 1 : 0) << c.special << " " << c.level;
    }
}

TEST(MainUIRules, RatingPromptOnTheThirdClickOnlyOncePerRun)
{
    struct Case {
        bool special;
        int praised;
        int opensOnClick;  // 0: never
    } cases[] = {{true, 0, 3}, {false, 0, 0}, {true, 1, 0}};
    for (const auto& c : cases) {
        PraiseRule rule;
        for (int click = 1; click <= 6; ++click)
            EXPECT_EQ(rule.Click(c.special, c.praised), click == c.opensOnClick) << c.special << c.praised << click;
        EXPECT_FALSE(rule.Armed());  // spent on the third click whatever the outcome
    }
}

TEST(MainUIRules, LeaveTimeAndElapsedSecondsWrapAround)
{
    // 2026-12-30 12:00 local, as seconds since 1970: the year-1 count's low 32 bits.
    const double now = 1798632000.0;
    // 62135596800 is the number of seconds from year 1 to 1970. The sum 63934228800 leaves
    // 3804686656 in its low 32 bits, which reads as -490280640 when signed, so stored times can be
    // negative.
    const long long yearOne = static_cast<long long>(now) + 62135596800LL;
    EXPECT_EQ(LeaveTimeValue(now), static_cast<std::int32_t>(static_cast<std::uint32_t>(yearOne & 0xFFFFFFFF)));
    EXPECT_EQ(ElapsedSeconds(LeaveTimeValue(now + 7200), LeaveTimeValue(now)), 7200);
    EXPECT_EQ(ElapsedSeconds(LeaveTimeValue(now), LeaveTimeValue(now + 86400)), -86400);  // clock set back
    // Across the signed wrap: a stored negative value still gives the right difference.
    EXPECT_EQ(ElapsedSeconds(-2147483600, 2147483600), 96);
    EXPECT_EQ(ElapsedSeconds(100, -50), 150);
}

TEST(MainUIRules, OfflineConditions)
{
    // The video flag is decided first, whatever the money and screens. Without it, the reward
    // needs money above 0 and exactly one screen; NaN fails that comparison.
    struct Case {
        double money;
        int screens;
        bool video;
        OfflineDecision want;
    } cases[] = {
        {500, 1, false, OfflineDecision::Open},
        {0, 1, false, OfflineDecision::Nothing},
        {500, 2, false, OfflineDecision::Nothing},  // another screen is open
        {500, 1, true, OfflineDecision::BackFromVideo},
        {0, 1, true, OfflineDecision::BackFromVideo},  // a short advert still spends the flag
        {500, 3, true, OfflineDecision::BackFromVideo},  // the loading mask is up on return
        {std::numeric_limits<double>::quiet_NaN(), 1, false, OfflineDecision::Nothing},
    };
    for (const auto& c : cases) EXPECT_EQ(DecideOffline(c.money, c.screens, c.video), c.want) << c.money << c.screens;
}

TEST(MainUIRules, TallScreens)
{
    // 2160 / 1080 is exactly 2 and counts as tall, 2150 / 1080 is about 1.99 and doesn't. A width
    // of 0 must not pass as an infinite ratio.
    EXPECT_TRUE(IsTallScreen(1080, 2160));
    EXPECT_FALSE(IsTallScreen(1080, 2150));
    EXPECT_FALSE(IsTallScreen(1080, 1920));
    EXPECT_FALSE(IsTallScreen(0, 1920));
}
