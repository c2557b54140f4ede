/*
 * Runs the fishing turn as a state machine in which one countdown measures progress through the
 * current state. Tick turns elapsed time into a step for that state; when the countdown runs out
 * it picks the next state, and ChangeState reloads the countdown. The field hands over a fish when
 * a wait ends, and CatchFish pays for it when the pull up ends. Ticks do nothing while idle, so a
 * turn begins with Enter.
 */
#include "model/Person.h"

#include "base/Saturate.h"
#include "model/FishRunner.h"
#include "model/GameLog.h"
#include "model/NumberFormatter.h"

void Person::ResetCatchCount()
{
    const ConstValue& k = *FishRunner::Instance()->constValue;
    gotFishNum = 0;
    // RangeInt leaves out its upper bound, so 1 is added: limits of 2 and 4 give a quota of 2, 3
    // or 4.
    gotFishMax = RandomUtil::RangeInt(k.PersonGetFishMin, Saturate::Add(k.PersonGetFishMax, 1));
}

void Person::Enter()
{
    ResetCatchCount();
    ChangeState(IN);
}

void Person::ChangeState(const std::string& newState)
{
    state = newState;
    if (newState == IN)
        stateId = StateId::In;
    else if (newState == DOWN)
        stateId = StateId::Down;
    else if (newState == WAIT)
        stateId = StateId::Wait;
    else if (newState == UP)
        stateId = StateId::Up;
    else if (newState == REST)
        stateId = StateId::Rest;
    else if (newState == OUT)
        stateId = StateId::Out;
    else
        stateId = StateId::Idle;

    if (stateId == StateId::Wait) {
        double length = 0;
        if (!isSuperMan) {
            const CatchSpeedLevel* speed = field ? field->catchSpeeds.Current() : nullptr;
            const ConstValue& k = *FishRunner::Instance()->constValue;
            double waitTime = speed ? speed->waitTime : 0;
            // The wait varies by WaitFloat either way: waitTime 10 and WaitFloat 0.2 give 8 up to
            // just under 12.
            length = waitTime * (1 + k.WaitFloat * (2 * RandomUtil::Value() - 1));
        }
        timer.SetTime(length);
    } else {
        // The other states count from 1 to 0 as a fraction; Tick scales its steps by their
        // durations.
        timer.SetTime(1);
    }
}

void Person::IsSuperMan(bool value)
{
    if (isSuperMan == value) return;
    gotFishNum = 0;
    isSuperMan = value;
    ChangeState(REST);
    // Must follow ChangeState, which sets the timer to 1; this rest lasts three times as long.
    if (value) timer.SetTime(3);
    if (onSuperManChange) onSuperManChange(*this);
}

void Person::Tick(double dt)
{
    if (stateId == StateId::Idle) return;
    FishRunner& runner = *FishRunner::Instance();
    const ConstValue& k = *runner.constValue;
    const CatchSpeedLevel* speed = field ? field->catchSpeeds.Current() : nullptr;
    double getTime = speed ? speed->getTime : 0;
    double enterSpeed = speed ? speed->enterSpeed : 0;
    const SuperManBuff& superMan = *runner.buffs->superMan;

    double step = 0;
    switch (stateId) {
        case StateId::In:
        case StateId::Out:
            step = enterSpeed / seat->distance * dt;
            break;
        case StateId::Down:
            // downSpeed divides dt, so it acts as a duration: a larger value lowers more slowly.
            step = isSuperMan ? dt / superMan.downSpeed : dt / (getTime * k.DownRate);
            break;
        case StateId::Up:
            step = isSuperMan ? dt / superMan.upSpeed : dt / (getTime * k.UpRate);
            break;
        case StateId::Rest:
            step = dt / (getTime * k.RestRate);
            break;
        case StateId::Wait:
            step = dt;
            break;
        case StateId::Idle:
            return;
    }
    timer.Tick(step);
    if (timer.countDown > 0) return;

    const std::string* next = nullptr;
    switch (stateId) {
        case StateId::In:
            next = &DOWN;
            break;
        case StateId::Down:
            next = &WAIT;
            break;
        case StateId::Wait: {
            const FishLevel* fish = field ? field->TakeFish(*this) : nullptr;
            if (!fish) {
                if (GameLog::IsEnabled()) GameLog::Log("鱼不够");
                // The state stays Wait with a spent timer, so the next tick asks the field again.
                return;
            }
            curFish = fish;
            next = &UP;
            break;
        }
        case StateId::Up:
            CatchFish();
            if (isSuperMan) {
                if (superMan.IsActive()) {
                    next = &DOWN;
                } else {
                    // This passes through REST and fires onSuperManChange before the final
                    // ChangeState moves on to OUT.
                    IsSuperMan(false);
                    next = &OUT;
                }
            } else {
                next = &REST;
            }
            break;
        case StateId::Rest:
            next = gotFishNum < gotFishMax ? &DOWN : &OUT;
            break;
        case StateId::Out:
            next = &IDLE;
            break;
        case StateId::Idle:
            return;
    }
    ChangeState(*next);
}

void Person::CatchFish()
{
    // Counted before the early return, so the quota advances even without a fish or field.
    gotFishNum++;
    if (!curFish || !field) return;
    const FishLevel& fish = *curFish;
    double money = field->FishPrice(fish);
    if (GameLog::IsEnabled()) GameLog::Log("钓到一条：" + fish.ID + " 价值：" + NumberFormatter::Format(money, 2));
    UserData& user = *FishRunner::Instance()->userData;
    user.AddMoney(money);
    user.AddExp(money);
    OnGetFishHandler.Invoke(*this, fish, money);
    curFish = nullptr;
}
