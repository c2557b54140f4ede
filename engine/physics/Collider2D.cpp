#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

std::map<const World*, PhysicsSystem*>& Systems()
{
    static std::map<const World*, PhysicsSystem*> systems;
    return systems;
}

// Owned by the world's fixed-step listener, so the system goes with its world.
struct PhysicsGuard {
    PhysicsGuard(const World* w, PhysicsSystem* s) : world(w), system(s) {}
    PhysicsGuard(const PhysicsGuard&) = delete;
    PhysicsGuard& operator=(const PhysicsGuard&) = delete;
    ~PhysicsGuard()
    {
        Systems().erase(world);
        delete system;
    }
    const World* world;
    PhysicsSystem* system;
};

Vector2 ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b)
{
    const Vector2 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    if (len2 <= 0) return a;
    const float t = Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2);
    return a + ab * t;
}

bool InsidePolygon(Vector2 p, const std::vector<Vector2>& poly)
{
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            inside = !inside;
    }
    return inside;
}

// Circle against a polyline (closed: a polygon, whose inside counts as touching). The contact is the closest
// point of the wall to the circle's centre.
bool CircleVsPolyline(Vector2 c, float r, const std::vector<Vector2>& pts, bool closed, ContactPoint2D& contact)
{
    if (pts.empty()) return false;
    float best = INFINITY;
    Vector2 bestPoint = pts[0];
    const std::size_t n = pts.size();
    const std::size_t segments = closed ? n : n - 1;
    if (n == 1) {
        best = (c - pts[0]).SqrMagnitude();
    }
    for (std::size_t i = 0; i < segments; ++i) {
        Vector2 q = ClosestOnSegment(c, pts[i], pts[(i + 1) % n]);
        float d = (c - q).SqrMagnitude();
        if (d < best) {
            best = d;
            bestPoint = q;
        }
    }
    const bool inside = closed && n >= 3 && InsidePolygon(c, pts);
    if (!inside && best > r * r) return false;
    contact.point = bestPoint;
    Vector2 n2 = (c - bestPoint).Normalized();
    if (inside) n2 = -n2;
    contact.normal = n2;
    return true;
}

bool Touching(const Collider2D* a, const Collider2D* b, ContactPoint2D& forA)
{
    auto* ca = dynamic_cast<const CircleCollider2D*>(a);
    if (!ca) return false;
    const Vector2 c = ca->WorldCenter();
    const float r = ca->WorldRadius();
    if (auto* cb = dynamic_cast<const CircleCollider2D*>(b)) {
        const Vector2 d = cb->WorldCenter() - c;
        const float rr = r + cb->WorldRadius();
        if (d.SqrMagnitude() > rr * rr) return false;
        const Vector2 n = d.SqrMagnitude() > 0 ? d.Normalized() : Vector2{1, 0};
        forA.point = c + n * r;
        forA.normal = -n;
        return true;
    }
    if (auto* box = dynamic_cast<const BoxCollider2D*>(b))
        return CircleVsPolyline(c, r, box->WorldCorners(), true, forA);
    if (auto* edge = dynamic_cast<const EdgeCollider2D*>(b))
        return CircleVsPolyline(c, r, edge->WorldPoints(), edge->closed, forA);
    return false;
}

void Deliver(Collider2D* self, Collider2D* other, const ContactPoint2D& contact)
{
    if (!self->IsAlive() || !other->IsAlive()) return;
    Collision2D collision;
    collision.gameObject = other->GetGameObject();
    collision.collider = other;
    collision.otherCollider = self;
    collision.contacts.push_back(contact);
    std::vector<Component*> comps;
    for (auto& c : self->GetGameObject()->Components()) comps.push_back(c.get());
    for (Component* c : comps) {
        auto* handler = dynamic_cast<ICollisionEnter2D*>(c);
        if (!handler || !c->IsActiveAndEnabled()) continue;
        try {
            handler->OnCollisionEnter2D(collision);
        } catch (...) {
            Log::Exception(std::current_exception(),
                           "in " + c->TypeName() + ".OnCollisionEnter2D of \"" + self->GetGameObject()->Path() + "\"");
        }
    }
}

}  // namespace

const std::string& Collision2D::Tag() const
{
    static const std::string none;
    return gameObject ? gameObject->Tag() : none;
}

void Collider2D::OnEnable() { PhysicsSystem::For(*GetWorld()).Add(this); }

void Collider2D::OnDisable()
{
    if (auto* s = PhysicsSystem::Find(GetWorld())) s->Remove(this);
}

void Collider2D::OnDestroy() { OnDisable(); }

