#pragma once
// Timed online awards: each claimable a wall-clock wait after the last claim
// or the day's reset; the wait runs on while the game is closed.
#include <cstdint>
#include <string>

#include "model/LevelItem.h"
#include "model/Timers.h"

class OnlineAwardLevel : public LevelItem {
public:
    double time = 0;
    std::string traceId;
};

class OnlineAwardSystem {
public:
    LevelList<OnlineAwardLevel> awardLevels;
    RealTimer timer;

    std::int32_t lastDay() const;
    void lastDay(std::int32_t value);
    double lastTime() const;
    void lastTime(double value);
    double RestTime() const;
    bool CanGetAward() const;

    void Init();
    void ResetTimer();
    void Poll();
    void GetAward();
    // The clock went back past the last claim: restart the wait from now.
    void OnClockWentBack(double now);
};
