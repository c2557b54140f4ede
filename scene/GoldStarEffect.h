#pragma once
// Gold stars over a farm's water while the gold-fish buff runs: the particles of child "star" are emitted over
// the shown farm level's water mesh.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
class Mesh;
}  // namespace engine

class GoldStarEffect : public engine::Component {
public:
    engine::ParticleSystem* particle = nullptr;

    // Nothing without a mesh: stars never play without a water shape.
    void ShowAndPlay(std::shared_ptr<engine::Mesh> mesh);
    void Stop();

protected:
    void Awake() override;
};
