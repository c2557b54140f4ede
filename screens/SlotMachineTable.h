#pragma once
// One reel: its children are the symbols. A turn travels (target + 47) symbol heights in the physics step,
// speeding up by disUp per step for the first 30 % and then covering disDown of what is left each step; near its
// stop it notifies the machine every step, and once less than 0.1 is left it stops.
#include "engine/core/Component.h"

class SlotMachine;

class SlotMachineTable : public engine::Component {
public:
    static constexpr float kExtraSymbols = 47;
    static constexpr float kStopBelow = 0.1f;
    static constexpr float kNearStopBelow = 20;

    float height = 200;
    float disUp = 1.1f;
    float disDown = 0.08f;
    float distance = 0;
    float allDis = 0;
    float turnDis = 0;
    float stepStart = 0;
    float alreadyDistance = 0;
    bool start = false;

    void StartMove(float targetIndex);
    void StepMove();
    void ResetItemPositions();

protected:
    void Awake() override;
    void FixedUpdate() override { StepMove(); }

private:
    SlotMachine* Machine() const;
};
