/*
 * Moves one symbol: the reel pushes it up in steps, and the frame update brings it round.
 */
#include "screens/SlotMachineItem.h"

#include "engine/core/Transform.h"

void SlotMachineItem::updateItem(float dis)
{
    engine::Transform* t = GetTransform();
    const engine::Vector3 p = t->LocalPosition();
    t->SetLocalPosition({0, p.y + dis, 0});
}

void SlotMachineItem::Update()
{
    engine::Transform* t = GetTransform();
    const float y = t->LocalPosition().y;
    // A symbol at 310 goes to -290; keeping the overshoot of 10 preserves the spacing between
    // symbols.
    if (y > kWrapAbove) t->SetLocalPosition({0, y - kCycle, 0});
}
