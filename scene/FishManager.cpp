/*
 * Spawns shadows as children of this object and steers them as a group. fishList holds them in
 * order of age for removal, while the group calls walk the children, which still include shadows
 * that have left the list and are shrinking away. Update turns the fishSpeedUpTime countdown into
 * one speed-up and one slow-down of the whole school. Swimming is held through each shadow's free
 * flag, which hiding also clears.
 */
#include "scene/FishManager.h"

#include <cmath>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/AudioPlayer.h"
#include "scene/Fish.h"

namespace {

// A point in a spawn circle: uniform distance from the centre, so points crowd towards it.
engine::Vector2 PointInCircle(engine::Vector2 c, float radius)
{
    // The angle works out as a full turn in radians, measured from the y axis. With radius 2, s =
    // 0.5 and a = 0 the point lies 1 above the centre.
    const float s = engine::Random::Value();
    const float a = engine::Random::Value() * 360.0f * 3.1415927f * 2.0f / 360.0f;
    return {c.x + radius * s * std::sin(a), c.y + radius * s * std::cos(a)};
}

// Without a circle collider the radius is 0, so shadows appear exactly on the spawn point.
float RadiusOf(const engine::Transform* t)
{
    const auto* circle = t->GetComponent<engine::CircleCollider2D>();
    return circle ? circle->radius : 0.0f;
}

}  // namespace

int FishManager::SizeOf(float r)
{
    if (r < 0.25f) return 1;
    if (r < 0.5f) return 2;
    if (r < 0.75f) return 3;
    if (r < 1.0f) return 4;
    return 1;
}

template <class F>
void FishManager::ForEachShadow(F f)
{
    for (auto* child : GetGameObject()->GetChildren())
        if (auto* fish = child->GetComponent<Fish>()) f(*fish);
}

void FishManager::addFish(int count, int fishType, int farmLevel, int maxCount)
{
    if (static_cast<int>(fishList.size()) > maxCount) return;
    // Points and template are checked before anything is created, so a failed call leaves the
    // school as it was. The check for an empty list also protects the random index below.
    auto points = spawnPoints.find(farmLevel);
    if (points == spawnPoints.end() || points->second.empty()) {
        engine::Log::Error("fish school: no spawn points for farm level " + std::to_string(farmLevel));
        return;
    }
    const auto& prefab = fishType == 1 ? goldFishPrefab : fishPrefab;
    if (!prefab) {
        engine::Log::Error("fish school: no shadow template for kind " + std::to_string(fishType));
        return;
    }
    engine::World* world = GetWorld();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = world->Instantiate(*prefab, GetGameObject());
        fishList.emplace_back(go);
        engine::GameObject* first = go->GetChild(0);
        // One draw sets both size class and scale: r = 0.6 gives class 3, scale 0.55, animation
        // "yingzi3" and z = -0.3.
        const float r = engine::Random::Value();
        const int n = SizeOf(r);
        if (first) {
            // Set right after creation, because Fish::Start takes the body's scale as its full
            // size and then sets it to 0.
            const float scale = r * 0.5f + 0.25f;
            first->GetTransform()->SetLocalScale({scale, scale, scale});
            if (auto* skeleton = first->GetComponent<engine::SkeletonAnimation>())
                skeleton->SetAnimation(0, "yingzi" + std::to_string(n), true);
        }
        const auto& list = points->second;
        const engine::Transform* spawn =
            list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
        const engine::Vector3 c = spawn->LocalPosition();
        const engine::Vector2 p = PointInCircle({c.x, c.y}, RadiusOf(spawn));
        go->GetTransform()->SetLocalPosition({p.x, p.y, -0.1f * static_cast<float>(n)});
        // Update speeds up the school only at the moment the boost begins, so a shadow added
        // during it must be given the factor here.
        if (isSpeedUp)
            if (auto* fish = go->GetComponent<Fish>()) fish->speedUp = kSpeedUp;
    }
    // One draw for the whole call, not one per shadow.
    if (engine::Random::Value() < 0.2f)
        if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect("AddFish");
}

