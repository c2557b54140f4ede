#pragma once
// The waiting bar over a fishing character's head: its child "progress" fills through the "_Progress" float of
// its own material.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
}

class FishingProgress : public engine::Component {
public:
    float currentProgress = 0;
    // The fill's own material, taken at the creation hook; null when the child "progress" has no sprite.
    engine::Material* material = nullptr;

    void SetProgress(float progress);

protected:
    void Awake() override;

private:
    float shown = -2;  // the fill last given to the material (never a real progress)
};
