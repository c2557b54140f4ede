/*
 * Builds the whole trip as one tween sequence in Start: a linear move per segment, a turn at each
 * point reached and destruction at the end. Child, speed and the points must therefore be set
 * before Start, and later changes to speed have no effect on the trip. count is the index of the
 * point reached next and drives the turns.
 */
#include "scene/FreeMoveObj.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "framework/ResourceManager.h"

namespace {

// Local positions, to match LocalMove: the points and the mover must share one parent space.
engine::Vector3 PointAt(const std::vector<FreeRoadPoint*>& points, std::size_t i)
{
    return points[i]->GetTransform()->LocalPosition();
}

}  // namespace

void FreeMoveObj::Start()
{
    if (!Child && GetGameObject()->ChildCount() > 0) Child = GetGameObject()->GetChild(0)->GetTransform();
    if (!Child) {
        engine::Log::Error("mover " + GetGameObject()->Path() + " has no child to show");
        DestroySelf();
        return;
    }
    // Kept as the base for each turn, so mirroring starts from the original scale and does not
    // build up.
    Scale = Child->LocalScale();
    skeletonAnimation = Child->GetComponent<engine::SkeletonAnimation>();
    spriteRenderer = Child->GetComponent<engine::SpriteRenderer>();
    mySequence = engine::Tweens::NewSequence();
    mySequence.SetTarget(GetGameObject());
    if (freeRoadPoints.size() < 2) {
        DestroySelf();
        return;
    }
    if (skeletonAnimation) skeletonAnimation->SetAnimation(0, "walk2", true);
    TurnToVector({1, 0, 0}, PointAt(freeRoadPoints, 1) - PointAt(freeRoadPoints, 0));
    count = 1;
    timing = 0;
    for (std::size_t i = 0; i + 1 < freeRoadPoints.size(); ++i) {
        const engine::Vector3 to = PointAt(freeRoadPoints, i + 1);
        // For (0,0), (3,4) and (3,10) at speed 2 the moves last 2.5 s and 3 s, with turns at 2.5 s
        // and 5.5 s. A speed of 0 or less gives zero durations instead of a division by zero.
        const float duration = speed > 0 ? (to - PointAt(freeRoadPoints, i)).Magnitude() / speed : 0.0f;
        timing += duration;
        mySequence.Append(engine::Tweens::LocalMove(GetTransform(), to, duration).SetEase(engine::Ease::Linear));
        // Callbacks are placed by their time from the start of the sequence, hence the running sum
        // in timing.
        mySequence.InsertCallback(timing, [this] { TurnToNextPoint(); });
    }
    mySequence.AppendCallback([this] { DestroySelf(); });
}

// The callbacks hold this, so the sequence must not outlive the component.
void FreeMoveObj::OnDestroy() { mySequence.Kill(false); }

void FreeMoveObj::TurnToVector(engine::Vector3 reference, engine::Vector3 v)
{
    SetToward(FreeRoadFacing(reference, v));
}

// A skeleton takes precedence; the sprite is changed only without one. If the resources or atlas
// are missing or loading throws, the old sprite stays and the trip goes on.
void FreeMoveObj::SetToward(FreeRoadDirection facing)
{
    if (!Child) return;
    Child->SetLocalScale({FreeRoadScaleX(facing, Scale.x), Scale.y, Scale.z});
    if (skeletonAnimation) {
        skeletonAnimation->SetAnimation(0, FreeRoadWalkAnimation(facing), true);
        return;
    }
    if (!spriteRenderer) return;
    try {
        auto* resources = framework::ResourceManager::Instance;
        if (!resources) return;
        auto atlas = resources->GetAsset<engine::SpriteAtlas>("tex-ui", "UIAtlas");
        if (atlas) spriteRenderer->sprite = atlas->GetSprite("Car" + std::to_string(engine::Random::Range(0, 2)));
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

// At the last point there is no further segment, so its callback does nothing. With three points
// the first call faces from point 1 to point 2 and the second changes nothing.
void FreeMoveObj::TurnToNextPoint()
{
    if (count < static_cast<int>(freeRoadPoints.size()) - 1) {
        TurnToVector({1, 0, 0},
                     PointAt(freeRoadPoints, static_cast<std::size_t>(count) + 1) -
                         PointAt(freeRoadPoints, static_cast<std::size_t>(count)));
        ++count;
    }
}

void FreeMoveObj::DestroySelf() { engine::Destroy(GetGameObject()); }
