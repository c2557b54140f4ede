/*
 * Keeps the player's amounts in LocalData and derives the income estimates from the current farm.
 * The double amounts are checked on reading and writing, so NaN or infinity does not spread
 * through the sums. IncomePerMinute is the base figure: the level award scales it by level, and
 * OfflineMoney by time away. The estimates are worked out afresh on each call, so they follow the
 * farm's present levels.
 */
#include "model/UserData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Saturate.h"
#include "model/FishRunner.h"
#include "model/GameLog.h"
#include "model/LocalData.h"
#include "model/ModelHost.h"
#include "model/NumberFormatter.h"
#include "model/NumberText.h"
#include "model/Tracker.h"

namespace {
// A stored non-finite amount would stay in the wallet for good: read it as
// the safe value instead and write that back once.
double ReadFinite(const char* key, double defaultValue, double safeValue)
{
    double value = LocalData::Get(key, defaultValue);
    if (std::isfinite(value)) return value;
    GameLog::WriteError(std::string("stored value of \"") + key + "\" is " + NumberText::RoundTrip(value) + "; using " +
                        NumberText::RoundTrip(safeValue));
    LocalData::Set(key, safeValue);
    return safeValue;
}

// Returns true when the value was refused, so callers stop on true.
bool RefuseNonFinite(const char* what, double value)
{
    if (std::isfinite(value)) return false;
    GameLog::WriteError(std::string("refused to set ") + what + " to " + NumberText::RoundTrip(value));
    return true;
}

// Has no null check: the FishRunner instance must exist before anything here that calls it.
FishRunner& Root() { return *FishRunner::Instance(); }
}  // namespace

// The default -1 marks a wallet never stored, which Init replaces with the starting money. A
// repaired wallet reads 0, so it does not get that money again.
double UserData::money() const { return ReadFinite("money", -1.0, 0.0); }

void UserData::money(double value)
{
    if (!RefuseNonFinite("money", value)) LocalData::Set("money", value);
}

double UserData::exp() const { return ReadFinite("exp", 0.0, 0.0); }

void UserData::exp(double value)
{
    if (!RefuseNonFinite("experience", value)) LocalData::Set("exp", value);
}

double UserData::Dollar() const { return ReadFinite("Dollar", 0.0, 0.0); }

void UserData::Dollar(double value)
{
    if (RefuseNonFinite("dollars", value)) return;
    // A balance of 0 is stored but not reported to the host; without a dollar system the reported
    // cap is -1.
    if (value != 0) {
        double cap = Root().dollarSystem ? Root().dollarSystem->dollarMax() : -1;
        ModelHost::Current().TrackLuckBalance(static_cast<float>(value), Saturate::FromDouble<std::int32_t>(cap));
    }
    LocalData::Set("Dollar", value);
}

std::int32_t UserData::Ticket() const { return LocalData::Get("Ticket", std::int32_t{0}); }

void UserData::Ticket(std::int32_t value) { LocalData::Set("Ticket", value); }

void UserData::Init()
{
    if (money() < 0) money(Root().constValue->OriginMoney);
}

std::int32_t UserData::UserLevel() const
{
    const ExpLevel* current = expLevels.Current();
    return current ? current->Level : 0;
}

void UserData::AddMoney(double num)
{
    if (RefuseNonFinite("a money amount", num)) return;
    money(money() + num);
}

bool UserData::TrySpend(double num)
{
    double have = money();
    // Written as a negation so that a NaN price is refused; a price equal to the balance is
    // accepted.
    if (!(num <= have)) {
        if (GameLog::IsEnabled()) GameLog::Log("再等等");
        return false;
    }
    money(have - num);
    return true;
}

bool UserData::CanUpgrade() const
{
    const ExpLevel* next = expLevels.Next();
    return next && next->cost <= exp();
}

void UserData::AddExp(double num)
{
    if (RefuseNonFinite("an experience amount", num)) return;
    const ExpLevel* next = expLevels.Next();
    // Experience past the next cost is ignored until the player upgrades. With a cost of 100, 90 +
    // 40 is stored as 130, and later gains are dropped. At the last level there is no next cost
    // and gains go on adding up.
    if (next && next->cost < exp()) return;
    // Compared with the state after the gain, so the event is sent only when this gain crosses the
    // threshold.
    bool could = CanUpgrade();
    exp(exp() + num);
    if (!could && CanUpgrade()) Tracker::Track("can-upgrade-" + expLevels.Next()->ID);
}

