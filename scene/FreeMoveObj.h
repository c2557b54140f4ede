#pragma once
// A mover on a traffic line: one trip from the first point to the last at a constant speed, turning to face
// each segment as it starts it, then it is destroyed. Walkers carry a skeleton on their child; cars a sprite,
// redrawn at every turn from "Car0" or "Car1".
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "scene/FreeRoadPoint.h"

namespace engine {
class Transform;
class SpriteRenderer;
class SkeletonAnimation;
}  // namespace engine

class FreeMoveObj : public engine::Component {
public:
    engine::Transform* Child = nullptr;
    float speed = 1;
    std::vector<FreeRoadPoint*> freeRoadPoints;
    engine::Sequence mySequence;
    float timing = 0;
    int count = 0;
    engine::Vector3 Scale{1, 1, 1};
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::SkeletonAnimation* skeletonAnimation = nullptr;

    void TurnToVector(engine::Vector3 reference, engine::Vector3 v);
    void SetToward(FreeRoadDirection facing);
    void TurnToNextPoint();
    void DestroySelf();

protected:
    void Start() override;
    void OnDestroy() override;
};
