#pragma once
// The three reels of the slot machine: starts them one after another and counts their stops and near-stop
// notices for the screen two levels up.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Timer.h"

class SlotMachineTable;
class SlotMachineUI;

class SlotMachine : public engine::Component {
public:
    SlotMachineTable* table0 = nullptr;
    SlotMachineTable* table1 = nullptr;
    SlotMachineTable* table2 = nullptr;
    int count = 0;
    int countAgo = 0;
    engine::TimerHandle table1Timer, table2Timer;
    float delay = 0.6f;
    engine::Ref<SlotMachineUI> slotMachineUI;

    void PlayGame(int index0, int index1, int index2);
    void TurnEnd();
    void TurnEndAgo();

protected:
    void Awake() override;
};
