/*
 * Plays a configuration document against a simulated clock and reports how its economy moves.
 * RunSimulation resets the process-wide model, builds a FishRunner from the text, then for each
 * game second runs the ticks, an occasional water tap and one turn of GreedyPlayer. Level-ups add
 * rows and purchases update the waiting figures in the result, which the Format functions turn
 * into text. The model and its clock are shared by the whole process, so two runs must not
 * overlap.
 */
#include "tools/simulate/Simulator.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <exception>

#include "model/ConfigReader.h"
#include "model/FishRunner.h"
#include "model/GameLog.h"
#include "model/LocalData.h"
#include "model/NumberFormatter.h"
#include "model/Timers.h"

namespace {

// A fixed local morning, so that a run never starts next to midnight and the
// day's online awards are all there.
constexpr double ClockStart = 20454.0 * 86400.0 + 9.0 * 3600.0;

// Puts the process-wide model state back, also when a run throws.
struct ModelSession {
    // Clears what an earlier run left before seeding. The clock keeps the pointer and reads it at
    // each call, so `gameTime` must outlive the session; 3600 seconds into a run the model sees
    // 10:00.
    ModelSession(std::uint64_t seed, const double* gameTime)
    {
        FishRunner::DestroyInstance();
        LocalData::Reset();
        RandomUtil::Seed(seed);
        TimeUtil::SetClock([gameTime] { return ClockStart + *gameTime; });
    }
    // The runner goes first, while the simulated clock is still in place.
    ~ModelSession()
    {
        FishRunner::DestroyInstance();
        LocalData::Reset();
        TimeUtil::ResetClock();
    }
};

// Spends greedily: each turn it buys the cheapest affordable item until none is left. `lastMoney`
// is moved up after awards and purchases, so neither shows up as income in the next turn. The
// runner must outlive the player.
class GreedyPlayer {
public:
    explicit GreedyPlayer(FishRunner& runner) : runner(runner), user(*runner.userData) {}

    // Everything a player does in one game second, after that second's ticks.
    void Act(double now, SimulationResult& result, const std::function<void(const LevelRow&)>& onRow)
    {
        earned += user.money() - lastMoney;
        CollectBars();
        ClaimOnlineAward();
        LevelUp(now, result, onRow);
        BuyUpgrades(now, result);
        lastMoney = user.money();
        // Sampled after LevelUp, so a row made in this turn shows the rate up to the previous
        // second.
        window.push_back(earned);
        // 61 samples enclose 60 one-second gaps, which is one game minute.
        if (window.size() > 61) window.pop_front();
    }

    // Scales the growth over the window to 60 seconds, so early rows work from less than a minute:
    // 11 samples span 10 seconds, and a growth of 50 gives 300. It relies on one sample per game
    // second.
    double MoneyPerMinute() const
    {
        if (window.size() < 2) return 0;
        double span = static_cast<double>(window.size() - 1);
        return (window.back() - window.front()) * 60.0 / span;
    }

    std::int32_t OpenFarms() const
    {
        std::int32_t n = 0;
        for (auto& field : runner.fields) n += field->isOpen ? 1 : 0;
        return n;
    }

    // Call once before the first Act, or the starting money would count as income.
    void Start() { lastMoney = user.money(); }

private:
    // Collections are earnings: the player taps each bar once it is ready.
    void CollectBars()
    {
        for (auto& field : runner.fields) {
            if (!field->isOpen) continue;
            for (LevelList<DecorItem>* list : {&field->decoraters->snackBar, &field->decoraters->iceCreamBar}) {
                // The emptiness test must come before the first item is looked at. A bar whose
                // first item is not open is passed over.
                if (list->Empty() || !(*list)[0].isOpen) continue;
                DecorItem* current = list->Current();
                if (current && current->CanGetMoney()) current->GetMoney();
            }
        }
        earned += user.money() - lastMoney;
        lastMoney = user.money();
    }

