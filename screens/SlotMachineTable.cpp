/*
 * Runs the turn of one reel: StartMove lays out the symbols and fixes the travel, and StepMove
 * uses it up while shifting the items by the same amount. distance is the travel still left, and
 * alreadyDistance is what has been covered of allDis.
 */
#include "screens/SlotMachineTable.h"

#include "engine/core/GameObject.h"
#include "screens/SlotMachine.h"
#include "screens/SlotMachineItem.h"

void SlotMachineTable::Awake() { ResetItemPositions(); }

void SlotMachineTable::ResetItemPositions()
{
    engine::GameObject* self = GetGameObject();
    // With height 200 the first three children sit at 200, 0 and -200; starting each turn from
    // here lets the travel alone decide where it lands.
    for (std::size_t i = 0; i < self->ChildCount(); ++i)
        self->GetChild(i)->GetTransform()->SetLocalPosition({0, height * (1.0f - static_cast<float>(i)), 0});
}

void SlotMachineTable::StartMove(float targetIndex)
{
    ResetItemPositions();
    start = true;
    alreadyDistance = 0;
    // Target 1 gives (1 + 47) * 200 = 9600, sixteen item cycles of 600, so child 1 ends at about 0
    // again.
    distance = allDis = (targetIndex + kExtraSymbols) * height;
    turnDis = distance * 0.3f;
    // For 9600 the base step is 2.88, and the first step taken is 3.168.
    stepStart = distance * 0.3f * 0.001f;
}

SlotMachine* SlotMachineTable::Machine() const
{
    engine::GameObject* mask = GetGameObject()->Parent();
    engine::GameObject* machine = mask ? mask->Parent() : nullptr;
    return machine ? machine->GetComponent<SlotMachine>() : nullptr;
}

void SlotMachineTable::StepMove()
{
    if (!start) return;
    float step;
    if (alreadyDistance < turnDis) {
        stepStart = stepStart * disUp;
        step = stepStart;
    } else {
        step = distance * disDown;
    }
    const float before = distance;
    SlotMachine* machine = Machine();
    // Judged by the travel left before this step, so the stopping step still moves the symbols.
    if (before < kStopBelow) {
        start = false;
        if (machine) machine->TurnEnd();
    }
    if (before < kNearStopBelow && machine) machine->TurnEndAgo();
    distance -= step;
    alreadyDistance = allDis - distance;
    engine::GameObject* self = GetGameObject();
    for (std::size_t i = 0; i < self->ChildCount(); ++i)
        if (auto* item = self->GetChild(i)->GetComponent<SlotMachineItem>()) item->updateItem(step);
}
