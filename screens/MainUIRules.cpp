/*
 * Holds the calculations behind the main screen as functions of their arguments; only the money
 * counter and the rating prompt keep state between calls. The offline check chains three of them:
 * a clock reading becomes a 32-bit leave time, two of those give the elapsed seconds, and the
 * money computed from these decides whether the reward opens. Bar fills are clamped to 0..1, so
 * callers can pass them straight to a widget.
 */
#include "screens/MainUIRules.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

#include "model/NumberFormatter.h"
#include "model/NumberText.h"

namespace MainUIRules {

std::string BoostLengthText(double seconds)
{
    // nearbyint rounds half to even in the default rounding mode.
    const double minutes = std::nearbyint(seconds / 60.0);
    return "for " + NumberText::Int(static_cast<long long>(minutes)) + " min";
}

// Minutes are not split into hours, so 3725 seconds read "62:05".
std::string MinutesSeconds(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // Clamped before the cast, because converting a double outside the range of int32 is
    // undefined.
    if (seconds > 2147483647.0) seconds = 2147483647.0;
    const auto s = static_cast<std::int32_t>(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
    return buf;
}

std::string DollarText(double dollar)
{
    return "$" + (dollar >= 1000 ? NumberFormatter::Format(dollar, 2) : NumberText::Fixed(dollar, 2));
}

std::string TicketText(std::int32_t tickets)
{
    return tickets >= 1000 ? NumberFormatter::Format(tickets, 2) : std::to_string(tickets);
}

std::string PriceLevelText(double addition)
{
    std::string s = "x";
    s += NumberText::RoundTrip(addition);
    return s;
}

std::string SeatLevelText(std::int32_t level, std::int32_t count)
{
    return std::to_string(level) + "/" + std::to_string(count);
}

// Gives the share of the current level already earned: 150 between costs of 100 and 300 fills
// 0.25. The first test also keeps the division away from a zero span.
float ExpFill(double exp, double currentCost, double nextCost)
{
    if (nextCost <= currentCost) return 1;
    const double f = (exp - currentCost) / (nextCost - currentCost);
    if (!(f > 0)) return 0;
    return f > 1 ? 1.0f : static_cast<float>(f);
}

float BuffFill(double totalTime, double countDown)
{
    // Equals countDown / totalTime, the share still left: 15 of 60 seconds gives 0.25. A zero
    // total yields infinity or NaN, which the next line turns into 0.
    const double f = 1 - (1 - countDown / totalTime);
    if (!std::isfinite(f) || f < 0) return 0;
    return f > 1 ? 1.0f : static_cast<float>(f);
}

void MoneyCounter::Reset(double money)
{
    showMoney = money;
    changeValue = 0;
    beforeMoney = money;
    tempValue = 0;
}

// The step is fixed when the target changes and is not recomputed each frame. From 0 to 100 it is
// 10: nine calls return 10 to 90, and the tenth finds 10 outstanding and lands on 100.
double MoneyCounter::Refresh(double m)
{
    if (beforeMoney != m) {
        // What is left of an unfinished count is carried over: with 50 still to show, a rise from
        // 100 to 200 leaves 150 outstanding and a step of 15.
        tempValue = (m - beforeMoney) + tempValue;
        changeValue = tempValue * 0.1;
        beforeMoney = m;
    }
    // A step that would reach or pass what is outstanding ends the count: large amounts never run away on
    // rounding left-overs.
    const bool crossing = std::fabs(changeValue) >= std::fabs(tempValue) || (changeValue > 0) != (tempValue > 0);
    if (std::fabs(tempValue) > 0.001 && !crossing) {
        showMoney += changeValue;
        tempValue -= changeValue;
        return showMoney;
    }
    tempValue = 0;
    showMoney = m;
    changeValue = 0;
    return m;
}

double DollarStep(double shown, double dollar)
{
    if (dollar - shown > 0) return shown + (dollar - shown) * 0.1;
    return dollar;
}

// Dollars and tickets are never paid together: a nonzero draw clears the tickets. A special user
// gets tickets at level 15, while 14 and 17 try the draw first.
LevelUpAward LevelUpAwardFor(bool special, std::int32_t newLevel, double money, std::int32_t levelTicket,
                             const std::function<double()>& calcDollar)
{
    LevelUpAward award{money, 0, levelTicket};
    if (!special) {
        award.ticket = 0;
        return award;
    }
    if (newLevel >= 16 || newLevel % 2 == 0) {
        award.dollar = calcDollar ? calcDollar() : 0;
        if (award.dollar != 0) award.ticket = 0;
    }
    return award;
}

bool PraiseRule::Click(bool special, std::int32_t praiseSaved)
{
    if (!armed) return false;
    if (++clicks < 3) return false;
    // Disarmed before eligibility is tested, so a third click by a user who does not qualify uses
    // up the prompt too.
    armed = false;
    return praiseSaved == 0 && special;
}

std::int32_t LeaveTimeValue(double localSecondsSinceUnixEpoch)
{
    constexpr double kYearOneToUnix = 62135596800.0;
    const double seconds = std::floor(localSecondsSinceUnixEpoch + kYearOneToUnix);
    const auto whole = static_cast<std::int64_t>(seconds);
    // The sum exceeds 32 bits, so it goes through 64-bit integers and is masked; Unix time 0
    // becomes 2006054656.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(whole) & 0xFFFFFFFFu));
}

std::int32_t ElapsedSeconds(std::int32_t now, std::int32_t saved)
{
    // Unsigned subtraction stays right across the sign change: from 2147483647 to -2147483648 is 1
    // second. A clock set back gives a negative result.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(saved));
}

OfflineDecision DecideOffline(double money, std::int32_t screenCount, bool inRewardVideo)
{
    if (inRewardVideo) return OfflineDecision::BackFromVideo;
    // The negated test also rejects NaN. One open screen is allowed; a second one blocks the
    // reward.
    if (!(money > 0) || screenCount > 1) return OfflineDecision::Nothing;
    return OfflineDecision::Open;
}

// Integer division cuts the ratio: 1080 by 2160 is tall, 1080 by 2159 is not.
bool IsTallScreen(int width, int height) { return width > 0 && height / width >= 2; }

}  // namespace MainUIRules
