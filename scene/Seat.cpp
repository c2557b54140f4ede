/*
 * Shows a fishing place as one of four pictures and skins them by level. ShowSeat picks the
 * picture for a direction, remembers it in curBucket, and either shows it at once or hands it to
 * PlayBucketEffect, which shows it after a particle burst. HideAllTong hides the four pictures and
 * drops a pending show. Smoke objects go back to the object pool by name when their timer ends.
 */
#include "scene/Seat.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "framework/ResourceManager.h"
#include "game/GameAssets.h"
#include "game/GamePort.h"
#include "game/ObjectPool.h"
#include "scene/Reelhand.h"

namespace {

// Child 0 of a picture is the bucket and child 1 the stool, in the order of names below. At level
// 3 and stool 2 they take bucket-3 and seat-3-2. A child without a renderer is skipped, and a
// sprite the atlas lacks is logged while the old one stays.
void SetPicture(engine::GameObject* picture, const engine::SpriteAtlas& atlas, int level, int stool)
{
    if (!picture) return;
    const std::string names[2] = {"bucket-" + std::to_string(level),
                                  "seat-" + std::to_string(level) + "-" + std::to_string(stool)};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* child = picture->GetChild(static_cast<std::size_t>(i));
        auto* renderer = child ? child->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!renderer) continue;
        if (auto sprite = atlas.GetSprite(names[i]))
            renderer->sprite = sprite;
        else
            engine::Log::Error("SeatAtlas has no sprite \"" + names[i] + "\"");
    }
}

}  // namespace

void Seat::Awake() { HideAllTong(); }

engine::GameObject* Seat::PictureOf(SeatDirection dir) const
{
    switch (dir) {
        case SeatDirection::LeftUp:
            return left_up;
        case SeatDirection::LeftDown:
            return left_down;
        case SeatDirection::RightUp:
            return right_up;
        case SeatDirection::RightDown:
            return right_down;
    }
    return left_up;
}

void Seat::SetLevel(int level)
{
    auto* resources = framework::ResourceManager::Instance;
    std::shared_ptr<engine::SpriteAtlas> atlas;
    // A load that throws is logged and leaves atlas null, so the pictures keep their sprites.
    try {
        if (resources) atlas = resources->GetAsset<engine::SpriteAtlas>("tex-seat", "SeatAtlas");
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
    if (!atlas) return;
    // The stool variants cross over: right_up shares variant 1 with left_down, and right_down
    // shares variant 2 with left_up.
    SetPicture(right_up, *atlas, level, 1);
    SetPicture(right_down, *atlas, level, 2);
    SetPicture(left_up, *atlas, level, 2);
    SetPicture(left_down, *atlas, level, 1);
}

void Seat::ShowSeat(SeatDirection dir, int, bool showEffect)
{
    curBucket = PictureOf(dir);
    curDir = dir;
    if (!curBucket) return;
    if (!showEffect) {
        curBucket->SetActive(true);
    } else {
        curBucket->SetActive(false);
        PlayBucketEffect(0);
    }
}

void Seat::HideAllTong()
{
    // A bucket still waiting for its burst to end stays hidden: the seat may be reused for another direction.
    pendingBucket.Cancel();
    for (auto* picture : {right_up, right_down, left_up, left_down})
        if (picture) picture->SetActive(false);
}

void Seat::PlayBucketEffect(int)
{
    if (!curBucket) return;
    curBucket->SetActive(false);
    if (bucketCreateParticle) {
        if (auto* bucket = curBucket->GetChild(0))
            bucketCreateParticle->GetTransform()->SetPosition(bucket->GetTransform()->Position());
        bucketCreateParticle->Play();
    }
    pendingBucket.Cancel();
    // The timer may fire after ShowSeat has moved on to another direction, so it keeps the picture
    // it was set for and shows it only while that is still curBucket.
    engine::GameObject* shown = curBucket;
    pendingBucket = engine::Schedule(this, kBucketDelay, [this, shown] {
        if (curBucket == shown) shown->SetActive(true);
    });
}

void Seat::PlaySmokeEffect()
{
    engine::GameObject* target = nullptr;
    // The first active child in child order marks the place; with none active there is no smoke.
    for (auto* child : GetGameObject()->GetChildren())
        if (child->ActiveSelf()) {
            target = child;
            break;
        }
    if (!target) return;
    engine::GameObject* smoke = nullptr;
    try {
        smoke = GamePort::GetSmokeEffect();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
    if (!smoke) return;
    smoke->GetTransform()->SetPosition(target->GetTransform()->Position());
    // The timer has no owner and holds the smoke by Ref, not the seat, so the return to the pool
    // does not use this seat.
    engine::Ref<engine::GameObject> handle(smoke);
    engine::Schedule(nullptr, kSmokeTime, [handle] {
        if (auto* go = handle.Get())
            if (auto* pool = ObjectPool::Instance()) pool->Set(go->Name(), go);
    });
}

void Seat::SeatState(FishingLineState state)
{
    if (state == FishingLineState::Lock) HideAllTong();
}

void Seat::SetReelhand(Reelhand* r) { reelhand = r; }
Reelhand* Seat::currentReelhand() const { return reelhand.Get(); }

engine::GameObject* Seat::GetSmokeEffect()
{
    if (auto* pool = ObjectPool::Instance())
        if (auto* go = pool->Get("SmokeEffect")) return go;
    engine::GameObject* go = GameAssets::Instantiate("effect", "smoke_effect");
    // The name is the pool key: PlaySmokeEffect returns an object under its own name, and the
    // lookup above asks for this one.
    go->SetName("SmokeEffect");
    return go;
}