// Entries leave the list at once, though their objects live on until the shrinking ends. An entry
// whose object is already gone still uses up one of count. Asking for more than there are just
// empties the list.
void FishManager::subFish(int count)
{
    for (int i = 0; i < count && !fishList.empty(); ++i) {
        engine::Ref<engine::GameObject> go = fishList.front();
        fishList.erase(fishList.begin());
        if (auto* obj = go.Get())
            if (auto* fish = obj->GetComponent<Fish>()) fish->die();
    }
}

// Shadows already shrinking are met again here; die ignores the second call. It only schedules the
// destruction, so the children are not removed while they are being walked.
void FishManager::removeAllFish()
{
    ForEachShadow([](Fish& f) { f.die(); });
    fishList.clear();
}

// Each shadow draws its own spawn point and keeps its z, and with it the depth given by its size
// class. A level without points leaves the school where it is.
void FishManager::upPondaraLevel(int farmLevel)
{
    auto points = spawnPoints.find(farmLevel);
    if (points == spawnPoints.end() || points->second.empty()) return;
    const auto& list = points->second;
    ForEachShadow([&](Fish& f) {
        const engine::Transform* spawn =
            list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
        const engine::Vector3 c = spawn->Position();
        const engine::Vector2 p = PointInCircle({c.x, c.y}, RadiusOf(spawn));
        engine::Transform* t = f.GetTransform();
        t->SetPosition({p.x, p.y, t->Position().z});
    });
}

void FishManager::PlayFishGoldEffect()
{
    ForEachShadow([](Fish& f) {
        if (auto* boom = f.GetGameObject()->FindChild("GoldBoomEffect"))
            if (auto* particles = boom->GetComponent<engine::ParticleSystem>()) particles->Play();
    });
}

// Leaves isSpeedUp alone: a factor set directly is not given to shadows added later, and Update
// resets it only when a countdown ends.
void FishManager::speedUpFish(float up)
{
    ForEachShadow([up](Fish& f) { f.speedUp = up; });
}

void FishManager::speedDownFish()
{
    ForEachShadow([](Fish& f) { f.speedUp = 1; });
}

// Both halves are needed: free stops the movement in Fish::Update, and the time scale stops the
// skeleton's animation.
void FishManager::pauseFish()
{
    ForEachShadow([](Fish& f) {
        f.free = false;
        if (f.body)
            if (auto* s = f.body->GetComponent<engine::SkeletonAnimation>()) s->timeScale = 0;
    });
}

void FishManager::resumeFish()
{
    ForEachShadow([](Fish& f) {
        f.free = true;
        if (f.body)
            if (auto* s = f.body->GetComponent<engine::SkeletonAnimation>()) s->timeScale = 1;
    });
}

// With free cleared, shadows shown again stay in place until resumeFish is called.
void FishManager::hideFish()
{
    ForEachShadow([](Fish& f) {
        f.free = false;
        f.GetGameObject()->SetActive(false);
    });
}

void FishManager::showFish()
{
    // Inactive shadows are children too; showing them does not free them to swim.
    for (auto* child : GetGameObject()->GetChildren())
        if (child->GetComponent<Fish>()) child->SetActive(true);
}

// isSpeedUp limits each change to one pass over the school. Raising the countdown during a boost
// just prolongs it.
void FishManager::Update()
{
    if (fishSpeedUpTime > 0 && !isSpeedUp) {
        isSpeedUp = true;
        speedUpFish(kSpeedUp);
    }
    // Ends at 0 too: a countdown that lands exactly on 0 would otherwise keep the school fast.
    if (fishSpeedUpTime <= 0 && isSpeedUp) {
        isSpeedUp = false;
        speedDownFish();
    }
    if (fishSpeedUpTime > 0) fishSpeedUpTime -= engine::Time::DeltaTime();
}
