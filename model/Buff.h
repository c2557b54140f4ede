/*
 * Declares the boosts, which share a timer and a state, and subclasses that change what using or
 * re-using one does. ChangeState keeps state, timer and listeners in step, so callers go through
 * it rather than write the public state. BuffSystem owns the four buffs; its vectors and
 * lastShowBuff only point to them.
 */
#pragma once
// Timed boosts and the manager that offers them in turn.
#include <memory>
#include <string>
#include <vector>

#include "model/Callback.h"
#include "model/Timers.h"

class LevelItem;

class Buff {
public:
    static inline const std::string SuperMan = "superMan";
    static inline const std::string Rainbow = "rainbow";
    static inline const std::string PriceAddition = "priceAddition";
    static inline const std::string MoneyCase = "moneyCase";
    static inline const std::string BuffShow = "BuffShow";
    static inline const std::string BuffHide = "BuffHide";
    static inline const std::string BuffActive = "BuffActive";

    CountDownTimer timer;
    std::string type;
    std::string state = BuffHide;
    double showTime = 0;
    double actTime = 0;
    double addition = 0;
    CallbackList<Buff&> onBuffStateChange;

    Buff() = default;
    // Not copyable, because BuffSystem and its subscriptions refer to a buff by address.
    Buff(const Buff&) = delete;
    Buff& operator=(const Buff&) = delete;
    virtual ~Buff() = default;

    virtual void Use();
    virtual void ChangeState(const std::string& newState);
    void Tick(double dt);
    bool IsActive() const { return state == BuffActive; }
    // Outside BuffActive the result is 1.0, which leaves a product unchanged.
    double NowAddition() const { return IsActive() ? addition : 1.0; }
};

class SuperManBuff : public Buff {
public:
    double downSpeed = 0;
    double upSpeed = 0;
    void Use() override;
};

class PriceAdditionBuff : public Buff {
public:
    // Added to the time left when used while active; a use from another state runs for actTime.
    double coverTime = 0;
    bool isFirstUse = true;
    void ChangeState(const std::string& newState) override;
};

class MoneyCaseBuff : public Buff {
public:
    double Money() const;
    void Use() override;
};

class BuffSystem {
public:
    std::vector<Buff*> buffs;  // superMan, rainbow, priceAddition, moneyCase
    std::vector<Buff*> randomBuffPool;  // superMan, rainbow, moneyCase
    std::unique_ptr<SuperManBuff> superMan;
    std::unique_ptr<Buff> rainbow;
    std::unique_ptr<PriceAdditionBuff> priceAddition;
    std::unique_ptr<MoneyCaseBuff> moneyCase;
    // Skipped in the next random pick, so the same buff is not drawn twice running.
    Buff* lastShowBuff = nullptr;
    bool isActive = false;
    CountDownTimer timer;

    BuffSystem() = default;
    BuffSystem(const BuffSystem&) = delete;
    BuffSystem& operator=(const BuffSystem&) = delete;
    ~BuffSystem();

    void Init();
    void Tick(double dt);
    void OnBuffChanged(Buff& buff);
    void OnItemOpened(LevelItem& item);

private:
    struct Subscription {
        Buff* buff;
        CallbackList<Buff&>::Token token;
    };
    std::vector<Subscription> subscriptions;
    // Zero means not registered, as CallbackList hands out tokens from 1.
    CallbackList<LevelItem&>::Token levelUpToken = 0;
};
