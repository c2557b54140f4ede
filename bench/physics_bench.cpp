// The fixed step's collision pass with many circle colliders (fish) moving in pond-sized areas, each walled by
// four boxes and holding one spawn circle, against the all-pairs pass it replaced, kept here as it was.
//   BM_CollisionGrid/N/A and BM_CollisionAllPairs/N/A: one pass with N fish in A areas (only the pass is timed;
//   the fish move between passes). A = 5 is five farms; A = N / 80 keeps the crowding of five farms at 400.
//   "x_all_pairs" on the grid runs: how many times faster than the all-pairs pass on the same scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

using namespace engine;

namespace {

// Times one collision pass over a seeded scene of moving fish, through the engine's PhysicsSystem
// and through the all-pairs pass. Pond builds the world and moves the fish, TimePasses alternates
// an untimed swim with a timed pass, and the benchmarks choose which pass to hand it. Both passes
// read the colliders of the pond's world, and each remembers touching pairs from one pass to the
// next, so a pass depends on those before it.
constexpr float kAreaWidth = 10, kAreaHeight = 6, kAreaGap = 4;
constexpr float kFishRadius = 0.25f;

// The vectors fish, velocity and origin run in parallel: index i is the same fish in all three.
// The Transform pointers belong to objects in world and are valid only as long as it is.
struct Pond {
    World world{WorldOptions{false}};
    std::vector<Transform*> fish;
    std::vector<Vector2> velocity;
    std::vector<Vector2> origin;  // each fish's area
    // The fixed start makes two ponds with the same count and areas begin with identical positions
    // and velocities, which lets a second pond repeat a scene.
    std::uint32_t seed = 2024;

    // A linear congruential step that relies on unsigned wraparound at 32 bits. The low 8 bits,
    // the least random ones, are dropped; the remaining 24 fit a float exactly, so the result is
    // at least 0 and always below 1.
    float Next()
    {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    }

    // Needs areas of at least 1 when there are fish, because of i % areas. Each fish draws four
    // numbers in the order x, y, x velocity, y velocity; braced lists evaluate left to right, so
    // that order is fixed.
    Pond(int count, int areas)
    {
        for (int a = 0; a < areas; ++a) {
            // Areas are stacked along y, 10 units apart: area 2 starts at y = 20. The gap keeps
            // fish of one area from touching anything in the next.
            const Vector2 o{0, a * (kAreaHeight + kAreaGap)};
            auto wall = [&](float x, float y, float w, float h) {
                GameObject* g = world.CreateGameObject("wall");
                g->GetTransform()->SetPosition({o.x + x, o.y + y, 0});
                g->AddComponent<BoxCollider2D>()->size = {w, h};
            };
            // Centres sit half a unit outside the area and the boxes are 1 thick, so inner faces
            // lie on its edges. The extra 2 in width closes the corners.
            wall(kAreaWidth / 2, -0.5f, kAreaWidth + 2, 1);
            wall(kAreaWidth / 2, kAreaHeight + 0.5f, kAreaWidth + 2, 1);
            wall(-0.5f, kAreaHeight / 2, 1, kAreaHeight);
            wall(kAreaWidth + 0.5f, kAreaHeight / 2, 1, kAreaHeight);
            GameObject* spawn = world.CreateGameObject("spawn");
            spawn->GetTransform()->SetPosition({o.x + kAreaWidth / 2, o.y + kAreaHeight / 2, 0});
            spawn->AddComponent<CircleCollider2D>()->radius = 1;
        }
        for (int i = 0; i < count; ++i) {
            // Fish are dealt out in turn: with five areas, fish 7 goes to area 2.
            const Vector2 o{0, (i % areas) * (kAreaHeight + kAreaGap)};
            GameObject* g = world.CreateGameObject("fish");
            g->AddComponent<CircleCollider2D>()->radius = kFishRadius;
            g->GetTransform()->SetPosition({o.x + kAreaWidth * Next(), o.y + kAreaHeight * Next(), 0});
            fish.push_back(g->GetTransform());
            // Each component lies between -0.1 and 0.1 units a step, less than half a fish radius.
            velocity.push_back({(Next() - 0.5f) * 0.2f, (Next() - 0.5f) * 0.2f});
            origin.push_back(o);
        }
        world.Step(0);  // enables the colliders
    }

