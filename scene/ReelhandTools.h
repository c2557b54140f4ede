#pragma once
// Authoring aid for a character skeleton: at every animation end it mirrors the figure and logs where the rod
// tip ("bone22") is in skeleton space, to place the catch.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

class ReelhandTools : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    void OnAnimationEnd(engine::TrackEntry& entry);

protected:
    void Start() override;
};
