#pragma once
// 2D collision: circle colliders (moving things) against each other and against static walls (boxes and
// polylines), tested in every fixed step of the world (50 Hz unless the world's fixed step is changed).
// A pair that starts to touch is reported once, at that step, to the components of both objects that implement
// ICollisionEnter2D; it is reported again only after the two have separated. Inactive or disabled colliders
// take no part (and lose their contacts).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

class Collider2D;
class GameObject;

struct ContactPoint2D {
    Vector2 point;  // world
    Vector2 normal;  // from the other collider towards this one
};

struct Collision2D {
    GameObject* gameObject = nullptr;  // the other object
    Collider2D* collider = nullptr;  // the other collider
    Collider2D* otherCollider = nullptr;  // this object's collider
    std::vector<ContactPoint2D> contacts;
    const std::string& Tag() const;
    int ContactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint2D GetContact(int i) const { return contacts.at(static_cast<std::size_t>(i)); }
};

class ICollisionEnter2D {
public:
    virtual ~ICollisionEnter2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) = 0;
};

class Collider2D : public Component {
public:
    Vector2 offset{0, 0};
    // Walls do not move: wall-wall pairs are never tested.
    virtual bool IsStatic() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool IsStatic() const override { return false; }
    Vector2 WorldCenter() const;
    // The radius times the largest absolute world scale.
    float WorldRadius() const;
};

// A static wall: a rectangle of `size` around `offset`, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    bool IsStatic() const override { return true; }
    std::vector<Vector2> WorldCorners() const;
};

// A static wall: a polyline of local points (closed joins the last to the first).
class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vector2> points;
    bool closed = false;
    bool IsStatic() const override { return true; }
    std::vector<Vector2> WorldPoints() const;
};

// The world's collision pass (made on first use, owned by the world). Each step gathers the active colliders'
// world shapes once, finds candidate pairs on a uniform grid over their bounding boxes, tests those, and compares
// the touching pairs with the previous step's (a hashed set keyed by instance ids) to find the beginnings, which
// are delivered in the order the colliders were added. Colliders are held by checked handles: one freed without
// its hooks simply drops out.
class PhysicsSystem : public WorldExtension {
public:
    static PhysicsSystem& For(World& world);
    static PhysicsSystem* Find(const World* world);
    // Sets the world's fixed step rate (steps per second).
    static void SetFixedRate(World& world, float stepsPerSecond);

    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    // One collision pass (the world's fixed step calls it).
    void Step();
    std::size_t ColliderCount() const { return slots.size(); }
    std::size_t ContactCount() const { return touching.size(); }

    ~PhysicsSystem() override;

    // Two instance ids, lower first.
    struct PairKey {
        std::uint64_t low = 0, high = 0;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const noexcept;
    };

private:
    explicit PhysicsSystem(World& world);
    void Compact();

    struct Entry {
        Ref<Collider2D> collider;
        std::uint64_t id = 0;
    };
    World& world;
    int listenerId = 0;
    std::vector<Entry> entries;  // in the order added; removed ones are dropped at the next step
    std::unordered_map<std::uint64_t, std::size_t> slots;  // instance id -> index in entries
    bool holes = false;
    std::unordered_set<PairKey, PairHash> touching;
};

void RegisterPhysicsComponents();

}  // namespace engine