    // One fixed step of swimming: straight on, turning back at the area's edges.
    void Swim()
    {
        for (std::size_t i = 0; i < fish.size(); ++i) {
            Vector3 p = fish[i]->Position();
            p.x += velocity[i].x, p.y += velocity[i].y;
            // The position is not clamped, so a fish may overshoot for one step: at x = 10.05 with
            // velocity 0.08 it turns to -0.08 and is at 9.97 after the next step.
            if (p.x < origin[i].x || p.x > origin[i].x + kAreaWidth) velocity[i].x = -velocity[i].x;
            if (p.y < origin[i].y || p.y > origin[i].y + kAreaHeight) velocity[i].y = -velocity[i].y;
            fish[i]->SetPosition(p);
        }
    }
};

// ---- the pass that was replaced: every pair, shapes rebuilt per pair, a linear search of the touching list ----

namespace allpairs {

// Projects p onto the line and clamps to the ends: for a = (0,0), b = (4,0), p = (5,3), t is
// 20/16, clamped to 1, giving (4,0).
Vector2 ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b)
{
    const Vector2 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    // Coinciding ends would otherwise divide by zero.
    if (len2 <= 0) return a;
    const float t = Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2);
    return a + ab * t;
}

// Even-odd rule: each edge crossed by a ray from p towards larger x flips the answer. Starting j
// at the last point includes the closing edge, and the first test rules out horizontal edges, so
// the division never has a zero divisor.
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

// Finds the outline point nearest the centre; the circle touches if that point is within r or the
// centre is inside a closed shape.
bool CircleVsPolyline(Vector2 c, float r, const std::vector<Vector2>& pts, bool closed, ContactPoint2D& contact)
{
    if (pts.empty()) return false;
    float best = INFINITY;
    Vector2 bestPoint = pts[0];
    const std::size_t n = pts.size();
    const std::size_t segments = closed ? n : n - 1;
    // A single open point has no segments, so its distance is set here.
    if (n == 1) best = (c - pts[0]).SqrMagnitude();
    for (std::size_t i = 0; i < segments; ++i) {
        Vector2 q = ClosestOnSegment(c, pts[i], pts[(i + 1) % n]);
        float d = (c - q).SqrMagnitude();
        if (d < best) {
            best = d;
            bestPoint = q;
        }
    }
    // A centre deep inside can be farther than r from every edge, so distance alone would miss it.
    const bool inside = closed && n >= 3 && InsidePolygon(c, pts);
    if (!inside && best > r * r) return false;
    contact.point = bestPoint;
    Vector2 n2 = (c - bestPoint).Normalized();
    // From inside, the vector from the outline to the centre points inwards; flipping it keeps the
    // normal pointing out of the shape.
    if (inside) n2 = -n2;
    contact.normal = n2;
    return true;
}

// Only a circle as a can touch; the contact's normal points from b towards a.
bool Touching(const Collider2D* a, const Collider2D* b, ContactPoint2D& forA)
{
    auto* ca = dynamic_cast<const CircleCollider2D*>(a);
    if (!ca) return false;
    const Vector2 c = ca->WorldCenter();
    const float r = ca->WorldRadius();
    if (auto* cb = dynamic_cast<const CircleCollider2D*>(b)) {
        const Vector2 d = cb->WorldCenter() - c;
        const float rr = r + cb->WorldRadius();
        // Squared distances avoid a root, and exact contact counts. Two fish 0.4 apart touch: 0.16
        // against 0.25.
        if (d.SqrMagnitude() > rr * rr) return false;
        // Coinciding centres have no direction, so (1,0) stands in.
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
    // Checked on every delivery, because a handler called earlier in the same pass may have
    // destroyed either side.
    if (!self->IsAlive() || !other->IsAlive()) return;
    Collision2D collision;
    collision.gameObject = other->GetGameObject();
    collision.collider = other;
    collision.otherCollider = self;
    collision.contacts.push_back(contact);
    std::vector<Component*> comps;
    // Pointers are gathered before any handler runs, so one that adds components does not disturb
    // the loop.
    for (auto& c : self->GetGameObject()->Components()) comps.push_back(c.get());
    for (Component* c : comps) {
        auto* handler = dynamic_cast<ICollisionEnter2D*>(c);
        if (!handler || !c->IsActiveAndEnabled()) continue;
        handler->OnCollisionEnter2D(collision);
    }
}

struct Pass {
    std::vector<Collider2D*> colliders;
    // Pairs found by the previous pass. A pair is reported only when absent here, so a lasting
    // contact is delivered once, and again only after a pass in which it was apart.
    std::vector<std::pair<const Collider2D*, const Collider2D*>> touching;

    void Step()
    {
        std::vector<Collider2D*> list = colliders;
        std::vector<std::pair<const Collider2D*, const Collider2D*>> now;
        struct Begin {
            Collider2D* a;
            Collider2D* b;
            ContactPoint2D forA;
        };
        std::vector<Begin> begins;
        // Visits each pair once: 400 fish in five areas make 425 colliders and 90,100 pairs.
        for (std::size_t i = 0; i < list.size(); ++i) {
            Collider2D* a = list[i];
            if (!a->IsActiveAndEnabled()) continue;
            for (std::size_t j = i + 1; j < list.size(); ++j) {
                Collider2D* b = list[j];
                if (!b->IsActiveAndEnabled() || (a->IsStatic() && b->IsStatic())) continue;
                if (a->GetGameObject() == b->GetGameObject()) continue;
                // Takes a non-static collider as the circle; Touching returns false if it is of
                // another shape.
                Collider2D* circle = a->IsStatic() ? b : a;
                Collider2D* other = circle == a ? b : a;
                ContactPoint2D forCircle;
                if (!Touching(circle, other, forCircle)) continue;
                // Ordering by address gives a pair one key whichever collider comes first in the
                // list. std::less is used because plain < on unrelated pointers has no guaranteed
                // order.
                const std::pair<const Collider2D*, const Collider2D*> key = std::less<const Collider2D*>()(a, b)
                    ? std::pair<const Collider2D*, const Collider2D*>(a, b)
                    : std::pair<const Collider2D*, const Collider2D*>(b, a);
                now.push_back(key);
                if (std::find(touching.begin(), touching.end(), key) == touching.end())
                    begins.push_back({circle, other, forCircle});
            }
        }
        // The new list is in place before any handler runs, and delivery waits until the search is
        // over, so handlers cannot change the pairs being searched.
        touching = std::move(now);
        for (auto& b : begins) {
            Deliver(b.a, b.b, b.forA);
            // The second collider gets the same point with the normal reversed.
            ContactPoint2D forB{b.forA.point, -b.forA.normal};
            Deliver(b.b, b.a, forB);
        }
    }
};

}  // namespace allpairs

