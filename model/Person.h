/*
 * Declares a character whose state is held twice: a public string and a private enum that Tick
 * branches on. ChangeState sets both and reloads the timer, so writing to state directly would not
 * alter the behaviour. The owner calls Tick with elapsed time.
 */
#pragma once
// One fishing character's logic: walk in, lower, wait, take a fish, pull up,
// rest, and fish again or walk out once the turn's quota is caught.
#include <cstdint>
#include <functional>
#include <string>

#include "model/Callback.h"
#include "model/Timers.h"

class FieldSeat;
class FishField;
class FishLevel;

class Person {
public:
    static inline const std::string IN = "in";
    static inline const std::string DOWN = "down";
    static inline const std::string WAIT = "wait";
    static inline const std::string UP = "up";
    static inline const std::string REST = "rest";
    static inline const std::string OUT = "out";
    static inline const std::string IDLE = "idle";

    using SuperManChangeHandler = std::function<void(Person&)>;

    std::string state = IDLE;
    CountDownTimer timer;
    FieldSeat* seat = nullptr;
    FishField* field = nullptr;
    std::int32_t gotFishNum = 0;
    std::int32_t gotFishMax = 0;
    // Runs last in IsSuperMan, after flag, state and timer are set, and only when the value really
    // changes.
    SuperManChangeHandler onSuperManChange;  // one slot
    bool inScreen = false;
    // Set when a wait ends with a fish and cleared by CatchFish after its handlers have run.
    const FishLevel* curFish = nullptr;
    CallbackList<Person&, const FishLevel&, double> OnGetFishHandler;

    explicit Person(FieldSeat* seat) : seat(seat) {}
    Person(const Person&) = delete;
    Person& operator=(const Person&) = delete;

    void Tick(double dt);
    void Enter();
    void ResetCatchCount();
    void ChangeState(const std::string& newState);
    bool IsSuperMan() const { return isSuperMan; }
    void IsSuperMan(bool value);
    void CatchFish();

private:
    enum class StateId { In, Down, Wait, Up, Rest, Out, Idle };
    StateId stateId = StateId::Idle;
    bool isSuperMan = false;
};
