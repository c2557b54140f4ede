/*
 * Each frame copies the game's speed-up into the particles' simulation speed, when both exist.
 */
#include "scene/ParticalSpeedController.h"

#include "engine/anim/ParticleSystem.h"
#include "game/GamePort.h"

void ParticalSpeedController::Update()
{
    auto* particles = particleSystem.Get();
    auto* game = GamePort::Current();
    if (particles && game) particles->simulationSpeed = game->speedUp();
}
