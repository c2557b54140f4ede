#pragma once
// The picture of a fishing place: bucket and stool in one of four directions, skinned by the seat level.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Timer.h"
#include "scene/FishingLine.h"

namespace engine {
class ParticleSystem;
class SkeletonAnimation;
}  // namespace engine

class Seat : public engine::Component {
public:
    engine::GameObject* right_up = nullptr;
    engine::GameObject* right_down = nullptr;
    engine::GameObject* left_up = nullptr;
    engine::GameObject* left_down = nullptr;
    engine::GameObject* bucketEffect = nullptr;
    engine::SkeletonAnimation* bucketSkeleton = nullptr;
    engine::ParticleSystem* bucketSmokeParticle = nullptr;
    engine::ParticleSystem* bucketCreateParticle = nullptr;
    engine::GameObject* curBucket = nullptr;
    SeatDirection curDir = SeatDirection::LeftUp;

    Reelhand* currentReelhand() const;
    void currentReelhand(Reelhand* r) { SetReelhand(r); }

    // Sprites "bucket-<level>" and "seat-<level>-<k>" of "SeatAtlas" (bundle "tex-seat") on all four pictures.
    void SetLevel(int level);
    void ShowSeat(SeatDirection dir, int level, bool showEffect);
    void HideAllTong();
    void PlaySmokeEffect();
    void PlayBucketEffect(int level);
    void SeatState(FishingLineState state);
    void SetReelhand(Reelhand* r);
    static engine::GameObject* GetSmokeEffect();

    static constexpr float kBucketDelay = 0.8f;
    static constexpr float kSmokeTime = 1.0f;

protected:
    void Awake() override;

private:
    engine::GameObject* PictureOf(SeatDirection dir) const;
    engine::Ref<Reelhand> reelhand;
    engine::TimerHandle pendingBucket;
};
