/*
 * Creates one animation system per world, keeps it in a map shared by all worlds and drives it
 * from the world's animation phase. For hooks a new system to two listeners: one runs Tick, the
 * other passes destroyed objects to the tweens. Components join and leave through Add and Remove,
 * which may be called while a tick is running. Entries emptied during a tick are swept out once it
 * ends.
 */
#include "engine/anim/AnimSystem.h"

#include <algorithm>
#include <map>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

namespace {

std::map<const World*, AnimSystem*>& Systems()
{
    static std::map<const World*, AnimSystem*> systems;
    return systems;
}

// Held by the world's phase listener: the world frees its listeners when it goes, and with them this guard,
// which takes the system along. So no system outlives its world, whatever the order of teardown.
struct SystemGuard {
    SystemGuard(const World* w, AnimSystem* s) : world(w), system(s) {}
    SystemGuard(const SystemGuard&) = delete;
    SystemGuard& operator=(const SystemGuard&) = delete;
    const World* world;
    AnimSystem* system;
    ~SystemGuard()
    {
        Systems().erase(world);
        delete system;
    }
};

}  // namespace

AnimSystem::AnimSystem(World& w) : world(w), tweens(std::make_unique<TweenManager>()) {}

// Defined here because the header only forward-declares TweenManager, and unique_ptr needs the
// full type to delete it.
AnimSystem::~AnimSystem() = default;

AnimSystem* AnimSystem::Find(const World* w)
{
    auto it = Systems().find(w);
    return it == Systems().end() ? nullptr : it->second;
}

AnimSystem& AnimSystem::For(World& w)
{
    if (AnimSystem* s = Find(&w)) return *s;
    auto* system = new AnimSystem(w);
    Systems()[&w] = system;
    // Copies of the listener share this one guard, so the system is deleted once, when the last
    // copy goes.
    auto guard = std::make_shared<SystemGuard>(&w, system);
    w.AddPhaseListener(FramePhase::Animation, [guard](float dt) { guard->system->Tick(dt); });
    w.AddDestroyListener([system](Object& o) { system->Tweens().OnObjectDestroyed(o); });
    return *system;
}

void AnimSystem::Add(AnimationTickable* item, AnimationTickable::Kind kind, const Object* owner)
{
    auto& list = lists[static_cast<int>(kind)];
    for (auto& e : list)
        if (e.item == item) return;
    list.push_back({item, owner ? owner->Life() : nullptr});
}

void AnimSystem::Remove(AnimationTickable* item)
{
    for (auto& list : lists) {
        auto it = std::find_if(list.begin(), list.end(), [item](const Entry& e) { return e.item == item; });
        if (it == list.end()) continue;
        // Erasing here would shift later entries under Tick's index and make it skip one, so the
        // slot is only emptied.
        if (ticking) {
            it->item = nullptr;  // compacted after the tick
            dirty = true;
        } else {
            list.erase(it);
        }
    }
}

std::size_t AnimSystem::TickableCount() const
{
    std::size_t n = 0;
    for (auto& list : lists)
        for (auto& e : list) n += e.item != nullptr && (!e.life || e.life->alive);
    return n;
}

void AnimSystem::Tick(float deltaTime)
{
    tweens->Tick(deltaTime);
    ticking = true;
    for (auto& list : lists) {
        // Items added during the tick wait for the next one.
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The entry is looked up by index each time because an Add from inside a tick can
            // reallocate the list.
            AnimationTickable* item = list[i].item;
            if (!item) continue;
            if (list[i].life && !list[i].life->alive) {
                list[i].item = nullptr;
                dirty = true;
                continue;
            }
            // One failing component must not stop the others, nor leave ticking set, which would
            // keep Remove from ever erasing directly.
            try {
                item->AnimationTick(deltaTime);
            } catch (...) {
                Log::Exception(std::current_exception(), "animation tick");
            }
        }
    }
    ticking = false;
    if (dirty) {
        for (auto& list : lists)
            list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.item == nullptr; }),
                       list.end());
        dirty = false;
    }
}

}  // namespace engine