using Seconds = std::chrono::duration<double>;

// Mean seconds of one pass over `steps` swims.
template <class StepFn>
double TimePasses(Pond& pond, int steps, StepFn&& step)
{
    // The clock starts after Swim, so moving the fish is not counted. steps must be above 0 for
    // the mean.
    double total = 0;
    for (int i = 0; i < steps; ++i) {
        pond.Swim();
        const auto t0 = std::chrono::steady_clock::now();
        step();
        total += Seconds(std::chrono::steady_clock::now() - t0).count();
    }
    return total / steps;
}

// The colliders are collected once, so ones added later are not seen, and the pass must not be
// used after its pond is gone.
allpairs::Pass AllPairsOf(Pond& pond)
{
    allpairs::Pass pass;
    pass.colliders = pond.world.FindObjectsOfType<Collider2D>();
    return pass;
}

void BM_CollisionGrid(benchmark::State& state)
{
    Pond pond(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    PhysicsSystem& physics = PhysicsSystem::For(pond.world);
    for (auto _ : state) state.SetIterationTime(TimePasses(pond, 1, [&] { physics.Step(); }));
    state.counters["contacts"] = static_cast<double>(physics.ContactCount());
    // The same scene through the old pass, for the ratio.
    Pond again(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    PhysicsSystem& physics2 = PhysicsSystem::For(again.world);
    allpairs::Pass old = AllPairsOf(again);
    // Pairs grow with the square of the fish, so big scenes get fewer passes.
    const int steps = state.range(0) >= 800 ? 5 : 20;
    const double grid = TimePasses(again, steps, [&] { physics2.Step(); });
    const double all = TimePasses(again, steps, [&] { old.Step(); });
    state.counters["x_all_pairs"] = all / grid;
}

void BM_CollisionAllPairs(benchmark::State& state)
{
    Pond pond(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    allpairs::Pass pass = AllPairsOf(pond);
    for (auto _ : state) state.SetIterationTime(TimePasses(pond, 1, [&] { pass.Step(); }));
    state.counters["contacts"] = static_cast<double>(pass.touching.size());
}

void FiveFarms(benchmark::internal::Benchmark* b)
{
    for (int n : {100, 200, 400, 800, 1600}) b->Args({n, 5});
}
void SameCrowding(benchmark::internal::Benchmark* b)
{
    // Gives 1, 2, 5, 10 and 20 areas. The lower limit is a guard for n under 80, where the
    // division gives 0.
    for (int n : {100, 200, 400, 800, 1600}) b->Args({n, std::max(1, n / 80)});
}

// Manual time makes the library report what SetIterationTime received, leaving out the swims.
BENCHMARK(BM_CollisionGrid)
    ->Apply(FiveFarms)
    ->Apply(SameCrowding)
    ->ArgNames({"fish", "areas"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollisionAllPairs)
    ->Apply(FiveFarms)
    ->Apply(SameCrowding)
    ->ArgNames({"fish", "areas"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
