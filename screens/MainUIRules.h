#pragma once
// The main screen's rules that do not need a scene: text formats, the counters' count-up, the level-up award,
// the rating prompt, the leave time and the offline check. The screens call these; the tests read them as tables.
#include <cstdint>
#include <functional>
#include <string>

namespace MainUIRules {

// "for N min": seconds / 60 rounded to the nearest whole minute, a tie going to the even neighbour.
std::string BoostLengthText(double seconds);
// "{0:D2}:{1:D2}" of s / 60 and s % 60, s cut toward zero; a negative time reads "00:00".
std::string MinutesSeconds(double seconds);
// "$" and the amount with two decimals ("#0.00"); from 1000 on in the short form of money with two digits
// ("$1.23k"), so any balance fits its box.
std::string DollarText(double dollar);
// A ticket count, from 1000 on in the short form of money with two digits ("2.14b").
std::string TicketText(std::int32_t tickets);
// "x" and the default text of the addition.
std::string PriceLevelText(double addition);
// "{0}/{1}"
std::string SeatLevelText(std::int32_t level, std::int32_t count);
// The experience bar: 0..1; equal level costs count as full.
float ExpFill(double exp, double currentCost, double nextCost);
// 1 - progress, NaN (a timer never set) as 0.
float BuffFill(double totalTime, double countDown);

// The money counter: a change is counted in steps of a tenth of what is outstanding, one step a frame, and lands
// exactly on the target (a step that would pass it snaps).
class MoneyCounter {
public:
    void Reset(double money);
    // One frame: returns the value to show.
    double Refresh(double money);
    double Shown() const { return showMoney; }

private:
    double showMoney = 0, tempValue = 0, changeValue = 0, beforeMoney = 0;
};
// The dollar counter: an increase closes a tenth of the gap a frame, a decrease shows at once.
double DollarStep(double shown, double dollar);

// The level-up award: normal users get money only; special users get dollars on even levels and from level 16
// (when the dollar draw gives any), else the level's tickets.
struct LevelUpAward {
    double money = 0;
    double dollar = 0;
    std::int32_t ticket = 0;
};
LevelUpAward LevelUpAwardFor(bool special, std::int32_t newLevel, double money, std::int32_t levelTicket,
                             const std::function<double()>& calcDollar);

// The rating prompt: armed once per run, spent on the third upgrade click; opens only for a special user who
// has not rated yet.
class PraiseRule {
public:
    // One upgrade click: true when the prompt opens now.
    bool Click(bool special, std::int32_t praiseSaved);
    bool Armed() const { return armed; }

private:
    bool armed = true;
    std::int32_t clicks = 0;
};

// The leave time: local seconds since the start of the year 1, low 32 bits read as a signed value.
std::int32_t LeaveTimeValue(double localSecondsSinceUnixEpoch);
// Seconds between two leave-time values, in 32-bit wrap-around arithmetic.
std::int32_t ElapsedSeconds(std::int32_t now, std::int32_t saved);

enum class OfflineDecision {
    Nothing,  // nothing to pay, nothing stored, or another screen is open
    BackFromVideo,  // the focus came back from an advert: the flag is spent, nothing opens
    Open,  // open the offline reward
};
// `inRewardVideo` is tested first: the first return after an advert is the advert's, whatever it would pay.
OfflineDecision DecideOffline(double money, std::int32_t screenCount, bool inRewardVideo);

// Tall screens (height / width in whole numbers at least 2) move the layout by 120.
bool IsTallScreen(int width, int height);

}  // namespace MainUIRules
