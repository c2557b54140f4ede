/*
 * Turns enabled colliders into contact-begin callbacks, once per fixed step of the world. A
 * collider joins the world's PhysicsSystem when enabled and leaves it when disabled; the system
 * creates itself on first use and hooks Step into the FixedStep phase. Step copies the live
 * colliders into plain Shape records, narrows them to candidate pairs, runs the exact tests and
 * compares the result with the touching set kept from the step before. Only then does it call
 * handlers, through checked handles, because a handler may change the collider list or the
 * touching set that Step has just used.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <typeinfo>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Projects p onto the line through a and b and clamps to the segment's ends. For p (3,4), a (0,0),
// b (2,0): t = 6/4, clamped to 1, so the result is b.
Vector2 ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b)
{
    const Vector2 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    // Two equal neighbouring points make a segment of no length; returning here avoids dividing by
    // zero.
    if (len2 <= 0) return a;
    const float t = Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2);
    return a + ab * t;
}

// Even-odd test: counts the edges crossed by a ray from p towards +x. In the square (0,0) to
// (2,2), p (1,1) crosses the right edge but not the left, so one crossing means inside.
bool InsidePolygon(Vector2 p, const std::vector<Vector2>& poly)
{
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        // One strict comparison on both ends makes a corner lying on the ray count for just one of
        // two edges passing through it. It also rules out level edges, so the division below never
        // has a zero divisor.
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
    // An open polyline of one point has no segments, so the loop below would leave best infinite;
    // the point itself is measured instead.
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
    // Distances are compared squared. A circle that just reaches the wall (best equal to r * r)
    // counts as touching.
    if (!inside && best > r * r) return false;
    contact.point = bestPoint;
    Vector2 n2 = (c - bestPoint).Normalized();
    // Inside a polygon, centre minus wall point aims further inwards. Flipping it makes the normal
    // lead out through the nearest edge, the same way it points for a circle outside that edge.
    if (inside) n2 = -n2;
    contact.normal = n2;
    return true;
}

// One collider's world shape for a step, gathered once.
struct Shape {
    Collider2D* collider = nullptr;
    std::size_t order = 0;  // index in the system's entries: the delivery order
    std::uint64_t id = 0;
    GameObject* object = nullptr;
    // Decides which fields below hold data: center and radius when false, points and closed when
    // true.
    bool isStatic = false;
    Vector2 center;  // circles
    float radius = 0;
    std::vector<Vector2> points;  // walls
    bool closed = false;
    // World bounding box; the grid and Overlap work on this alone.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// Boxes that merely share an edge overlap too, so the exact test still gets to see tangent shapes.
bool Overlap(const Shape& a, const Shape& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// Fills out from the collider's present transform. False keeps the collider out of this step: an
// unknown collider type, a wall without points, or bounds that are not finite, which the grid
// could not place in a cell.
bool MakeShape(Collider2D* c, Shape& out)
{
    if (auto* circle = dynamic_cast<CircleCollider2D*>(c)) {
        out.center = circle->WorldCenter();
        out.radius = circle->WorldRadius();
        out.minX = out.center.x - out.radius, out.maxX = out.center.x + out.radius;
        out.minY = out.center.y - out.radius, out.maxY = out.center.y + out.radius;
    } else {
        if (auto* box = dynamic_cast<BoxCollider2D*>(c)) {
            out.points = box->WorldCorners();
            out.closed = true;
        } else if (auto* edge = dynamic_cast<EdgeCollider2D*>(c)) {
            out.points = edge->WorldPoints();
            out.closed = edge->closed;
        } else {
            return false;
        }
        if (out.points.empty()) return false;
        // Set by the branch taken here, not read from IsStatic(), so it always agrees with the
        // fields that were filled.
        out.isStatic = true;
        out.minX = out.maxX = out.points[0].x;
        out.minY = out.maxY = out.points[0].y;
        for (Vector2 p : out.points) {
            out.minX = std::min(out.minX, p.x), out.maxX = std::max(out.maxX, p.x);
            out.minY = std::min(out.minY, p.y), out.maxY = std::max(out.maxY, p.y);
        }
    }
    out.collider = c;
    out.object = c->GetGameObject();
    return std::isfinite(out.minX) && std::isfinite(out.maxX) && std::isfinite(out.minY) && std::isfinite(out.maxY);
}

// `circle` is a circle; `other` a circle or a wall. The contact is for the circle's side.
bool Touching(const Shape& circle, const Shape& other, ContactPoint2D& forCircle)
{
    const Vector2 c = circle.center;
    const float r = circle.radius;
    if (!other.isStatic) {
        const Vector2 d = other.center - c;
        const float rr = r + other.radius;
        if (d.SqrMagnitude() > rr * rr) return false;
        // Two circles with the same centre have no direction between them, so +x is picked to keep
        // the normal at unit length.
        const Vector2 n = d.SqrMagnitude() > 0 ? d.Normalized() : Vector2{1, 0};
        // The point lies on this circle's rim, not midway in the overlap. Radii 1 and 0.5 with
        // centres (0,0) and (1.2,0): 1.2 is within 1.5, the point is (1,0) and the normal (-1,0).
        forCircle.point = c + n * r;
        forCircle.normal = -n;
        return true;
    }
    return CircleVsPolyline(c, r, other.points, other.closed, forCircle);
}

// Tells the components on self's object about other; contact must already be seen from self's
// side.
void Deliver(Collider2D* self, Collider2D* other, const ContactPoint2D& contact)
{
    if (!self->IsAlive() || !other->IsAlive()) return;
    Collision2D collision;
    collision.gameObject = other->GetGameObject();
    collision.collider = other;
    collision.otherCollider = self;
    collision.contacts.push_back(contact);
    // The list is copied first, since a handler may add components to the object while the loop
    // runs.
    std::vector<Component*> comps;
    for (auto& c : self->GetGameObject()->Components()) comps.push_back(c.get());
    for (Component* c : comps) {
        auto* handler = dynamic_cast<ICollisionEnter2D*>(c);
        // Checked at each component's turn, so one disabled by an earlier handler is passed over.
        if (!handler || !c->IsActiveAndEnabled()) continue;
        // Caught per handler: an exception leaving here would cost the other handlers and the
        // remaining pairs of this step their call.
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
    // Static because a reference is returned, which has to outlive the call.
    static const std::string none;
    return gameObject ? gameObject->Tag() : none;
}

// For creates the system if this is the first collider enabled in the world.
void Collider2D::OnEnable() { PhysicsSystem::For(*GetWorld()).Add(this); }

void Collider2D::OnDisable()
{
    // Find, unlike For, does not create a system just to remove something from it.
    if (auto* s = PhysicsSystem::Find(GetWorld())) s->Remove(this);
}

// Harmless after an OnDisable that already ran: Remove returns when the id has no slot.
void Collider2D::OnDestroy() { OnDisable(); }

Vector2 CircleCollider2D::WorldCenter() const
{
    Vector3 p = GetTransform()->TransformPoint({offset.x, offset.y, 0});
    return {p.x, p.y};
}

// Uneven scale does not make an ellipse: radius 0.5 under scale (-2, 1) gives a circle of radius
// 1.
float CircleCollider2D::WorldRadius() const
{
    Vector3 s = GetTransform()->LossyScale();
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

std::vector<Vector2> BoxCollider2D::WorldCorners() const
{
    const float hx = size.x / 2, hy = size.y / 2;
    std::vector<Vector2> out;
    // The corners go round the rectangle, so neighbours in the list are its edges. Another order
    // would make the closed outline cross itself.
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

std::size_t PhysicsSystem::PairHash::operator()(const PairKey& k) const noexcept
{
    // Mixing low first keeps simple pairs apart: a plain xor would give (1,2) and (4,7) the same
    // value, 3.
    return std::hash<std::uint64_t>()(k.low * 0x9E3779B97F4A7C15ull ^ k.high);
}

PhysicsSystem* PhysicsSystem::Find(const World* w)
{
    return w ? static_cast<PhysicsSystem*>(w->FindExtension(typeid(PhysicsSystem))) : nullptr;
}

// Looks before adding, because AddExtension replaces a stored system, and with it the colliders
// and contacts it holds.
PhysicsSystem& PhysicsSystem::For(World& w)
{
    if (auto* s = Find(&w)) return *s;
    return static_cast<PhysicsSystem&>(
        w.AddExtension(typeid(PhysicsSystem), std::unique_ptr<WorldExtension>(new PhysicsSystem(w))));
}

PhysicsSystem::PhysicsSystem(World& w) : world(w)
{
    // The step length is ignored: shapes are compared where they stand, with no motion between
    // steps. The listener captures this, so the destructor has to remove it.
    listenerId = w.AddPhaseListener(FramePhase::FixedStep, [this](float) { Step(); });
}

// World declares its extensions after its listener list, so the list still exists when the world's
// members are destroyed.
PhysicsSystem::~PhysicsSystem() { world.RemovePhaseListener(listenerId); }

// A rate of 50 sets a step of 0.02 s, for everything that runs in the world's fixed steps. Zero or
// less changes nothing.
void PhysicsSystem::SetFixedRate(World& w, float stepsPerSecond)
{
    if (stepsPerSecond > 0) w.SetFixedDeltaTime(1.0f / stepsPerSecond);
}

// Keeps slots[id] equal to the entry's index. A second Add keeps the first place, while a collider
// removed and added again goes to the end of the delivery order.
void PhysicsSystem::Add(Collider2D* c)
{
    if (!c) return;
    const std::uint64_t id = c->InstanceId();
    if (slots.count(id)) return;
    slots.emplace(id, entries.size());
    entries.push_back({Ref<Collider2D>(c), id});
}

void PhysicsSystem::Remove(Collider2D* c)
{
    if (!c) return;
    const std::uint64_t id = c->InstanceId();
    auto it = slots.find(id);
    if (it == slots.end()) return;
    // The entry is emptied, not erased, so the indices in slots stay right for the others until
    // Compact.
    entries[it->second].collider.Reset();
    slots.erase(it);
    holes = true;
    // Forgetting the contacts lets a collider that is enabled again while still overlapping report
    // a new beginning.
    for (auto t = touching.begin(); t != touching.end();)
        t = (t->low == id || t->high == id) ? touching.erase(t) : std::next(t);
}

void PhysicsSystem::Compact()
{
    // Handles that lost their collider (freed without its hooks) leave too.
    for (auto& e : entries)
        if (e.collider.Unchecked() && !e.collider) {
            // Entries emptied by Remove do not get here. Their collider may have been added again
            // under the same id, and erasing by id would drop the newer entry's slot.
            slots.erase(e.id);
            e.collider.Reset();
            holes = true;
        }
    if (!holes) return;
    std::size_t kept = 0;
    // Closes the gaps while keeping the order. With A, B, C and A removed, B moves to 0 and C to
    // 1, and slots follows.
    for (auto& e : entries) {
        if (!e.collider) continue;
        slots[e.id] = kept;
        entries[kept++] = std::move(e);
    }
    entries.resize(kept);
    holes = false;
}

namespace {

// Candidate pairs (indices into `shapes`, lower first, not both walls), each once: a uniform grid whose cell is
// twice the median circle's diameter; a pair is taken in the cell holding the lower-left corner of the overlap of
// its boxes. Circles spanning too many cells are tested against everything instead. Walls are few and large
// (a pond's edge spans hundreds of cells) and never meet each other: they stay out of the sorted cells and each
// looks up the circles in the cells it spans, column by column.
void CandidatePairs(const std::vector<Shape>& shapes, std::vector<std::pair<std::uint32_t, std::uint32_t>>& out)
{
    constexpr double kMaxCellsPerShape = 256;
    std::vector<float> radii;
    for (const Shape& s : shapes)
        if (!s.isStatic && s.radius > 0) radii.push_back(s.radius);
    // Circles of radius zero are not in radii but still take part, so two or more shapes go on
    // with a cell size of 1.
    if (radii.empty() && shapes.size() < 2) return;
    float cell = 1;
    if (!radii.empty()) {
        std::nth_element(radii.begin(), radii.begin() + static_cast<std::ptrdiff_t>(radii.size() / 2), radii.end());
        // Radii 0.5, 0.5 and 3 have median 0.5, so a cell is 2 wide and a typical circle covers at
        // most two cells each way. The lower bound keeps the division in cellOf sound for tiny
        // circles.
        cell = std::max(radii[radii.size() / 2] * 4, 1e-3f);
    }
    auto cellOf = [cell](float v) {
        // floor, not truncation, or the cells on both sides of zero would merge. The clamp keeps
        // the value within what the integer type can hold.
        return static_cast<std::int64_t>(std::floor(std::clamp(static_cast<double>(v) / cell, -1e12, 1e12)));
    };
    auto keyOf = [](std::int64_t x, std::int64_t y) {
        // Column in the upper 32 bits, row in the lower. Cells 2^32 apart can share a key; that
        // costs only an Overlap test, which rejects the pair.
        return (static_cast<std::uint64_t>(x) << 32) ^ (static_cast<std::uint64_t>(y) & 0xFFFFFFFFull);
    };
    std::vector<std::pair<std::uint64_t, std::uint32_t>> cells;  // (cell key, shape)
    std::vector<std::uint32_t> wide;
    std::vector<std::uint32_t> walls;
    cells.reserve(shapes.size() * 2);
    for (std::uint32_t i = 0; i < shapes.size(); ++i) {
        const Shape& s = shapes[i];
        if (s.isStatic) {
            walls.push_back(i);
            continue;
        }
        const std::int64_t x0 = cellOf(s.minX), x1 = cellOf(s.maxX), y0 = cellOf(s.minY), y1 = cellOf(s.maxY);
        // Multiplied as doubles, since spans of up to about 2e12 cells each way would overflow
        // 64-bit integers.
        if (static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) > kMaxCellsPerShape) {
            wide.push_back(i);
            continue;
        }
        for (std::int64_t y = y0; y <= y1; ++y)
            for (std::int64_t x = x0; x <= x1; ++x) cells.emplace_back(keyOf(x, y), i);
    }
    // Puts the entries of one cell side by side and allows the binary search by column further
    // down.
    std::sort(cells.begin(), cells.end());
    auto consider = [&](std::uint32_t a, std::uint32_t b) {
        if (shapes[a].isStatic && shapes[b].isStatic) return;
        if (!Overlap(shapes[a], shapes[b])) return;
        out.emplace_back(std::min(a, b), std::max(a, b));
    };
    for (std::size_t begin = 0; begin < cells.size();) {
        std::size_t end = begin + 1;
        while (end < cells.size() && cells[end].first == cells[begin].first) ++end;
        for (std::size_t i = begin; i < end; ++i)
            for (std::size_t j = i + 1; j < end; ++j) {
                const Shape &a = shapes[cells[i].second], &b = shapes[cells[j].second];
                if (a.isStatic && b.isStatic) continue;
                if (!Overlap(a, b)) continue;
                // With cells of 2, boxes spanning x 1.5 to 2.5 and 1.8 to 2.8 in row 0 meet in
                // columns 0 and 1. Their overlap starts at x = 1.8, in column 0, so column 1 skips
                // the pair.
                const std::uint64_t home = keyOf(cellOf(std::max(a.minX, b.minX)), cellOf(std::max(a.minY, b.minY)));
                if (home != cells[begin].first) continue;
                consider(cells[i].second, cells[j].second);
            }
        begin = end;
    }
    std::vector<bool> isWide(shapes.size(), false);
    for (std::uint32_t w : wide) isWide[w] = true;
    for (std::size_t k = 0; k < wide.size(); ++k) {
        // Walls are included here, because the cell lookup below cannot find wide circles: they
        // were never put in cells.
        for (std::uint32_t i = 0; i < shapes.size(); ++i)
            if (!isWide[i]) consider(wide[k], i);
        for (std::size_t m = k + 1; m < wide.size(); ++m) consider(wide[k], wide[m]);
    }
    // Within a column, rows 0 and up come first in key order, then the negative ones.
    auto column = [&](std::uint32_t w, std::int64_t x, std::int64_t y0, std::int64_t y1) {
        const Shape& s = shapes[w];
        const std::uint64_t last = keyOf(x, y1);
        auto it =
            std::lower_bound(cells.begin(), cells.end(), std::pair<std::uint64_t, std::uint32_t>{keyOf(x, y0), 0});
        // Walls are not in cells, so each hit is a circle. It may appear under several rows, and
        // the home-cell check again takes it once.
        for (; it != cells.end() && it->first <= last; ++it) {
            const Shape& c = shapes[it->second];
            if (!Overlap(s, c)) continue;
            if (keyOf(cellOf(std::max(s.minX, c.minX)), cellOf(std::max(s.minY, c.minY))) != it->first) continue;
            consider(w, it->second);
        }
    };
    constexpr std::int64_t kRowMin = INT32_MIN, kRowMax = INT32_MAX;
    for (std::uint32_t w : walls) {
        const Shape& s = shapes[w];
        const std::int64_t x0 = cellOf(s.minX), x1 = cellOf(s.maxX), y0 = cellOf(s.minY), y1 = cellOf(s.maxY);
        // Columns or rows outside 32 bits would be cut off in the key and break the range lookup.
        const bool far = x0 < kRowMin || x1 > kRowMax || y0 < kRowMin || y1 > kRowMax;
        if (far || static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) > kMaxCellsPerShape) {
            for (std::uint32_t i = 0; i < shapes.size(); ++i)
                if (!shapes[i].isStatic) consider(w, i);
            continue;
        }
        for (std::int64_t x = x0; x <= x1; ++x) {
            if (y0 >= 0 || y1 < 0) {
                column(w, x, y0, y1);
            } else {
                // For rows -2 to 1 the lower key halves are FFFFFFFE, FFFFFFFF, 0, 1. A single
                // range would start after its own end and find nothing, hence two lookups.
                column(w, x, 0, y1);
                column(w, x, y0, -1);
            }
        }
    }
}

}  // namespace

void PhysicsSystem::Step()
{
    Compact();
    // The step's shapes: handlers may add, remove or destroy colliders while it delivers.
    std::vector<Shape> shapes;
    shapes.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Collider2D* c = entries[i].collider.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        Shape s;
        if (!MakeShape(c, s)) continue;
        s.order = i;
        s.id = entries[i].id;
        shapes.push_back(std::move(s));
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    CandidatePairs(shapes, pairs);
    // Beginnings in the order the colliders were added (shapes are in that order).
    std::sort(pairs.begin(), pairs.end());
    // A wide circle and a wall spanning too many cells are paired by both fallback loops. Left in,
    // the duplicate would deliver a new contact twice.
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());

    struct Begin {
        Ref<Collider2D> circle;
        Ref<Collider2D> other;
        ContactPoint2D forCircle;
    };
    std::vector<Begin> begins;
    std::unordered_set<PairKey, PairHash> now;
    now.reserve(touching.size() + 16);
    for (auto [ia, ib] : pairs) {
        const Shape &a = shapes[ia], &b = shapes[ib];
        // Colliders on the same object do not collide with each other.
        if (a.object == b.object) continue;
        // Wall pairs were dropped earlier, so if a is a wall, b is a circle.
        const Shape& circle = a.isStatic ? b : a;
        const Shape& other = &circle == &a ? b : a;
        ContactPoint2D forCircle;
        if (!Touching(circle, other, forCircle)) continue;
        // Keyed by instance id, because shape indices shift from step to step as colliders come
        // and go.
        const PairKey key{std::min(a.id, b.id), std::max(a.id, b.id)};
        now.insert(key);
        // A pair touching in steps 1 to 3, apart in 4 and touching in 5 is delivered in steps 1
        // and 5.
        if (!touching.count(key))
            begins.push_back({Ref<Collider2D>(circle.collider), Ref<Collider2D>(other.collider), forCircle});
    }
    // Must come before delivery: a handler that disables a collider makes Remove erase its
    // contacts from this set, and a later assignment would bring them back.
    touching = std::move(now);
    for (auto& b : begins) {
        // Each side hears of it, with the normal pointing towards itself.
        Collider2D* circle = b.circle.Get();
        Collider2D* other = b.other.Get();
        if (!circle || !other) continue;
        Deliver(circle, other, b.forCircle);
        // Fetched again, since the first side's handlers may have got rid of either collider.
        circle = b.circle.Get();
        other = b.other.Get();
        if (!circle || !other) continue;
        const ContactPoint2D forOther{b.forCircle.point, -b.forCircle.normal};
        Deliver(other, circle, forOther);
    }
}

// Collider2D is abstract and gets no entry of its own, so each concrete type lists the inherited
// offset itself.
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
