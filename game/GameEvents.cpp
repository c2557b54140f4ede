/*
 * Defines the two constructors that store farm pointers as handles, with FarmPort's full
 * definition in view.
 */
#include "game/GameEvents.h"

#include "game/FarmPort.h"

FishFarmChangedEvent::FishFarmChangedEvent(engine::Object* sender, FarmPort* oldFarm, FarmPort* persentFarm)
    : IEvent(sender), oldFarm_(oldFarm), persentFarm_(persentFarm)
{
}

ClickFarmGroundEvent::ClickFarmGroundEvent(engine::Object* sender, FarmPort* farm) : IEvent(sender), farm_(farm) {}
