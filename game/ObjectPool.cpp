/*
 * Parks objects in queues by key and hands them out again, oldest first. Tools::GetPrefabObj tries
 * the pool before it instantiates a template, so an object returned through Set under the
 * template's name is reused by a later request for that name. The queues are static and hold
 * references that can go empty, so an object destroyed while parked is skipped, not returned.
 */
#include "game/ObjectPool.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/GameAssets.h"

std::map<std::string, std::deque<engine::Ref<engine::GameObject>>>& ObjectPool::obj()
{
    static std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> queues;
    return queues;
}

void ObjectPool::Awake()
{
    cache = GetTransform();
    cache->SetPosition(kPoolPosition);
}

engine::GameObject* ObjectPool::Get(const std::string& name)
{
    auto it = obj().find(name);
    if (it == obj().end()) return nullptr;
    auto& queue = it->second;
    // Dead entries are dropped on the way: with a queue of destroyed, A, B, this returns A and
    // leaves B.
    while (!queue.empty()) {
        engine::GameObject* go = queue.front().Get();
        queue.pop_front();
        if (!go || go->IsDestroyPending()) continue;  // destroyed while parked
        go->SetActive(true);
        return go;
    }
    return nullptr;
}

void ObjectPool::Set(const std::string& name, engine::GameObject* go)
{
    if (name.empty() || !go) return;
    auto& queue = obj()[name];
    go->GetTransform()->SetPosition(kParkPosition);
    // The pool's own object stands in as parent while Awake has not yet filled the cache.
    go->SetParent(cache ? cache->GetGameObject() : GetGameObject(), true);
    go->SetActive(false);
    queue.emplace_back(go);
}

std::size_t ObjectPool::Count(const std::string& name) const
{
    auto it = obj().find(name);
    if (it == obj().end()) return 0;
    // Counts without removing: entries whose object is gone stay queued until Get reaches them.
    std::size_t n = 0;
    for (auto& r : it->second)
        if (r) ++n;
    return n;
}

engine::GameObject* Tools::GetPrefabObj(const std::string& name)
{
    if (auto* pool = ObjectPool::Instance())
        if (auto* go = pool->Get(name)) return go;
    engine::GameObject* go = GameAssets::Instantiate("prefab", name);
    go->SetName(name);
    return go;
}

engine::Vector3 Tools::RandomCricle(engine::Vector3 point, float radius)
{
    const float r = engine::Random::Value();
    // The two 360s cancel out, leaving a fraction of a full turn in radians. With radius 2, r 0.5
    // and a quarter turn, the offset is x +1, y about 0.
    const float a = engine::Random::Value() * 360.0f * static_cast<float>(M_PI) * 2.0f / 360.0f;
    return {point.x + r * radius * std::sin(a), point.y + r * radius * std::cos(a), point.z};
}
