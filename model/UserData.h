#pragma once
// The player's wallet and progression, kept in the key-value store, and the
// economy's estimate formulas.
#include <cstdint>

#include "model/LevelItem.h"

class UserData {
public:
    LevelList<ExpLevel> expLevels;

    // Stored properties; every read and write goes through LocalData.
    // Writes of non-finite amounts are refused; a stored non-finite value
    // reads as a safe value (money 0, the others their default).
    double money() const;
    void money(double value);
    double exp() const;
    void exp(double value);
    double Dollar() const;
    void Dollar(double value);
    std::int32_t Ticket() const;
    void Ticket(std::int32_t value);

    void Init();
    std::int32_t UserLevel() const;
    void AddMoney(double num);
    bool TrySpend(double num);
    void AddExp(double num);
    bool CanUpgrade() const;
    bool UpgradeLevel();
    double IncomePerMinute() const;
    double LevelAwardBase() const;
    double LevelAward() const;
    void GiveLevelAward(std::int32_t addition, double dollar, std::int32_t ticket);
    double OfflineMoney(std::int32_t second) const;
    std::int32_t OfflineTickets(std::int32_t second) const;
};
