#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

using namespace engine;

namespace {

// Records every contact begin it hears of, with the fixed step it came in.
struct Recorder : Component, ICollisionEnter2D {
    struct Hit {
        std::string tag;
        Vector2 point;
        Vector2 normal;
        int step;
    };
    std::vector<Hit> hits;
    int steps = 0;
    void FixedUpdate() override { ++steps; }
    void OnCollisionEnter2D(const Collision2D& c) override
    {
        hits.push_back({c.Tag(), c.GetContact(0).point, c.GetContact(0).normal, steps});
    }
};

struct CollisionFixture : ::testing::Test {
    World world;
    GameObject* fish = world.CreateGameObject("fish");
    CircleCollider2D* body = fish->AddComponent<CircleCollider2D>();
    Recorder* rec = fish->AddComponent<Recorder>();
    GameObject* wall = world.CreateGameObject("wall");
    void SetUp() override
    {
        body->radius = 0.5f;
        wall->SetTag("Wall");
        auto* edge = wall->AddComponent<EdgeCollider2D>();
        edge->points = {{2, -5}, {2, 5}};  // a vertical wall at x = 2
    }
    // Frames of 1/50 s: exactly one fixed step each.
    void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
};

TEST_F(CollisionFixture, AContactIsReportedOnceAtItsBeginningWithThePointNearestTheFish)
{
    Step();
    EXPECT_TRUE(rec->hits.empty());
    fish->GetTransform()->SetPosition({1.6f, 1, 0});
    Step(5);  // stays in contact: reported once
    ASSERT_EQ(rec->hits.size(), 1u);
    EXPECT_EQ(rec->hits[0].tag, "Wall");
    EXPECT_NEAR(rec->hits[0].point.x, 2, 1e-5);
    EXPECT_NEAR(rec->hits[0].point.y, 1, 1e-5);
    EXPECT_NEAR(rec->hits[0].normal.x, -1, 1e-5);  // from the wall towards the fish
    // Separated, then touching again: a new beginning.
    fish->GetTransform()->SetPosition({0, 1, 0});
    Step(2);
    fish->GetTransform()->SetPosition({2.3f, -2, 0});
    Step(3);
    ASSERT_EQ(rec->hits.size(), 2u);
    EXPECT_NEAR(rec->hits[1].point.y, -2, 1e-5);
}

TEST_F(CollisionFixture, RunsInTheFixedStepAtASettableRate)
{
    fish->GetTransform()->SetPosition({1.7f, 0, 0});
    world.Step(0.01f);  // no fixed step yet
    EXPECT_TRUE(rec->hits.empty());
    world.Step(0.01f);
    ASSERT_EQ(rec->hits.size(), 1u);
    EXPECT_EQ(rec->hits[0].step, 1);

    PhysicsSystem::SetFixedRate(world, 10);
    EXPECT_FLOAT_EQ(world.GetTimeState().fixedDeltaTime, 0.1f);
    const int before = rec->steps;
    world.Step(0.25f);
    EXPECT_EQ(rec->steps - before, 2);
}

TEST_F(CollisionFixture, CirclesBoxesScaleAndInactiveColliders)
{
    // Another fish: both hear of it, each with the normal towards itself.
    GameObject* other = world.CreateGameObject("other");
    other->SetTag("Fish");
    other->AddComponent<CircleCollider2D>()->radius = 0.5f;
    auto* otherRec = other->AddComponent<Recorder>();
    other->GetTransform()->SetPosition({0.8f, 0, 0});
    Step();
    ASSERT_EQ(rec->hits.size(), 1u);
    ASSERT_EQ(otherRec->hits.size(), 1u);
    EXPECT_EQ(rec->hits[0].tag, "Fish");
    EXPECT_EQ(otherRec->hits[0].tag, "Untagged");
    EXPECT_NEAR(rec->hits[0].point.x, 0.5f, 1e-5);
    EXPECT_NEAR(rec->hits[0].normal.x, -1, 1e-5);
    EXPECT_NEAR(otherRec->hits[0].normal.x, 1, 1e-5);

    // A turned box wall; the fish scaled up reaches it.
    other->SetActive(false);
    GameObject* box = world.CreateGameObject("box");
    box->SetTag("Wall");
    box->AddComponent<BoxCollider2D>()->size = {2, 2};
    box->GetTransform()->SetPosition({-3, 0, 0});
    box->GetTransform()->SetLocalEulerAngles({0, 0, 45});
    Step();
    EXPECT_EQ(rec->hits.size(), 1u);
    fish->GetTransform()->SetLocalScale({2, 2, 1});  // radius 1 reaches the corner at x = -3 + 1.414
    fish->GetTransform()->SetPosition({-0.65f, 0, 0});
    Step();
    ASSERT_EQ(rec->hits.size(), 2u);
    EXPECT_NEAR(rec->hits[1].point.x, -3 + 1.41421f, 1e-3);

    // A disabled collider takes no part and forgets its contacts.
    body->SetEnabled(false);
    Step(2);
    body->SetEnabled(true);
    Step();
    EXPECT_EQ(rec->hits.size(), 3u);
}

TEST_F(CollisionFixture, AThrowingHandlerIsLoggedAndADestroyedColliderLeaves)
{
    struct Thrower : Component, ICollisionEnter2D {
        void OnCollisionEnter2D(const Collision2D&) override { throw std::runtime_error("bad fish"); }
    };
    fish->AddComponent<Thrower>();
    Log::SetQuiet(true);
    int exceptions = 0;
    int id = Log::AddListener(
        [&](LogType t, const std::string&, const std::string&) { exceptions += t == LogType::Exception; });
    fish->GetTransform()->SetPosition({1.8f, 0, 0});
    Step();
    Log::RemoveListener(id);
    Log::SetQuiet(false);
    EXPECT_EQ(exceptions, 1);
    EXPECT_EQ(rec->hits.size(), 1u);  // the other handler still heard it
    Destroy(fish);
    Step(2);
    EXPECT_EQ(PhysicsSystem::For(world).ColliderCount(), 1u);
    EXPECT_EQ(PhysicsSystem::For(world).ContactCount(), 0u);
}

TEST(ColliderTemplateTest, CollidersComeFromContent)
{
    RegisterPhysicsComponents();
    World world;
    auto tmpl = ObjectTemplate::ParseText(R"({"name": "walls", "tag": "Wall", "components": [
        {"type": "EdgeCollider2D", "points": [[0, 0], [1, 0], [1, 1]], "closed": true},
        {"type": "CircleCollider2D", "radius": 2.5, "offset": [1, 0]}]})",
                                          "prefab:walls");
    GameObject* g = world.Instantiate(*tmpl);
    ASSERT_TRUE(g->GetComponent<EdgeCollider2D>());
    EXPECT_EQ(g->GetComponent<EdgeCollider2D>()->points.size(), 3u);
    EXPECT_FLOAT_EQ(g->GetComponent<CircleCollider2D>()->radius, 2.5f);
}

