/*
 * Simulates one farm: the pond refills on a countdown, open seats move their persons through
 * turns, and persons take fish through TakeFish, which also hands out ticket fish. FishPrice
 * values a catch from the farm's tables and the global buffs. Most decisions read user level,
 * buffs or constants through FishRunner::Instance(), so the instance must be set before they are
 * called.
 */
#include "model/FishField.h"

#include <algorithm>
#include <cmath>

#include "model/FishRunner.h"
#include "model/LocalData.h"

FieldSeat::FieldSeat()
{
    persons.push_back(std::make_unique<Person>(this));
    persons.push_back(std::make_unique<Person>(this));
}

void FieldSeat::ResetNextTimer()
{
    const ConstValue& k = *FishRunner::Instance()->constValue;
    nextTimer.SetTime(k.InWaitMin + RandomUtil::Value() * (k.InWaitMax - k.InWaitMin));
}

void FieldSeat::Tick(double dt)
{
    const std::string& first = persons[0]->state;
    // The countdown to the next person runs only while the active one is idle or out, so a turn is
    // never cut short.
    if (first == Person::IDLE || first == Person::OUT) {
        nextTimer.Tick(dt);
        if (nextTimer.countDown <= 0) {
            // The swap must precede Enter: persons[0] has to be the active person, as
            // FishRunner::InitPersons and OnTouchGround also assume.
            std::swap(persons[0], persons[1]);
            persons[0]->Enter();
            ResetNextTimer();
        }
    }
    // Both persons are ticked, so the one who has just been replaced keeps advancing too.
    for (auto& person : persons) person->Tick(dt);
}

FishField::FishField() { createFishTimer.SetTime(1); }

std::int32_t FishField::MaxFishNum() const
{
    const FieldSeat* current = seats.Current();
    return current ? current->maxFishNum : 0;
}

void FishField::Tick(double dt)
{
    createFishTimer.Tick(dt);
    if (createFishTimer.countDown <= 0) {
        const CreateSpeedLevel* speed = createSpeeds.Current();
        createFishTimer.SetTime(speed ? speed->CreateInterval() : 1);
        // Adds at most one fish per tick. The min also pulls a count above the capacity back down
        // to it.
        fishNum = std::min(fishNum + 1, MaxFishNum());
    }
    for (auto& seat : seats) {
        if (seat->isOpen) seat->Tick(dt);
    }
    if (decoraters) decoraters->Tick(dt);
}

bool FishField::CanOpen() const { return FishRunner::Instance()->userData->UserLevel() >= needLevel; }

bool FishField::CanSeeAd() const
{
    // Ads become available three levels early: with needLevel 10, from user level 7.
    return needLevel - 4 < FishRunner::Instance()->userData->UserLevel() && needAdTimes > 0;
}

bool FishField::CanOpenFishType() const
{
    if (!fishTypes.CanOpenNext()) return false;
    return FishRunner::Instance()->userData->UserLevel() >= fishTypes.Next()->needLevel;
}

// Position of the current seat within its map level, from 0 to 1. If the group starts at Level 4
// and the next group at Level 8, a current Level of 5 gives 0.25.
double FishField::SeatProgress() const
{
    const FieldSeat* current = seats.Current();
    if (!current) return 0;
    std::int32_t s = current->mapLevel;
    double start = -1;
    double end = -1;
    bool haveEnd = false;
    for (auto& seat : seats) {
        if (seat->mapLevel == s) {
            // The first seat of the group sets the start, but a free seat found later in the group
            // moves it there.
            if (start < 0 || seat->cost == 0) start = seat->Level;
        } else if (seat->mapLevel > s) {
            end = seat->Level;
            haveEnd = true;
            // Stopping at the first higher mapLevel relies on the seats being ordered by mapLevel.
            break;
        }
    }
    // The last group has no successor, so it is measured up to the last seat, which then counts as
    // 1.
    if (!haveEnd || end < 0) end = seats[static_cast<std::size_t>(seats.Count() - 1)].Level;
    // A farm level with a single (or only free) seat would divide 0 by 0.
    if (end <= start) return 1;
    return (current->Level - start) / (end - start);
}

std::int32_t FishField::BossAvatar() const
{
    FishRunner& runner = *FishRunner::Instance();
    const LevelList<ExpLevel>& levels = runner.userData->expLevels;
    if (levels.Empty()) return 0;
    auto at = [&](std::int32_t index) {
        index = std::clamp(index, 0, levels.Count() - 1);
        return levels[static_cast<std::size_t>(index)].bossAvatar;
    };
    std::int32_t level = runner.userData->UserLevel();
    // The avatar is frozen outside the farm's own span of levels. With needLevel 5 and 10 for the
    // next farm, users below 5 see row 4, users from 10 up see row 8, and those between see their
    // current level's row.
    if (level < needLevel) return at(needLevel - 1);
    const FishField* following = nullptr;
    for (std::int32_t i = 0; i + 1 < runner.fields.Count(); ++i) {
        if (&runner.fields[static_cast<std::size_t>(i)] == this) {
            following = &runner.fields[static_cast<std::size_t>(i + 1)];
            break;
        }
    }
    if (following && level >= following->needLevel) return at(following->needLevel - 2);
    const ExpLevel* current = levels.Current();
    return current ? current->bossAvatar : 0;
}

const FishLevel* FishField::TakeFish(Person& person)
{
    std::int32_t c = fishTypes.CurrentIndex();
    if (c < 0) return nullptr;
    // Picks among the current fish type and up to two before it: index 4 gives 2 to 4, index 1
    // gives 0 or 1.
    std::int32_t index = RandomUtil::RangeInt(std::max(0, c - 2), c + 1);
    const FishLevel* fish = fishTypes[static_cast<std::size_t>(index)].levels.Current();
    if (!fish) return nullptr;
    // The order of the checks matters: super men, ticket fish and an active rainbow buff all
    // return before the pond is touched, so they work with an empty pond and use up none of its
    // fish.
    if (person.IsSuperMan()) return fish;
    FishRunner& runner = *FishRunner::Instance();
    const Buff& rainbow = *runner.buffs->rainbow;
    if (runner.IsSpecialUser() && runner.dollarSystem->timer.IsDone() && person.inScreen && !rainbow.IsActive() &&
        LocalData::Get("CanGetTicket", std::int32_t{0}) != 0) {
        // Restarting the countdown here limits ticket fish to one per interval, across all farms.
        runner.dollarSystem->ResetTicketTimer();
        return &FishLevel::Ticket();
    }
    if (rainbow.IsActive()) return fish;
    if (fishNum < 1) return nullptr;
    fishNum--;
    return fish;
}

double FishField::FishPrice(const FishLevel& fish) const
{
    FishRunner& runner = *FishRunner::Instance();
    const AdditionLevel* add = additions.Current();
    double addition = add ? add->addition : 1;
    double total = decoraters ? decoraters->TotalAddition() : 1;
    double value =
        fish.price * addition * runner.buffs->rainbow->NowAddition() * runner.buffs->priceAddition->NowAddition() +
        total;
    // Prices are whole numbers; in the default rounding mode a tie goes to the even one, so 12.5
    // becomes 12.
    return std::nearbyint(value);
}
