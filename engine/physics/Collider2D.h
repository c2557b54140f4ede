#pragma once
// 2D collision: circle colliders (moving things) against each other and against static walls (boxes and
// polylines), tested in every fixed step of the world (50 Hz unless the world's fixed step is changed).
// A pair that starts to touch is reported once, at that step, to the components of both objects that implement
// ICollisionEnter2D; it is reported again only after the two have separated. Inactive or disabled colliders
// take no part (and lose their contacts).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class World;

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

// The world's collision pass (made on first use, lives as long as the world).
class PhysicsSystem {
public:
    static PhysicsSystem& For(World& world);
    static PhysicsSystem* Find(const World* world);
    // Sets the world's fixed step rate (steps per second).
    static void SetFixedRate(World& world, float stepsPerSecond);

    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    // One collision pass (the world's fixed step calls it).
    void Step();
    std::size_t ColliderCount() const { return colliders.size(); }
    std::size_t ContactCount() const { return touching.size(); }

    ~PhysicsSystem();

private:
    explicit PhysicsSystem(World& world) : world(world) {}
    World& world;
    std::vector<Collider2D*> colliders;
    std::vector<std::pair<const Collider2D*, const Collider2D*>> touching;  // ordered pairs (lower address first)
};

void RegisterPhysicsComponents();

}  // namespace engine