Vector2 CircleCollider2D::WorldCenter() const
{
    Vector3 p = GetTransform()->TransformPoint({offset.x, offset.y, 0});
    return {p.x, p.y};
}

float CircleCollider2D::WorldRadius() const
{
    Vector3 s = GetTransform()->LossyScale();
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

std::vector<Vector2> BoxCollider2D::WorldCorners() const
{
    const float hx = size.x / 2, hy = size.y / 2;
    std::vector<Vector2> out;
    for (Vector2 l : {Vector2{-hx, -hy}, Vector2{hx, -hy}, Vector2{hx, hy}, Vector2{-hx, hy}}) {
        Vector3 p = GetTransform()->TransformPoint({offset.x + l.x, offset.y + l.y, 0});
        out.push_back({p.x, p.y});
    }
    return out;
}

std::vector<Vector2> EdgeCollider2D::WorldPoints() const
{
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (Vector2 l : points) {
        Vector3 p = GetTransform()->TransformPoint({offset.x + l.x, offset.y + l.y, 0});
        out.push_back({p.x, p.y});
    }
    return out;
}

// ------------------------------------------------------------------------------------------------ system

PhysicsSystem* PhysicsSystem::Find(const World* w)
{
    auto it = Systems().find(w);
    return it == Systems().end() ? nullptr : it->second;
}

PhysicsSystem& PhysicsSystem::For(World& w)
{
    if (auto* s = Find(&w)) return *s;
    auto* system = new PhysicsSystem(w);
    Systems()[&w] = system;
    auto guard = std::make_shared<PhysicsGuard>(&w, system);
    w.AddPhaseListener(FramePhase::FixedStep, [guard](float) { guard->system->Step(); });
    return *system;
}

void PhysicsSystem::SetFixedRate(World& w, float stepsPerSecond)
{
    if (stepsPerSecond > 0) w.SetFixedDeltaTime(1.0f / stepsPerSecond);
}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::Add(Collider2D* c)
{
    if (std::find(colliders.begin(), colliders.end(), c) == colliders.end()) colliders.push_back(c);
}

void PhysicsSystem::Remove(Collider2D* c)
{
    colliders.erase(std::remove(colliders.begin(), colliders.end(), c), colliders.end());
    touching.erase(
        std::remove_if(touching.begin(), touching.end(), [c](auto& p) { return p.first == c || p.second == c; }),
        touching.end());
}

void PhysicsSystem::Step()
{
    // A snapshot: handlers may add, remove or destroy colliders.
    std::vector<Collider2D*> list = colliders;
    std::vector<std::pair<const Collider2D*, const Collider2D*>> now;
    struct Begin {
        Collider2D* a;
        Collider2D* b;
        ContactPoint2D forA;
    };
    std::vector<Begin> begins;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Collider2D* a = list[i];
        if (!a->IsActiveAndEnabled()) continue;
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            Collider2D* b = list[j];
            if (!b->IsActiveAndEnabled() || (a->IsStatic() && b->IsStatic())) continue;
            if (a->GetGameObject() == b->GetGameObject()) continue;
            Collider2D* circle = a->IsStatic() ? b : a;
            Collider2D* other = circle == a ? b : a;
            ContactPoint2D forCircle;
            if (!Touching(circle, other, forCircle)) continue;
            const std::pair<const Collider2D*, const Collider2D*> key = std::less<const Collider2D*>()(a, b)
                ? std::pair<const Collider2D*, const Collider2D*>(a, b)
                : std::pair<const Collider2D*, const Collider2D*>(b, a);
            now.push_back(key);
            if (std::find(touching.begin(), touching.end(), key) == touching.end())
                begins.push_back({circle, other, forCircle});
        }
    }
    touching = std::move(now);
    for (auto& b : begins) {
        // Each side hears of it, with the normal pointing towards itself.
        Deliver(b.a, b.b, b.forA);
        ContactPoint2D forB{b.forA.point, -b.forA.normal};
        Deliver(b.b, b.a, forB);
    }
}

void RegisterPhysicsComponents()
{
    auto& reg = ComponentRegistry::Instance();
    reg.Register<CircleCollider2D>("CircleCollider2D")
        .Field("radius", &CircleCollider2D::radius)
        .Field("offset", &Collider2D::offset);
    reg.Register<BoxCollider2D>("BoxCollider2D")
        .Field("size", &BoxCollider2D::size)
        .Field("offset", &Collider2D::offset);
    reg.Register<EdgeCollider2D>("EdgeCollider2D")
        .Field("points", &EdgeCollider2D::points)
        .Field("closed", &EdgeCollider2D::closed)
        .Field("offset", &Collider2D::offset);
}

}  // namespace engine
