/*
 * Runs the slot machine and the countdown that releases ticket fish. PayTicket charges the current
 * award level and unlocks the next one; GetAward then picks a weighted row and turns it into three
 * symbols plus either dollars or money. CalcDollar sizes a dollar win, shrinking it as the balance
 * nears a stored random cap. The cap and the last day played live in LocalData, so they outlast
 * this object.
 */
#include "model/DollarSystem.h"

#include <cmath>
#include <limits>

#include "base/Saturate.h"
#include "model/FishRunner.h"
#include "model/GameLog.h"
#include "model/LocalData.h"
#include "model/NumberText.h"
#include "model/Tracker.h"

std::int32_t DollarAwardLevel::Cost() const
{
    double rounded = std::nearbyint(cost);
    // Written as a negated comparison so that NaN lands here too; casting NaN or an out-of-range
    // double to an integer is undefined.
    if (!(rounded > -2147483648.0)) return std::numeric_limits<std::int32_t>::min();
    if (rounded > 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

double DollarSystem::dollarMax() const
{
    // A negative value means that no cap is drawn yet; CalcDollar draws one when it sees that. A
    // NaN or infinite value is overwritten with -1, so it goes the same way.
    double value = LocalData::Get("DollarMax", -1.0);
    if (std::isfinite(value)) return value;
    GameLog::WriteError("stored value of \"DollarMax\" is " + NumberText::RoundTrip(value) + "; drawing a new cap");
    const_cast<DollarSystem*>(this)->dollarMax(-1.0);
    return -1.0;
}

void DollarSystem::dollarMax(double value) { LocalData::Set("DollarMax", value); }

std::int32_t DollarSystem::lastDay() const { return LocalData::Get("lastDay", std::int32_t{0}); }

void DollarSystem::lastDay(std::int32_t value) { LocalData::Set("lastDay", value); }

void DollarSystem::Init()
{
    std::int32_t today = TimeUtil::Today();
    if (lastDay() > today) {
        // A day stored while the clock ran ahead: taken as today, or the
        // daily reset would wait until the real date caught up.
        GameLog::WriteError("stored slot machine day " + std::to_string(lastDay()) + " is after today (" +
                            std::to_string(today) + "); taken as today");
        lastDay(today);
    }
    // First start on a new day: only the first award level stays open. FishRunner::Init has
    // already copied stored values into isOpen by now, so the flag and the stored value are both
    // reset.
    if (lastDay() < today) {
        lastDay(today);
        for (std::int32_t i = 0; i < awardLevels.Count(); ++i) {
            DollarAwardLevel& level = awardLevels[static_cast<std::size_t>(i)];
            level.isOpen = i == 0;
            if (!level.ID.empty()) LocalData::Set(level.ID, std::string(i == 0 ? "open" : ""));
        }
    }
    // Keeps the countdown from running out until ResetTicketTimer sets a real interval, which
    // FishRunner::IsSpecialUser(true) does.
    timer.SetTime(std::numeric_limits<double>::max());
    const ConstValue& k = *FishRunner::Instance()->constValue;
    timerBase = k.getTicketMinInterval;
    timerRange = k.getTicketMaxInterval - k.getTicketMinInterval;
}

void DollarSystem::ResetTicketTimer()
{
    double u1 = RandomUtil::Value();
    double u2 = RandomUtil::Value();
    double interval = timerBase + u2 * timerRange;
    // About half of the intervals get the extra time. With base 60, range 60 and addition 30, u2 =
    // 0.5 gives 90 or 120.
    if (u1 < 0.5) interval += FishRunner::Instance()->constValue->getTicketIntervalAddition;
    timer.SetTime(interval);
}

double DollarSystem::CalcDollar()
{
    FishRunner& runner = *FishRunner::Instance();
    double d = runner.userData->Dollar();
    // The cap is drawn once, from 44 up to 48, and stored. This comes before the user check, so
    // ordinary users get a cap as well.
    if (dollarMax() < 0) dollarMax(44 + 4 * RandomUtil::Value());
    if (!runner.IsSpecialUser()) return 0;
    if (d >= dollarMax()) {
        if (GameLog::isTest) GameLog::WriteError("Too Much Dollar");
        return 0;
    }
    double u = RandomUtil::Value();
    double a = 0, b = 0;
    // The higher the balance, the smaller the win, which is a + b * u rounded to cents. A balance
    // of 20 uses 0.30 and 0.20, so u = 0.5 gives 0.40.
    if (d > 43) {
        a = 0.01, b = 0.02;
    } else if (d > 37) {
        a = 0.04, b = 0.05;
    } else if (d > 31) {
        a = 0.07, b = 0.10;
    } else if (d > 24) {
        a = 0.10, b = 0.15;
    } else if (d > 12) {
        a = 0.30, b = 0.20;
    } else if (d > 5) {
        a = 0.50, b = 0.25;
    } else {
        if (IsMoreDollar)
            a = 1.00, b = 0.50;
        else
            a = 0.50, b = 0.49;
        // Flips on each call that reaches this branch, so small balances alternate between about
        // 1.00 to 1.50 and 0.50 to 0.99.
        IsMoreDollar = !IsMoreDollar;
    }
    double amount = NumberText::RoundHalfEven(a + b * u, 2);
    if (GameLog::isTest)
        GameLog::WriteError("Current Dollar: " + NumberText::RoundTrip(d) +
                            ", Can get Dollar : " + NumberText::RoundTrip(amount));
    return amount;
}

namespace {
void DrawMixed(DollarSystem::SlotAward& award)
{
    static const std::string symbols[3] = {DollarAwardLevel::DOLLAR, DollarAwardLevel::SHELL, DollarAwardLevel::FISH};
    int a = RandomUtil::RangeInt(0, 3);
    int b = RandomUtil::RangeInt(0, 3);
    // The upper bound is exclusive, so this draw skips index 0, the dollar. Mixed symbols can
    // therefore never show three dollars, the picture of a dollar win.
    int c = RandomUtil::RangeInt(1, 3);
    award.showItems = {symbols[a], symbols[b], symbols[c]};
}

// Reorders the symbols without changing which ones are shown. After DrawMixed it lets the symbol
// that is never a dollar stand in any place.
void Shuffle(DollarSystem::SlotAward& award)
{
    for (std::size_t i = 0; i < award.showItems.size(); ++i) {
        auto j = static_cast<std::size_t>(RandomUtil::RangeInt(0, 3));
        std::swap(award.showItems[i], award.showItems[j]);
    }
}

// The draw list of the level: each row counted `weight` times, "dollar"
// rows left out when no dollars can be won. Kept as running totals.
struct DrawList {
    std::vector<std::pair<long long, const AwardWeight*>> rows;
    long long size = 0;
    bool empty() const { return size <= 0; }
    const AwardWeight& at(long long index) const
    {
        for (auto& entry : rows) {
            // Each entry holds the running total up to and including its row. Weights 3 and 2 give
            // totals 3 and 5, so indexes 0 to 2 pick the first row and 3 to 4 the second.
            if (index < entry.first) return *entry.second;
        }
        return *rows.back().second;
    }
};

DrawList MakeDrawList(const DollarAwardLevel& level, double amount)
{
    DrawList list;
    for (const AwardWeight& row : level.weights) {
        if (row.type == DollarAwardLevel::DOLLAR && amount <= 0) continue;
        // Dropping weights of zero or less keeps the totals strictly rising, which the lookup in
        // at() relies on.
        if (row.weight <= 0) continue;
        list.size += row.weight;
        // The list points into level.weights and copies nothing, so the level must outlive it
        // unchanged.
        list.rows.push_back({list.size, &row});
    }
    return list;
}

long long DrawIndex(long long size)
{
    // RangeInt takes int bounds, while a sum of weights can exceed them; larger sizes scale a
    // fraction instead. The cap on the next lines covers a product that reaches size.
    if (size <= 2147483647LL) return RandomUtil::RangeInt(0, static_cast<int>(size));
    auto index = static_cast<long long>(std::floor(RandomUtil::Value() * static_cast<double>(size)));
    return index < size ? index : size - 1;
}
}  // namespace

DollarSystem::SlotAward DollarSystem::GetAward()
{
    SlotAward award;
    const DollarAwardLevel* level = awardLevels.Current();
    // This amount only decides whether dollar rows may join the draw. A dollar row that wins draws
    // its payout with a second CalcDollar call.
    double amount = CalcDollar();
    DrawList list;
    if (level) list = MakeDrawList(*level, amount);
    // When the current level has nothing to draw, for instance only dollar rows while no dollars
    // can be won, the second level's table is used, open or not.
    if (list.empty() && awardLevels.Count() > 1) {
        level = &awardLevels[1];
        list = MakeDrawList(*level, amount);
    }
    if (list.empty() || !level) {
        // No row can pay: a spin that wins nothing rather than a draw from nothing.
        GameLog::WriteError("slot award: no level has a row that can be drawn; the spin pays nothing");
        DrawMixed(award);
        Shuffle(award);
        return award;
    }
    const AwardWeight& row = list.at(DrawIndex(list.size));
    if (row.type == DollarAwardLevel::DOLLAR) {
        double dollars = CalcDollar();
        award.showItems = {DollarAwardLevel::DOLLAR, DollarAwardLevel::DOLLAR, DollarAwardLevel::DOLLAR};
        double truncated = std::trunc(level->cost);
        // The magnitude test keeps the cast defined; NaN fails it as well and is tracked as 0.
        long long costInt = std::fabs(truncated) < 9.0e18 ? static_cast<long long>(truncated) : 0;
        Tracker::Track("show-dollar," + level->ID + "," + NumberText::Fixed(dollars, 2) + "," +
                       std::to_string(costInt));
        award.dollar = dollars;
        award.money = 0;
    } else {
        if (row.type == "more_coin") {
            static const std::string pair[2] = {DollarAwardLevel::SHELL, DollarAwardLevel::FISH};
            const std::string& s = pair[RandomUtil::RangeInt(1, 3) - 1];
            award.showItems = {s, s, s};
        } else {
            DrawMixed(award);
        }
        // Both non-dollar kinds pay by this formula; "more_coin" differs only in showing three
        // equal symbols.
        award.money = FishRunner::Instance()->userData->LevelAwardBase() * row.ratio;
        award.dollar = 0;
    }
    Shuffle(award);
    return award;
}

bool DollarSystem::PayTicket()
{
    std::int32_t price = TicketPrice();
    UserData& user = *FishRunner::Instance()->userData;
    if (user.Ticket() < price) return false;
    user.Ticket(Saturate::Sub(user.Ticket(), TicketPrice()));
    // Comes after the charge because opening a level can change the current one, from which
    // TicketPrice is read. The ticket just paid must cost the old level's price.
    if (DollarAwardLevel* next = awardLevels.Next()) next->Unlock("award");
    return true;
}

std::int32_t DollarSystem::TicketPrice() const
{
    const DollarAwardLevel* current = awardLevels.Current();
    return current ? current->Cost() : 0;
}