// Two fish touching: one is destroyed while in contact, another freed without its hooks (a half-built tree).
TEST_F(CollisionFixture, ADestroyedColliderMidContactLeavesAndANewOneMeetsAfresh)
{
    GameObject* other = world.CreateGameObject("other");
    other->SetTag("Fish");
    other->AddComponent<CircleCollider2D>()->radius = 0.5f;
    other->GetTransform()->SetPosition({0.5f, 0, 0});
    Step();
    ASSERT_EQ(rec->hits.size(), 1u);
    EXPECT_EQ(PhysicsSystem::For(world).ContactCount(), 1u);
    Destroy(other);
    Step(3);
    EXPECT_EQ(PhysicsSystem::For(world).ContactCount(), 0u);
    EXPECT_EQ(rec->hits.size(), 1u);

    // A fish made in its place touches anew.
    GameObject* again = world.CreateGameObject("again");
    again->SetTag("Fish");
    again->AddComponent<CircleCollider2D>()->radius = 0.5f;
    again->GetTransform()->SetPosition({0.5f, 0, 0});
    Step();
    ASSERT_EQ(rec->hits.size(), 2u);

    // Freed without any hook: the handle notices, nothing dangles.
    world.DiscardUnstarted(again);
    Step(2);
    EXPECT_EQ(PhysicsSystem::For(world).ColliderCount(), 2u);  // the fish and the wall
    EXPECT_EQ(PhysicsSystem::For(world).ContactCount(), 0u);
    EXPECT_EQ(rec->hits.size(), 2u);
}

// Each world has its own collision pass: what happens in one is not heard in the other.
TEST(PhysicsWorlds, EachWorldKeepsItsOwnColliders)
{
    World first(WorldOptions{false});
    World second(WorldOptions{false});
    for (World* w : {&first, &second}) {
        GameObject* a = w->CreateGameObject("a");
        a->AddComponent<CircleCollider2D>();
        a->AddComponent<Recorder>();
    }
    GameObject* b = second.CreateGameObject("b");
    b->AddComponent<CircleCollider2D>();
    first.Step(0.02f);
    second.Step(0.02f);
    EXPECT_EQ(PhysicsSystem::For(first).ColliderCount(), 1u);
    EXPECT_EQ(PhysicsSystem::For(second).ColliderCount(), 2u);
    EXPECT_EQ(first.FindObjectOfType<Recorder>()->hits.size(), 0u);
    EXPECT_EQ(second.FindObjectOfType<Recorder>()->hits.size(), 1u);
}

