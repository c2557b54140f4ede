/*
 * Wraps the raw farm pointers in checked handles, in a file where Farm is a complete type.
 */
#include "app/GameEvents.h"

#include "scene/Farm.h"

FishFarmChangedEvent::FishFarmChangedEvent(engine::Object* sender, Farm* oldFarm, Farm* persentFarm)
    : IEvent(sender), oldFarm_(oldFarm), persentFarm_(persentFarm)
{
}

ClickFarmGroundEvent::ClickFarmGroundEvent(engine::Object* sender, Farm* farm) : IEvent(sender), farm_(farm) {}
