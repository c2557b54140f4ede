#pragma once
// A farm: a pond that refills, seats with two persons taking turns, and the
// level tables that decide what its fish are worth and how fast they come.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Decor.h"
#include "model/LevelItem.h"
#include "model/Person.h"
#include "model/Timers.h"

class FieldSeat : public LevelItem {
public:
    std::int32_t maxFishNum = 0;
    std::int32_t mapLevel = 0;
    double distance = 0;
    std::vector<std::unique_ptr<Person>> persons;  // two; persons[0] is active
    CountDownTimer nextTimer;

    FieldSeat();
    void Tick(double dt);
    void ResetNextTimer();
};

class FishField : public LevelItem {
public:
    std::int32_t fishNum = 0;
    CountDownTimer createFishTimer;
    LevelList<FieldSeat> seats;
    LevelList<FishType> fishTypes;
    LevelList<AdditionLevel> additions;
    LevelList<CreateSpeedLevel> createSpeeds;
    LevelList<CatchSpeedLevel> catchSpeeds;
    std::unique_ptr<DecorSet> decoraters;  // from the document
    std::vector<std::string> avatars;

    FishField();
    void Tick(double dt);
    bool CanOpen() const;
    bool CanSeeAd() const;
    bool CanOpenFishType() const;
    double SeatProgress() const;
    std::int32_t BossAvatar() const;
    // nullptr when the pond is empty.
    const FishLevel* TakeFish(Person& person);
    double FishPrice(const FishLevel& fish) const;
    // Capacity of the current seat level (0 without one).
    std::int32_t MaxFishNum() const;
};