// The contacts found over the grid are the ones every pair would give, step after step, with fish of mixed sizes
// spread over several areas, crossing cell borders, a large circle over many cells, and long walls.
TEST(PhysicsScale, ManyCollidersGiveTheSameBeginningsAsTestingEveryPair)
{
    struct Counter : Component, ICollisionEnter2D {
        std::vector<std::uint64_t> others;
        void OnCollisionEnter2D(const Collision2D& c) override { others.push_back(c.collider->InstanceId()); }
    };
    World world;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<CircleCollider2D*> fish;
    std::vector<Vector2> velocity;
    for (int area = 0; area < 4; ++area)
        for (int i = 0; i < 80; ++i) {
            GameObject* g = world.CreateGameObject("fish");
            auto* c = g->AddComponent<CircleCollider2D>();
            c->radius = 0.1f + 0.3f * next();
            g->AddComponent<Counter>();
            g->GetTransform()->SetPosition({area * 12.0f + 8 * next(), 8 * next(), 0});
            fish.push_back(c);
            velocity.push_back({next() - 0.5f, next() - 0.5f});
        }
    GameObject* big = world.CreateGameObject("spawn");
    big->AddComponent<CircleCollider2D>()->radius = 3;
    big->AddComponent<Counter>();
    big->GetTransform()->SetPosition({16, 4, 0});
    GameObject* floor = world.CreateGameObject("floor");
    floor->AddComponent<EdgeCollider2D>()->points = {{-20, 0}, {80, 0}};
    GameObject* box = world.CreateGameObject("box");
    box->AddComponent<BoxCollider2D>()->size = {1, 40};
    box->GetTransform()->SetPosition({24, 4, 0});

    // Every pair, by the same rule as the pass: circles against circles and walls.
    auto touching = [](const CircleCollider2D* a, const Collider2D* b) {
        if (auto* c = dynamic_cast<const CircleCollider2D*>(b)) {
            const float r = a->WorldRadius() + c->WorldRadius();
            return (a->WorldCenter() - c->WorldCenter()).SqrMagnitude() <= r * r;
        }
        const Vector2 p = a->WorldCenter();
        if (dynamic_cast<const EdgeCollider2D*>(b)) return std::fabs(p.y) <= a->WorldRadius();
        return std::fabs(p.x - 24) <= 0.5f + a->WorldRadius() && std::fabs(p.y - 4) <= 20 + a->WorldRadius();
    };
    std::vector<Collider2D*> all(fish.begin(), fish.end());
    all.push_back(big->GetComponent<CircleCollider2D>());
    std::vector<Collider2D*> walls = {floor->GetComponent<EdgeCollider2D>(), box->GetComponent<BoxCollider2D>()};
    std::set<std::pair<std::uint64_t, std::uint64_t>> previous;
    std::size_t circleBegins = 0, wallBegins = 0;
    for (int step = 0; step < 40; ++step) {
        for (std::size_t i = 0; i < fish.size(); ++i) {
            Transform* t = fish[i]->GetTransform();
            t->SetPosition(t->Position() + Vector3{velocity[i].x * 0.3f, velocity[i].y * 0.3f, 0});
        }
        std::set<std::pair<std::uint64_t, std::uint64_t>> now;
        for (std::size_t i = 0; i < all.size(); ++i) {
            auto* a = static_cast<CircleCollider2D*>(all[i]);
            for (std::size_t j = i + 1; j < all.size(); ++j)
                if (touching(a, all[j]) && now.insert({a->InstanceId(), all[j]->InstanceId()}).second)
                    circleBegins += previous.count({a->InstanceId(), all[j]->InstanceId()}) ? 0 : 1;
            for (Collider2D* w : walls)
                if (touching(a, w) && now.insert({a->InstanceId(), w->InstanceId()}).second)
                    wallBegins += previous.count({a->InstanceId(), w->InstanceId()}) ? 0 : 1;
        }
        previous = now;
        world.Step(0.02f);
        ASSERT_EQ(PhysicsSystem::For(world).ContactCount(), now.size()) << "step " << step;
    }
    // Circle pairs are heard on both sides; walls have no listener, so their contacts are heard once.
    std::size_t heard = 0;
    for (Counter* c : world.FindObjectsOfType<Counter>()) heard += c->others.size();
    EXPECT_GT(circleBegins, 100u);
    EXPECT_GT(wallBegins, 5u);
    EXPECT_EQ(heard, 2 * circleBegins + wallBegins);
}

}  // namespace
