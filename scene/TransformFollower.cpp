/*
 * Copies the bone's world position each frame; without a skeleton the object stays put.
 */
#include "scene/TransformFollower.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/Transform.h"

void TransformFollower::Update()
{
    if (auto* s = skeleton.Get()) GetTransform()->SetPosition(s->BoneWorldPosition(bone));
}
