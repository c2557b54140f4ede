#include "scene/ParticalSpeedController.h"

#include "app/GameMgr.h"
#include "engine/anim/ParticleSystem.h"

void ParticalSpeedController::Update()
{
    auto* particles = particleSystem.Get();
    auto* game = GameMgr::Instance();
    if (particles && game) particles->simulationSpeed = game->speedUp();
}
