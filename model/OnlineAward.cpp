/*
 * Hands out a daily series of awards, each after a wait counted from the previous claim. The day
 * and time of the last claim live in LocalData, and the timer is rebuilt from them and the first
 * closed award. Init must run first: it reopens the series on a new day, repairs times from the
 * future and sets the timer. Poll then reports an award that has become due, and GetAward pays it,
 * opens it and starts the next wait.
 */
#include "model/OnlineAward.h"

#include <algorithm>
#include <cmath>

#include "model/FishRunner.h"
#include "model/GameLog.h"
#include "model/LocalData.h"
#include "model/NumberText.h"
#include "model/Tracker.h"

std::int32_t OnlineAwardSystem::lastDay() const { return LocalData::Get("onlineAwardLastDay", std::int32_t{0}); }

void OnlineAwardSystem::lastDay(std::int32_t value) { LocalData::Set("onlineAwardLastDay", value); }

// A stored NaN would compare false with every time and slip past the clock checks, so a value that
// is not finite is replaced in the store as well.
double OnlineAwardSystem::lastTime() const
{
    double value = LocalData::Get("onlineAwardLastTime", 0.0);
    if (std::isfinite(value)) return value;
    double now = TimeUtil::Now();
    GameLog::WriteError("stored value of \"onlineAwardLastTime\" is " + NumberText::RoundTrip(value) + "; using now");
    LocalData::Set("onlineAwardLastTime", now);
    return now;
}

void OnlineAwardSystem::lastTime(double value) { LocalData::Set("onlineAwardLastTime", value); }

// -1 means no award is left today; a wait that has run out gives 0.
double OnlineAwardSystem::RestTime() const
{
    if (timer.totalTime < 0) return -1;
    return std::max(0.0, timer.RestTime());
}

// The -1 set by ResetTimer when no award is left fails the first test, so a finished series is
// never claimable.
bool OnlineAwardSystem::CanGetAward() const { return timer.totalTime > 0 && timer.RestTime() < 0; }

void OnlineAwardSystem::Init()
{
    // Poll skips awards with an empty traceId, so nothing is reported before this has run.
    for (auto& level : awardLevels) level->traceId = level->ID + "-can";
    double now = TimeUtil::Now();
    std::int32_t today = TimeUtil::DayOf(now);
    if (lastDay() > today) {
        // A day stored while the clock ran ahead: taken as today, or the
        // awards would stay closed until the real date caught up.
        GameLog::WriteError("stored online award day " + std::to_string(lastDay()) + " is after today (" +
                            std::to_string(today) + "); taken as today");
        lastDay(today);
    }
    if (lastDay() < today) {
        lastDay(today);
        for (auto& level : awardLevels) {
            // The award is closed in memory and its stored way of opening is cleared. Clearing the
            // trace mark too lets Poll report the award again today.
            level->isOpen = false;
            if (!level->ID.empty()) {
                LocalData::Set(level->ID, std::string());
                LocalData::Set(level->traceId, std::string());
            }
        }
        lastTime(now);
    } else if (lastTime() > now) {
        // The clock was set back since the last claim; otherwise the wait
        // would last as long as the jump.
        GameLog::WriteError("clock is earlier than the last online claim (" + NumberText::Fixed(lastTime(), 2) + " > " +
                            NumberText::Fixed(now, 2) + "); the online wait starts again now");
        lastTime(now);
    }
    ResetTimer();
}

// Call this after any change to the last claim time or to which awards are open, as the timer
// keeps copies of both results.
void OnlineAwardSystem::ResetTimer()
{
    timer.startTime = lastTime();
    const OnlineAwardLevel* next = awardLevels.Next();
    timer.totalTime = next ? next->time : -1;
}

void OnlineAwardSystem::Poll()
{
    const OnlineAwardLevel* next = awardLevels.Next();
    if (!next || next->traceId.empty()) return;
    // The stored mark limits the event to one per award and day, even across restarts.
    if (!LocalData::Get(next->traceId, std::string()).empty()) return;
    if (!CanGetAward()) return;
    Tracker::Track("online-can," + next->ID);
    LocalData::Set(next->traceId, std::string("can"));
}

// The timer is not consulted here; only a missing next award stops the payout. Needs a live
// FishRunner with its user data. Special users are paid in dollars, others in money worth
// onlineAwardAddition minutes of income.
void OnlineAwardSystem::GetAward()
{
    OnlineAwardLevel* next = awardLevels.Next();
    if (!next) return;
    FishRunner& runner = *FishRunner::Instance();
    UserData& user = *runner.userData;
    if (runner.IsSpecialUser()) {
        double amount = runner.dollarSystem->CalcDollar();
        user.Dollar(amount + user.Dollar());
        Tracker::Track("online-dollar," + next->ID + "," + NumberText::Fixed(amount, 2));
    } else {
        double amount = user.IncomePerMinute() * runner.constValue->onlineAwardAddition;
        user.AddMoney(amount);
        Tracker::Track("online-money," + next->ID + "," + NumberText::Fixed(amount, 2));
    }
    // Unlock comes before ResetTimer, which looks for the first closed award and would otherwise
    // pick the one just paid.
    next->Unlock("online");
    lastTime(TimeUtil::Now());
    ResetTimer();
}

void OnlineAwardSystem::OnClockWentBack(double now)
{
    // With a last claim at 1000 and the clock now at 400, the wait would grow by 600; moving the
    // claim to 400 restarts it at its normal length.
    if (lastTime() > now) {
        lastTime(now);
        ResetTimer();
    }
}
