#pragma once
// The four decorations of a farm: each raises the fish price while opened,
// pays money on its own timer and can be tapped after a wall-clock wait.
#include <string>
#include <vector>

#include "model/Callback.h"
#include "model/LevelItem.h"
#include "model/Timers.h"

class DecorItem : public LevelItem {
public:
    static inline const std::string SnackBar = "snackBar";
    static inline const std::string IceCreamBar = "iceCreamBar";
    static inline const std::string Balloon = "balloon";
    static inline const std::string Gear = "gear";

    std::string type;
    double addition = 0;
    double createMoneyTimeMin = 0;
    double createMoneyTimeMax = 0;
    double createMoneyQuantity = 0;
    CountDownTimer createMoneyTimer;
    CallbackList<double> createMoneyShow;
    double getMoneyTimeMin = 0;
    double getMoneyTimeMax = 0;
    double getMoneyQuantity = 0;
    RealTimer getMoneyTimer;

    void Prepare();
    void ResetCreateTimer();
    void ResetGetTimer();
    void Tick(double dt);
    bool CanOpen() const;
    bool CanGetMoney() const { return getMoneyTimer.IsDone(); }
    void GetMoney();
};

class DecorSet {
public:
    LevelList<DecorItem> snackBar;
    LevelList<DecorItem> iceCreamBar;
    LevelList<DecorItem> balloon;
    LevelList<DecorItem> gear;

    void Init();
    void Tick(double dt);
    double TotalAddition() const;
    // The four lists in the order snackBar, iceCreamBar, balloon, gear.
    const std::vector<LevelList<DecorItem>*>& Items() const { return items; }

private:
    std::vector<LevelList<DecorItem>*> items;
};
