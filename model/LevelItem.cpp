/*
 * Keeps the registry of live items and carries each one from closed to open. Construction adds an
 * item to the shared list and destruction takes it out, either at once or in one sweep at the end
 * of a removal batch. Purchases, adverts and awards all end in Unlock, which stores the way of
 * opening under the item's ID and then tells the listeners. The stored way is read back later to
 * decide whether another advert may be offered.
 */
#include "model/LevelItem.h"

#include <algorithm>
#include <unordered_set>

#include "base/Saturate.h"
#include "model/FishRunner.h"
#include "model/GameLog.h"
#include "model/LocalData.h"
#include "model/Timers.h"
#include "model/Tracker.h"

// Process-wide and never destroyed, so items outliving static destruction
// (the ticket pseudo-fish) can still remove themselves.
std::vector<LevelItem*>& LevelItem::items = *new std::vector<LevelItem*>();
std::unordered_map<std::string, LevelItem*>& LevelItem::itemsMap = *new std::unordered_map<std::string, LevelItem*>();
CallbackList<LevelItem&>& LevelItem::OnLevelUpHandlers = *new CallbackList<LevelItem&>();

namespace {
int batchDepth = 0;
std::unordered_set<const LevelItem*>& Leaving()
{
    static auto& leaving = *new std::unordered_set<const LevelItem*>();
    return leaving;
}
}  // namespace

LevelItem::RemovalBatch::RemovalBatch() { ++batchDepth; }

// Only the outermost batch sweeps. Until then `items` still holds pointers to destroyed items, so
// nothing may follow them while a batch lives; the sweep itself only compares addresses.
LevelItem::RemovalBatch::~RemovalBatch()
{
    if (--batchDepth > 0 || Leaving().empty()) return;
    auto& leaving = Leaving();
    items.erase(std::remove_if(items.begin(), items.end(), [&](LevelItem* item) { return leaving.count(item) != 0; }),
                items.end());
    leaving.clear();
}

LevelItem::LevelItem() { items.push_back(this); }

LevelItem::~LevelItem()
{
    if (batchDepth > 0) {
        Leaving().insert(this);
    } else {
        // Searched from the back, so recently built items are found quickly. std::next(it).base()
        // is the forward iterator to the same element, which erase needs.
        auto it = std::find(items.rbegin(), items.rend(), this);
        if (it != items.rend()) items.erase(std::next(it).base());
    }
    if (!ID.empty()) {
        auto found = itemsMap.find(ID);
        // With a duplicate ID the map may point to another item, whose entry must survive.
        if (found != itemsMap.end() && found->second == this) itemsMap.erase(found);
    }
}

// Does nothing on an open item, so listeners and tracking run once per opening. The flag is set
// before the handlers run, so a handler that calls Unlock again returns at once.
void LevelItem::Unlock(const std::string& way)
{
    if (isOpen) return;
    isOpen = true;
    if (!ID.empty())
        LocalData::Set(ID, way);
    else
        GameLog::WriteError("an item without ID was opened (" + way + "); its open state is not stored");
    OnLevelUpHandlers.Invoke(*this);
    OnOpen.Invoke(*this);
    if (way != "award") Tracker::Track("open-" + way + "-" + ID);
}

void LevelItem::UnlockByAd() { Unlock(UseAdOpen); }

bool LevelItem::BuyWithMoney()
{
    FishRunner* runner = FishRunner::Instance();
    if (!runner || !runner->userData) return false;
    // The money is taken first; a failed spend leaves the item closed.
    if (!runner->userData->TrySpend(cost)) return false;
    Unlock(UseMoneyOpen);
    return true;
}

std::int32_t LevelItem::SeenAdTimes() const
{
    if (ID.empty()) return 0;
    return LocalData::Get(ID + "_Ad", std::int32_t{0});
}

bool LevelItem::CanOpenByAd() const { return SeenAdTimes() >= needAdTimes; }

void LevelItem::AddSeenAd()
{
    if (ID.empty()) {
        GameLog::WriteError("an advert was counted for an item without ID; not stored");
        return;
    }
    std::int32_t n = Saturate::Add(SeenAdTimes(), 1);
    Tracker::Track("seenAd-" + ID + "," + std::to_string(n));
    LocalData::Set(ID + "_Ad", n);
}

bool LevelItem::IsOpenedByAd() const
{
    if (ID.empty()) return false;
    return LocalData::Get(ID, std::string()) == UseAdOpen;
}

namespace LevelListDetail {

double Money()
{
    FishRunner* runner = FishRunner::Instance();
    return runner && runner->userData ? runner->userData->money() : 0;
}

bool BuyNext(LevelItem* next)
{
    if (!next) {
        if (GameLog::IsEnabled()) GameLog::Log("已经升满");
        return false;
    }
    return next->BuyWithMoney();
}

void UnlockWays(LevelItem* first, LevelItem* second)
{
    // The second item is stored as "Jump", not "Ad", so IsOpenedByAd is true for the first item
    // only.
    if (first) first->Unlock(LevelItem::UseAdOpen);
    if (second) second->Unlock("Jump");
}

bool CanSeeAd(const std::vector<LevelItem*>& list, std::int32_t c)
{
    FishRunner* runner = FishRunner::Instance();
    if (!runner || !runner->constValue || c < 0) return false;
    const ConstValue& k = *runner->constValue;
    // Looks back over the RandomAdJump items before the current one: with c = 5 and a jump of 2 it
    // tests indexes 4 and 3, and one opened by advert refuses the offer.
    std::int32_t low = std::max(0, c - k.RandomAdJump);
    for (std::int32_t i = c - 1; i >= low; --i) {
        if (i < static_cast<std::int32_t>(list.size()) && list[static_cast<std::size_t>(i)]->IsOpenedByAd())
            return false;
    }
    if (k.RandomAdMinLevel >= c) return false;
    // At least two items must follow the current one, since an advert opens two. With 10 items, c
    // = 7 passes and c = 8 does not. This also keeps the index used for tracking in range.
    if (c >= static_cast<std::int32_t>(list.size()) - 2) return false;
    if (!(k.RandomAdRate > RandomUtil::Value())) return false;
    Tracker::Track("show-jump-" + list[static_cast<std::size_t>(c)]->ID);
    return true;
}

}  // namespace LevelListDetail

FishLevel& FishLevel::Ticket()
{
    static FishLevel ticket;
    return ticket;
}

bool FishType::CanSeeAd() const
{
    FishRunner* runner = FishRunner::Instance();
    if (!runner || !runner->userData) return false;
    // With needLevel 10, user level 8 fails and level 9 passes, so the advert shows one level
    // early.
    return needLevel - 2 < runner->userData->UserLevel() && needAdTimes > 0;
}
