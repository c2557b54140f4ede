#pragma once
// Skeletons in the scene: SkeletonAnimation draws in the world (a renderer, one unit = one world unit) and
// SkeletonGraphic on a UI canvas (a graphic, `pixelsPerUnit` canvas pixels per skeleton unit). Both tick in the
// animation phase while their object is active (an inactive one pauses and keeps its tracks; disabling the
// component only stops its drawing, like hiding a renderer) and both can be given animations while inactive.
#include <memory>
#include <string>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

// What both skeleton components share: data, skeleton, state, and drawing.
class SkeletonPlayer {
public:
    // Set from content ("skeletonData": "spine:king_SkeletonData") or code; Initialize(true) takes it up.
    std::shared_ptr<SkeletonData> skeletonData;
    std::string initialSkin;
    std::string animationName;  // started at initialisation, on track 0
    bool loop = true;
    float timeScale = 1;  // this component's clock (times the state's and each entry's time scale)

    // Replaces the data; the skeleton and state are rebuilt at the next Initialize(true) (or first use).
    void SetSkeletonData(std::shared_ptr<SkeletonData> data);
    // Builds skeleton and state from the data when there are none yet, or always with overwrite (the tracks
    // start empty, or with animationName).
    void Initialize(bool overwrite = false);
    bool IsValid() const { return skeleton != nullptr; }

    // Made on first use (an empty state when there is no data).
    AnimationState& State();
    Skeleton* GetSkeleton();
    // Shortcut: State().SetAnimation.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);

    void Advance(float deltaTime);
    // Draws every slot's sprite through `toScreen` (skeleton space to screen).
    void DrawSkeleton(gfx::Painter& painter, const gfx::Affine& toScreen, Color tint);

protected:
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    bool initialised = false;
};

class SkeletonAnimation : public Renderer, public SkeletonPlayer, public AnimationTickable {
public:
    Color color = Color::White();
    // Skeleton flip and scale (scaleX = -1 mirrors).
    float ScaleX() { return GetSkeleton() ? skeleton->scaleX : 1; }
    void SetScaleX(float s);

    Vector3 BoneWorldPosition(const std::string& bone);

    void Draw(RenderContext& ctx) override;
    void AnimationTick(float deltaTime) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

class SkeletonGraphic : public Graphic, public SkeletonPlayer, public AnimationTickable {
public:
    SkeletonGraphic() { raycastTarget = false; }
    // Canvas pixels per skeleton unit.
    float pixelsPerUnit = 100;

    void DrawUI(UIDrawContext& ctx) override;
    void AnimationTick(float deltaTime) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
