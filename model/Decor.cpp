/*
 * Pays the two incomes of a decoration: a countdown that pays by itself while ticked, and a
 * wall-clock wait whose money is collected through GetMoney. DecorSet::Init must run before
 * DecorSet::Tick, because Tick walks the pointer list that Init builds. A list takes part only
 * once its first level is open, and then only through its current level.
 */
#include "model/Decor.h"

#include "model/FishRunner.h"
#include "model/NumberText.h"
#include "model/Tracker.h"

void DecorItem::Prepare()
{
    ResetCreateTimer();
    getMoneyTimer.StartTimer(0);
}

void DecorItem::ResetCreateTimer()
{
    createMoneyTimer.SetTime(RandomUtil::Range(createMoneyTimeMin, createMoneyTimeMax));
}

void DecorItem::ResetGetTimer() { getMoneyTimer.StartTimer(RandomUtil::Range(getMoneyTimeMin, getMoneyTimeMax)); }

void DecorItem::Tick(double dt)
{
    if (!isOpen) return;
    createMoneyTimer.Tick(dt);
    // A single check, not a loop: however long dt is, one tick pays at most once.
    if (createMoneyTimer.countDown <= 0) {
        ResetCreateTimer();
        FishRunner::Instance()->userData->AddMoney(createMoneyQuantity);
        if (createMoneyQuantity > 0) createMoneyShow.Invoke(createMoneyQuantity);
    }
}

bool DecorItem::CanOpen() const
{
    const UserData& user = *FishRunner::Instance()->userData;
    return user.UserLevel() >= needLevel && cost <= user.money();
}

void DecorItem::GetMoney()
{
    FishRunner::Instance()->userData->AddMoney(getMoneyQuantity);
    ResetGetTimer();
    Tracker::Track("get-money-" + type + "," + ID + "," + NumberText::Fixed(getMoneyQuantity, 2));
}

void DecorSet::Init()
{
    items = {&snackBar, &iceCreamBar, &balloon, &gear};
    for (auto* list : items) {
        for (auto& level : *list) level->Prepare();
    }
}

void DecorSet::Tick(double dt)
{
    for (auto* list : items) {
        if (!list->Empty() && (*list)[0].isOpen) {
            if (DecorItem* current = list->Current()) current->Tick(dt);
        }
    }
}

double DecorSet::TotalAddition() const
{
    // Starts at 1, so current levels with additions 0.5 and 0.2 give 1.7, and no open decoration
    // gives 1.
    double total = 1;
    for (const LevelList<DecorItem>* list : {&snackBar, &iceCreamBar, &balloon, &gear}) {
        if (!list->Empty() && (*list)[0].isOpen) {
            if (const DecorItem* current = list->Current()) total += current->addition;
        }
    }
    return total;
}
