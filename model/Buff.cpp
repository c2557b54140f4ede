/*
 * Moves timed boosts between hidden, shown and active, and decides when the next one is offered.
 * Use and Tick act through ChangeState, which sets the timer and then tells the listeners.
 * BuffSystem listens to the buffs in its random pool: when one hides, the wait for the next offer
 * begins. Init must run before ticking, because it fills the lists and adds the listeners.
 */
#include "model/Buff.h"

#include <algorithm>

#include "base/Saturate.h"
#include "model/FishRunner.h"
#include "model/GameLog.h"
#include "model/LocalData.h"
#include "model/Tracker.h"

// State and timer are set before the listeners run, so they see the finished change. BuffHide
// leaves the timer alone.
void Buff::ChangeState(const std::string& newState)
{
    state = newState;
    if (GameLog::IsEnabled()) GameLog::Log("buff " + type + " change state to: " + newState);
    if (newState == BuffShow) {
        timer.SetTime(showTime);
        Tracker::Track("show-buff-" + type);
    } else if (newState == BuffActive) {
        timer.SetTime(actTime);
    }
    onBuffStateChange.Invoke(*this);
}

void Buff::Tick(double dt)
{
    if (state == BuffHide) return;
    timer.Tick(dt);
    if (timer.countDown <= 0) ChangeState(BuffHide);
}

void Buff::Use()
{
    Tracker::Track("use-buff-" + type);
    ChangeState(BuffActive);
}

void SuperManBuff::Use()
{
    FishRunner& runner = *FishRunner::Instance();
    for (auto& field : runner.fields) {
        if (!field->isOpen) break;
        std::vector<FieldSeat*> candidates;
        for (auto& seat : field->seats) {
            if (!seat->isOpen) break;
            candidates.push_back(seat.get());
        }
        // At most five seats per field: 7 open seats give 5 picks, 3 give all 3. Erasing each pick
        // keeps a seat from being drawn twice.
        std::size_t count = std::min<std::size_t>(5, candidates.size());
        for (std::size_t i = 0; i < count; ++i) {
            int pick = RandomUtil::RangeInt(0, static_cast<int>(candidates.size()));
            candidates[static_cast<std::size_t>(pick)]->persons[0]->IsSuperMan(true);
            candidates.erase(candidates.begin() + pick);
        }
    }
    Buff::Use();
}

void PriceAdditionBuff::ChangeState(const std::string& newState)
{
    // Using it again while active extends the running time: 40 left plus a coverTime of 60 gives
    // 100. Listeners are not called, since the state stays the same.
    if (newState == BuffActive && IsActive()) {
        double x = timer.countDown + coverTime;
        timer.totalTime = x;
        timer.countDown = x;
        Tracker::Track("cover-buff-" + type + "," + std::to_string(Saturate::FromDouble<long long>(x)));
        return;
    }
    Buff::ChangeState(newState);
}

double MoneyCaseBuff::Money() const { return FishRunner::Instance()->userData->LevelAwardBase() * addition; }

void MoneyCaseBuff::Use()
{
    Buff::Use();
    FishRunner::Instance()->userData->AddMoney(Money());
}

BuffSystem::~BuffSystem()
{
    // The handlers capture this, so they must be removed before the object goes. The buffs still
    // exist here, as members are destroyed after this body.
    for (auto& sub : subscriptions) sub.buff->onBuffStateChange.Remove(sub.token);
    if (levelUpToken) LevelItem::OnLevelUpHandlers.Remove(levelUpToken);
}

void BuffSystem::Init()
{
    buffs = {superMan.get(), rainbow.get(), priceAddition.get(), moneyCase.get()};
    lastShowBuff = nullptr;
    randomBuffPool = {superMan.get(), rainbow.get(), moneyCase.get()};
    for (Buff* buff : randomBuffPool) {
        auto token = buff->onBuffStateChange.Add([this](Buff& changed) { OnBuffChanged(changed); });
        subscriptions.push_back({buff, token});
    }
    if (!LocalData::Get("l2", std::string()).empty()) {
        isActive = true;
        timer.SetTime(30);
    } else {
        isActive = false;
    }
    levelUpToken = LevelItem::OnLevelUpHandlers.Add([this](LevelItem& item) { OnItemOpened(item); });
}

void BuffSystem::Tick(double dt)
{
    if (!isActive) return;
    for (Buff* buff : buffs) buff->Tick(dt);
    timer.Tick(dt);
    if (timer.countDown > 0) return;
    // A long wait holds back further offers while this one is open; OnBuffChanged sets the real
    // wait when the buff hides.
    timer.SetTime(1000000);
    std::int32_t level = FishRunner::Instance()->userData->UserLevel();
    std::vector<Buff*> candidates;
    for (Buff* buff : randomBuffPool) {
        if (buff == rainbow.get() && level < 4) continue;
        if (buff == lastShowBuff) continue;
        candidates.push_back(buff);
    }
    if (candidates.empty()) return;
    int pick = RandomUtil::RangeInt(0, static_cast<int>(candidates.size()));
    candidates[static_cast<std::size_t>(pick)]->ChangeState(Buff::BuffShow);
}

// A buff turning active changes nothing here. On hiding, a Value() of 0.5 gives a wait of 45.
void BuffSystem::OnBuffChanged(Buff& buff)
{
    if (&buff == priceAddition.get()) return;
    if (buff.state == Buff::BuffShow)
        lastShowBuff = &buff;
    else if (buff.state == Buff::BuffHide)
        timer.SetTime(RandomUtil::Value() * 20 + 35);
}

void BuffSystem::OnItemOpened(LevelItem& item)
{
    if (item.ID != "l2") return;
    isActive = true;
    timer.SetTime(RandomUtil::Value() * 20 + 20);
    // The listener also records superMan as lastShowBuff, so the next random offer is a different
    // buff.
    superMan->ChangeState(Buff::BuffShow);
}