bool UserData::UpgradeLevel()
{
    if (!CanUpgrade()) {
        if (GameLog::IsEnabled()) GameLog::Log("不能升级");
        return false;
    }
    expLevels.Next()->Unlock("upgrade");
    if (GameLog::IsEnabled()) {
        GameLog::Log("当前等级" + std::to_string(UserLevel()) + "，每分钟收益" +
                     NumberFormatter::Format(IncomePerMinute(), 2) + "，奖励" +
                     NumberFormatter::Format(LevelAward(), 2));
    }
    return true;
}

double UserData::IncomePerMinute() const
{
    FishRunner& root = Root();
    const FishField* farm = root.fields.Current();
    if (!farm) return 0;
    const FieldSeat* seat = farm->seats.Current();
    const CatchSpeedLevel* speed = farm->catchSpeeds.Current();
    const CreateSpeedLevel* create = farm->createSpeeds.Current();
    const AdditionLevel* addition = farm->additions.Current();
    if (!seat || !speed || !create || !addition) return 0;
    std::int32_t c = farm->fishTypes.CurrentIndex();
    double priceSum = 0;
    // Takes the current fish kind and up to two before it: index 5 reads 5, 4 and 3; index 1 reads
    // 1 and 0.
    for (std::int32_t i = c; i >= 0 && i >= c - 2; --i) {
        if (const FishLevel* fish = farm->fishTypes[static_cast<std::size_t>(i)].levels.Current())
            priceSum += fish->price;
    }
    // Matches the number of kinds the loop visits; leaving at 0 avoids a division by zero below.
    std::int32_t kinds = std::min(c + 1, 3);
    if (kinds <= 0) return 0;
    // The walk both ways plus three catches: distance 10, enterSpeed 2, getTime 4 and waitTime 6
    // give 10 + 30 = 40.
    double denominator = 2 * root.constValue->MaxSeatDis / speed->enterSpeed + 3 * (speed->getTime + speed->waitTime);
    // A negative or NaN span has no meaning. A span of 0 catches without
    // end, so the refill speed alone limits the estimate.
    if (!(denominator >= 0)) return 0;
    // Widened first so the product cannot overflow; seat level 2 over a span of 40 gives 9.
    double catchRate = static_cast<double>(static_cast<long long>(seat->Level) * 180) / denominator;
    // Level 0 over a span of 0 is 0/0, which is NaN.
    if (std::isnan(catchRate)) return 0;
    double result = priceSum / kinds * std::min(catchRate, create->createSpeed) * addition->addition;
    return std::isfinite(result) ? result : 0;
}

double UserData::LevelAwardBase() const
{
    double income = IncomePerMinute();
    double level = UserLevel();
    // The bonus climbs towards half the income as the level rises: income 100 at level 5 gives 100
    // + 25 = 125.
    double base = income + income * (level * 0.5) / (level + 5);
    return std::isfinite(base) ? base : 0;
}

double UserData::LevelAward() const
{
    const ExpLevel* current = expLevels.Current();
    return LevelAwardBase() * (current ? current->awardAddition : 0);
}

void UserData::GiveLevelAward(std::int32_t addition, double dollar, std::int32_t ticket)
{
    // Only special users receive the dollars and tickets; the money and the event apply to
    // everyone.
    if (Root().IsSpecialUser()) {
        Dollar(Dollar() + dollar);
        Ticket(Saturate::Add(Ticket(), ticket));
    }
    double award = LevelAward();
    AddMoney(award * addition);
    Tracker::Track("get-level-up," + std::to_string(addition) + "," + std::to_string(ticket) + "," +
                   NumberText::Fixed(award, 2));
}

double UserData::OfflineMoney(std::int32_t second) const
{
    if (second < 60) return 0;
    double perSecond = IncomePerMinute() / 60;
    double s = second;
    // Full rate up to 120 seconds, then 30% up to 1800 and 10% up to 7200. At 1 per second, 2000
    // seconds pay 120 + 504 + 20 = 644, and the most is 1164.
    double money = perSecond * std::min(s, 120.0);
    if (s > 120) money += perSecond * (std::min(s, 1800.0) - 120) * 0.3;
    if (s > 1800) money += perSecond * (std::min(s, 7200.0) - 1800) * 0.1;
    return money;
}

std::int32_t UserData::OfflineTickets(std::int32_t second) const
{
    double interval = Root().constValue->getTicketMaxInterval;
    // Without a positive interval the division has no meaning: no tickets.
    if (!(interval > 0) || !std::isfinite(interval) || second <= 0) return 0;
    // An interval of 60 means one ticket per 600 seconds: 1500 seconds give 2.5, cut to 2, and the
    // cap of 7200 allows 12.
    double tickets = std::min(7200.0, static_cast<double>(second)) / (interval * 10);
    if (!std::isfinite(tickets) || tickets < 0) return 0;
    return static_cast<std::int32_t>(std::min(tickets, 2147483647.0));
}
