#pragma once
// The per-world driver of tweens, frame animations, skeletons and particles. It runs in the world's animation
// phase (after the timers), in this order: tweens, clip players (frame animations, animators), skeletons,
// particles. It is made on first use and lives as long as its world.
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class World;
class Object;
class TweenManager;

// A component ticked by the animation phase while it is active and enabled.
class AnimationTickable {
public:
    enum class Kind { Clip = 0, Skeleton = 1, Particles = 2 };
    virtual ~AnimationTickable() = default;
    // `deltaTime` is the world's scaled frame time.
    virtual void AnimationTick(float deltaTime) = 0;
};

class AnimSystem {
public:
    // The world's system, made on first use.
    static AnimSystem& For(World& world);
    // Null when the world has none yet.
    static AnimSystem* Find(const World* world);

    TweenManager& Tweens() { return *tweens; }
    // `owner` (the component) is watched: a freed owner is skipped even if it never said goodbye.
    void Add(AnimationTickable* item, AnimationTickable::Kind kind, const Object* owner);
    void Remove(AnimationTickable* item);
    std::size_t TickableCount() const;

    // Runs one animation phase (the world's listener calls it; tests may too).
    void Tick(float deltaTime);

    ~AnimSystem();

private:
    explicit AnimSystem(World& world);
    World& world;
    std::unique_ptr<TweenManager> tweens;
    struct Entry {
        AnimationTickable* item;
        std::shared_ptr<LifeToken> life;
    };
    std::vector<Entry> lists[3];
    bool ticking = false;
    bool dirty = false;
};

}  // namespace engine