    void ClaimOnlineAward()
    {
        if (runner.onlineAwards->CanGetAward()) runner.onlineAwards->GetAward();
        // Leaves the award out of the income.
        lastMoney = user.money();
    }

    void LevelUp(double now, SimulationResult& result, const std::function<void(const LevelRow&)>& onRow)
    {
        // One second may bring several levels; each gets its own row, with the same time and rate.
        while (user.CanUpgrade()) {
            // Without this exit a refused upgrade would repeat forever.
            if (!user.UpgradeLevel()) break;
            user.GiveLevelAward(1, 0, 0);
            // Farms are opened before the row is filled, so its farm count includes those this
            // level unlocked.
            for (auto& field : runner.fields) {
                if (!field->isOpen && field->CanOpen()) field->Unlock("Normal");
            }
            LevelRow row;
            row.level = user.UserLevel();
            row.time = now;
            row.money = user.money();
            row.moneyPerMinute = MoneyPerMinute();
            row.openFarms = OpenFarms();
            result.rows.push_back(row);
            if (onRow) onRow(row);
        }
        lastMoney = user.money();
    }

    void Consider(LevelItem* item, LevelItem*& best, double money)
    {
        // A null item means there is nothing to offer. The strict comparison keeps the first of
        // equals: with money 100 and costs 120, 80 and 80, the first 80 wins.
        if (item && item->cost <= money && (!best || item->cost < best->cost)) best = item;
    }

    // Returns null when nothing on an open farm is affordable. The pointer refers to an item in
    // the farm's own lists.
    LevelItem* Cheapest()
    {
        double money = user.money();
        std::int32_t level = user.UserLevel();
        LevelItem* best = nullptr;
        for (auto& fieldPtr : runner.fields) {
            FishField& field = *fieldPtr;
            if (!field.isOpen) continue;
            Consider(field.seats.Next(), best, money);
            Consider(field.additions.Next(), best, money);
            Consider(field.catchSpeeds.Next(), best, money);
            Consider(field.createSpeeds.Next(), best, money);
            FishType* kind = field.fishTypes.Next();
            // A new fish kind also needs the player's level; upgrades of a kind, below, need that
            // kind to be open.
            if (kind && level >= kind->needLevel) Consider(kind, best, money);
            for (auto& type : field.fishTypes) {
                if (type->isOpen) Consider(type->levels.Next(), best, money);
            }
            for (LevelList<DecorItem>* list : field.decoraters->Items()) {
                DecorItem* next = list->Next();
                if (next && next->CanOpen()) Consider(next, best, money);
            }
        }
        return best;
    }

    void BuyUpgrades(double now, SimulationResult& result)
    {
        // The choice is made afresh after each purchase, as money and the next items have changed.
        // The cap ends the turn even if items cost nothing.
        for (int guard = 0; guard < 10000; ++guard) {
            LevelItem* item = Cheapest();
            if (!item || !item->BuyWithMoney()) break;
            // The first purchase has no wait before it. Purchases at 12, 30 and 95 seconds give a
            // longest wait of 65 starting at 30; time after the last purchase is not counted.
            if (result.upgrades == 0) {
                result.firstUpgradeTime = now;
                result.firstUpgradeId = item->ID;
            } else if (now - lastPurchase > result.longestWait) {
                result.longestWait = now - lastPurchase;
                result.longestWaitStart = lastPurchase;
            }
            lastPurchase = now;
            ++result.upgrades;
        }
    }

    FishRunner& runner;
    UserData& user;
    double lastMoney = 0;
    double lastPurchase = 0;
    double earned = 0;
    std::deque<double> window;
};

}  // namespace

