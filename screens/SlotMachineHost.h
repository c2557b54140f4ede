#pragma once
// What the slot machine asks of the main screen that opened it: to be told that the machine is closed again.
// The main screen ("MainUI") implements it.
class SlotMachineHost {
public:
    virtual ~SlotMachineHost() = default;
    virtual void SetSlotMachinIsOpen(bool open) = 0;
};
