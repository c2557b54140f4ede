#pragma once
// Keeps an effect's particles in step with the game's speed-up.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class ParticalSpeedController : public engine::Component {
public:
    engine::Ref<engine::GameObject> gameObject;  // the effect
    engine::Ref<engine::ParticleSystem> particleSystem;

protected:
    void Update() override;
};
