#pragma once
// Dollars and the slot machine: the ticket-fish timer, the dollar amount of
// one award, the daily award levels and the draw of one spin.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/LevelItem.h"
#include "model/Timers.h"

class AwardWeight {
public:
    std::string type;  // "dollar", "more_coin" or any other text
    std::int32_t weight = 0;
    double ratio = 0;
};

class DollarAwardLevel : public LevelItem {
public:
    static inline const std::string DOLLAR = "dollar";
    static inline const std::string SHELL = "shell";
    static inline const std::string FISH = "fish";

    std::vector<AwardWeight> weights;
    // Ticket price: cost rounded half to even.
    std::int32_t Cost() const;
};

class DollarSystem {
public:
    struct SlotAward {
        std::array<std::string, 3> showItems;
        double dollar = 0;
        double money = 0;
    };

    LevelList<DollarAwardLevel> awardLevels;
    CountDownTimer timer;
    double timerBase = 0;
    double timerRange = 0;
    bool IsMoreDollar = true;

    double dollarMax() const;
    void dollarMax(double value);
    std::int32_t lastDay() const;
    void lastDay(std::int32_t value);

    void Init();
    void Tick(double dt) { timer.Tick(dt); }
    void ResetTicketTimer();
    double CalcDollar();
    // With no level that can pay, a spin pays nothing (mixed symbols, 0 money).
    SlotAward GetAward();
    // False (and nothing changes) with too few tickets.
    bool PayTicket();
    // 0 without an open award level.
    std::int32_t TicketPrice() const;
};
