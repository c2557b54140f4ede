#pragma once
// Keeps its object on one bone of a skeleton in the world (a caught fish on the rod tip).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SkeletonAnimation;
}

class TransformFollower : public engine::Component {
public:
    std::string bone;
    engine::Ref<engine::SkeletonAnimation> skeleton;

protected:
    void Update() override;
};
