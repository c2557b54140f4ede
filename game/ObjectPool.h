#pragma once
// Objects that come and go often are parked here, inactive and far off-screen, one first-in-first-out queue per
// key, and taken out again by key.
#include <deque>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/MonoSingleton.h"

class ObjectPool : public framework::MonoSingleton<ObjectPool> {
public:
    static constexpr engine::Vector3 kPoolPosition{0, 100, 0};
    static constexpr engine::Vector3 kParkPosition{-1000, 0, 0};

    // The oldest parked object of the key, activated (still a child of the pool), or null.
    engine::GameObject* Get(const std::string& name);
    // Parks `go` under `name`: ignored for an empty name or no object. Parking twice queues twice.
    void Set(const std::string& name, engine::GameObject* go);

    // Live parked objects of a key (tests and diagnostics).
    std::size_t Count(const std::string& name) const;

    engine::Transform* cache = nullptr;

protected:
    void Awake() override;

private:
    // Shared by every pool of the process, like the queues of one scene.
    static std::map<std::string, std::deque<engine::Ref<engine::GameObject>>>& obj();
};

// A pooled-or-new lookup of templates and a random point in a circle.
class Tools : public engine::Component {
public:
    // The pooled object of that key, else a new instance of the template `name` of bundle "prefab", named `name`.
    static engine::GameObject* GetPrefabObj(const std::string& name);
    // A point within `radius` of `point` (x and y); the distance is uniform, so points gather toward the centre.
    static engine::Vector3 RandomCricle(engine::Vector3 point, float radius);
};
