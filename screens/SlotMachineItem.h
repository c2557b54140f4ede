#pragma once
// One symbol on a reel: moved up by the reel's steps, wrapped back below once it passes the top of the window.
#include "engine/core/Component.h"

class SlotMachineItem : public engine::Component {
public:
    static constexpr float kWrapAbove = 300;
    static constexpr float kCycle = 600;

    void updateItem(float dis);

protected:
    void Update() override;
};
