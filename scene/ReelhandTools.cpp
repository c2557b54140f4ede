/*
 * Hooks the skeleton's animation-complete event at start; each completion then sets the figure's X
 * scale to -1 and logs one bone's position.
 */
#include "scene/ReelhandTools.h"

#include <cstdio>

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/Log.h"

void ReelhandTools::Start()
{
    auto* figure = skeletonAnimation.Get();
    if (!figure) return;
    // The handler holds a Ref, not this, so a completion arriving after the component is gone does
    // nothing.
    engine::Ref<ReelhandTools> self(this);
    figure->State().Complete.Add([self](engine::TrackEntry& entry) {
        if (ReelhandTools* tools = self.Get()) tools->OnAnimationEnd(entry);
    });
}

void ReelhandTools::OnAnimationEnd(engine::TrackEntry&)
{
    auto* figure = skeletonAnimation.Get();
    if (!figure) return;
    figure->SetScaleX(-1);
    engine::Skeleton* skeleton = figure->GetSkeleton();
    engine::Skeleton::Bone* tip = skeleton ? skeleton->FindBone("bone22") : nullptr;
    if (!tip) return;
    const engine::Vector2 p = tip->SkeletonPosition();
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", p.x, p.y);
    engine::Log::Info(text);
}
