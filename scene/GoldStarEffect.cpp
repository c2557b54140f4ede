/*
 * Finds the particle system on child "star" in Awake and later points its emission at a given
 * mesh; without that system, playing and stopping do nothing.
 */
#include "scene/GoldStarEffect.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

void GoldStarEffect::Awake()
{
    engine::GameObject* star = GetGameObject()->FindChild("star");
    particle = star ? star->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!particle) {
        engine::Log::Error("star effect " + GetGameObject()->Path() + " has no particles on child star");
        return;
    }
    // With z scaled to 0 the emission shape is flat.
    particle->shapeScale = {1, 1, 0};
}

void GoldStarEffect::ShowAndPlay(std::shared_ptr<engine::Mesh> mesh)
{
    if (!mesh || !particle) return;
    particle->shape = engine::ParticleShape::Mesh;
    particle->mesh = std::move(mesh);
    particle->Play();
}

// Clears the stars already in the air as well as ending emission.
void GoldStarEffect::Stop()
{
    if (!particle) return;
    particle->Clear();
    particle->Stop(true);
}
