#pragma once
// Levelled items (everything bought or unlocked is one level of some list),
// the item registry with the stored open state, and the level lists.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/Callback.h"

class LevelItem {
public:
    std::string ID;  // empty: no ID
    std::int32_t Level = 0;
    bool isOpen = false;
    std::int32_t needLevel = 0;
    double cost = 0;
    std::int32_t needAdTimes = 0;
    CallbackList<LevelItem&> OnOpen;

    // Every live item in construction order, and the items by ID (filled at
    // initialisation). Items remove themselves when destroyed.
    static std::vector<LevelItem*>& items;
    static std::unordered_map<std::string, LevelItem*>& itemsMap;
    static CallbackList<LevelItem&>& OnLevelUpHandlers;

    static inline const std::string UseMoneyOpen = "money";
    static inline const std::string UseAdOpen = "Ad";

    // While one lives, destroyed items leave `items` in one pass when the
    // outermost batch ends, not one search and erase each (lists of tens of
    // thousands of items).
    class RemovalBatch {
    public:
        RemovalBatch();
        ~RemovalBatch();
        RemovalBatch(const RemovalBatch&) = delete;
        RemovalBatch& operator=(const RemovalBatch&) = delete;
    };

    LevelItem();
    virtual ~LevelItem();
    LevelItem(const LevelItem&) = delete;
    LevelItem& operator=(const LevelItem&) = delete;

    void Unlock(const std::string& way);
    void UnlockByAd();
    bool BuyWithMoney();
    std::int32_t SeenAdTimes() const;
    bool CanOpenByAd() const;
    void AddSeenAd();
    bool IsOpenedByAd() const;
};

namespace LevelListDetail {
double Money();
bool BuyNext(LevelItem* next);
void UnlockWays(LevelItem* first, LevelItem* second);
bool CanSeeAd(const std::vector<LevelItem*>& items, std::int32_t current);
}  // namespace LevelListDetail

// Items of one kind in document order. The current item is the last open
// one, the next item the first closed one. Items never move in memory.
template <class T>
class LevelList {
public:
    std::vector<std::unique_ptr<T>> list;

    LevelList() = default;
    LevelList(LevelList&&) = default;
    LevelList& operator=(LevelList&&) = default;
    ~LevelList()
    {
        LevelItem::RemovalBatch batch;
        list.clear();
    }

    std::int32_t Count() const { return static_cast<std::int32_t>(list.size()); }
    bool Empty() const { return list.empty(); }
    T& operator[](std::size_t i) const { return *list[i]; }
    T* At(std::int32_t i) const { return i >= 0 && i < Count() ? list[static_cast<std::size_t>(i)].get() : nullptr; }
    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }

    T& Add(std::unique_ptr<T> item)
    {
        list.push_back(std::move(item));
        return *list.back();
    }

    std::int32_t CurrentIndex() const
    {
        for (std::int32_t i = Count() - 1; i >= 0; --i) {
            if (list[static_cast<std::size_t>(i)]->isOpen) return i;
        }
        return -1;
    }
    // nullptr when no item is open.
    T* Current() const { return At(CurrentIndex()); }

    std::int32_t NextIndex() const
    {
        for (std::int32_t i = 0; i < Count(); ++i) {
            if (!list[static_cast<std::size_t>(i)]->isOpen) return i;
        }
        return -1;
    }
    // nullptr when every item is open.
    T* Next() const { return At(NextIndex()); }

    bool CanOpenNext() const
    {
        T* next = Next();
        return next && next->cost <= LevelListDetail::Money();
    }

    bool UpgradeByMoney() { return LevelListDetail::BuyNext(Next()); }

    // Opens the next item by advert and the one after it as a jump; with one
    // closed item left only the first opens.
    void UpgradeByAd()
    {
        T* first = Next();
        if (!first) return;
        std::int32_t after = -1;
        for (std::int32_t i = NextIndex() + 1; i < Count(); ++i) {
            if (!list[static_cast<std::size_t>(i)]->isOpen) {
                after = i;
                break;
            }
        }
        LevelListDetail::UnlockWays(first, At(after));
    }

    bool CanSeeAd() const
    {
        std::vector<LevelItem*> raw;
        raw.reserve(list.size());
        for (auto& item : list) raw.push_back(item.get());
        return LevelListDetail::CanSeeAd(raw, CurrentIndex());
    }
};

class FishLevel : public LevelItem {
public:
    std::string type;
    double price = 0;
    std::string icon;

    // The slot-machine ticket caught instead of a fish: no ID, price 0.
    static FishLevel& Ticket();
    bool IsTicket() const { return this == &Ticket(); }
};

class FishType : public LevelItem {
public:
    LevelList<FishLevel> levels;
    bool CanSeeAd() const;
};

class AdditionLevel : public LevelItem {
public:
    double addition = 0;
};

class CreateSpeedLevel : public LevelItem {
public:
    double createSpeed = 0;  // fish per minute
    double CreateInterval() const { return 60 / createSpeed; }
};

class CatchSpeedLevel : public LevelItem {
public:
    double showLevel = 0;
    double getTime = 0;
    double waitTime = 0;
    double enterSpeed = 0;
};

class ExpLevel : public LevelItem {
public:
    std::int32_t bossAvatar = 0;
    double awardAddition = 0;
    std::int32_t ticket = 0;
};
