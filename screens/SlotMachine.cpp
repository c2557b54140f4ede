/*
 * Finds the reels and the owning screen once in Awake, starts the reels staggered in PlayGame, and
 * passes their callbacks on to the screen. The reels call TurnEnd and TurnEndAgo; the two counters
 * these raise belong to one turn and are reset by PlayGame.
 */
#include "screens/SlotMachine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "screens/SlotMachineTable.h"
#include "screens/SlotMachineUI.h"

namespace {

SlotMachineTable* TableAt(engine::GameObject* self, const char* path)
{
    // The path is relative to the machine's own object; a missing reel is logged and stays null,
    // and PlayGame then skips it.
    engine::GameObject* reel = self->Find(path);
    auto* table = reel ? reel->GetComponent<SlotMachineTable>() : nullptr;
    if (!table) engine::Log::Error(std::string("slot machine: no reel at \"") + path + "\"");
    return table;
}

}  // namespace

void SlotMachine::Awake()
{
    engine::GameObject* self = GetGameObject();
    table0 = TableAt(self, "Mask0/Table0");
    table1 = TableAt(self, "Mask1/Table1");
    table2 = TableAt(self, "Mask2/Table2");
    engine::GameObject* parent = self->Parent();
    engine::GameObject* screen = parent ? parent->Parent() : nullptr;
    slotMachineUI = screen ? screen->GetComponent<SlotMachineUI>() : nullptr;
}

void SlotMachine::PlayGame(int index0, int index1, int index2)
{
    count = 0;
    countAgo = 0;
    // A reel start still pending from an earlier call must not restart a reel in this turn.
    table1Timer.Cancel();
    table2Timer.Cancel();
    if (table0) table0->StartMove(static_cast<float>(index0));
    engine::Ref<SlotMachineTable> reel1(table1), reel2(table2);
    // With delay 0.6 the reels start at 0, 0.6 and 1.2 seconds.
    table1Timer = engine::ScheduleOnce(this, delay, [reel1, index1] {
        if (reel1) reel1->StartMove(static_cast<float>(index1));
    });
    table2Timer = engine::ScheduleOnce(this, 2 * delay, [reel2, index2] {
        if (reel2) reel2->StartMove(static_cast<float>(index2));
    });
}

void SlotMachine::TurnEnd()
{
    ++count;
    // Tested for equality, so one turn ends just once, on the third stop.
    if (count != 3) return;
    engine::Ref<SlotMachineUI> screen = slotMachineUI;
    engine::ScheduleOnce(this, 1.0f, [screen] {
        if (screen) screen->TurnEnd();
    });
}

void SlotMachine::TurnEndAgo()
{
    ++countAgo;
    if (countAgo >= 3 && slotMachineUI) slotMachineUI->TurnEndAgo();
}
