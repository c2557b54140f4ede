#pragma once
// Keeps a skeleton mirrored (or at any horizontal scale) whatever its animations do.
#include "engine/core/Component.h"

namespace engine {
class SkeletonAnimation;
}

class Fiip : public engine::Component {
public:
    engine::SkeletonAnimation* ske = nullptr;
    float Filp = -1;

protected:
    void Update() override;
};