SimulationResult RunSimulation(const std::string& documentText, const SimulationOptions& options,
                               const std::function<void(const LevelRow&)>& onRow)
{
    double gameTime = 0;
    // Declared after `gameTime` so that it is destroyed first, while the clock's pointer is still
    // valid.
    ModelSession session(options.seed, &gameTime);
    GameLog::Log = GameLog::NoLog;

    FishRunner* runner = nullptr;
    // Both handlers throw SimulationError, so callers can tell a rejected document from a failure
    // during the run, which passes through unchanged.
    try {
        runner = &FishRunner::CreateFromJson(documentText);
    } catch (const ConfigError& e) {
        throw SimulationError(e.what());
    } catch (const std::exception& e) {
        throw SimulationError(std::string("the document cannot be used: ") + e.what());
    }

    SimulationResult result;
    GreedyPlayer player(*runner);
    player.Start();

    const int steps = options.stepsPerSecond > 0 ? options.stepsPerSecond : 60;
    const double dt = 1.0 / steps;
    // Rounds up to whole seconds: 0.0001 hours is 0.36 seconds and runs as 1.
    const auto seconds = static_cast<std::int64_t>(std::ceil(options.hours * 3600.0));
    // Rounds to whole seconds, so a period of 2.5 taps every 3 seconds and one of 0.4 becomes 0,
    // which means no taps.
    const auto tapEvery = static_cast<std::int64_t>(std::llround(options.tapPeriod));
    for (std::int64_t second = 0; second < seconds; ++second) {
        for (int step = 1; step <= steps; ++step) {
            // Worked out from the counters instead of adding `dt` up, so rounding errors do not
            // build up. It is set before the tick, so the model's clock shows the end of that
            // step.
            gameTime = static_cast<double>(second) + static_cast<double>(step) * dt;
            runner->Tick(dt, 1.0);
        }
        // With a period of 10 the first tap comes after ten full seconds, when `second` is 9.
        if (tapEvery > 0 && (second + 1) % tapEvery == 0) {
            if (FishField* newest = runner->fields.Current()) runner->OnTouchWater(*newest);
        }
        player.Act(gameTime, result, onRow);
    }

    // The closing figures must be read here, because the session destroys the runner on return.
    result.endTime = gameTime;
    result.endMoney = runner->userData->money();
    result.endLevel = runner->userData->UserLevel();
    result.endOpenFarms = player.OpenFarms();
    return result;
}

std::string FormatGameTime(double seconds)
{
    // The small addition keeps a time just under a whole second from losing it: 59.9999999 prints
    // as 0:01:00. Hours are not wrapped into days.
    auto total = static_cast<long long>(std::floor(seconds + 1e-6));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
    return text;
}

// The column widths must match those in FormatRow.
std::string TableHeader()
{
    char text[96];
    std::snprintf(text, sizeof text, "%5s  %9s  %10s  %10s  %5s", "level", "time", "money", "money/min", "farms");
    return text;
}

std::string FormatRow(const LevelRow& row)
{
    char text[128];
    // The widths are minimums, so a longer number pushes its row out of line instead of being cut.
    std::snprintf(text, sizeof text, "%5d  %9s  %10s  %10s  %5d", row.level, FormatGameTime(row.time).c_str(),
                  NumberFormatter::Format(row.money, 2).c_str(), NumberFormatter::Format(row.moneyPerMinute, 2).c_str(),
                  row.openFarms);
    return text;
}

std::string FormatSummary(const SimulationResult& result)
{
    std::string text;
    if (result.upgrades > 0)
        text += "first upgrade " + result.firstUpgradeId + " at " + FormatGameTime(result.firstUpgradeTime) + "; ";
    else
        text += "no upgrade bought; ";
    text += std::to_string(result.upgrades) + " upgrades";
    // A wait lies between two purchases, so a single one has none to show.
    if (result.upgrades > 1)
        text += " (longest wait " + FormatGameTime(result.longestWait) + " from " +
            FormatGameTime(result.longestWaitStart) + ")";
    text += "; after " + FormatGameTime(result.endTime) + ": level " + std::to_string(result.endLevel) + ", money " +
        NumberFormatter::Format(result.endMoney, 2) + ", " + std::to_string(result.endOpenFarms) + " farms open";
    return text;
}
