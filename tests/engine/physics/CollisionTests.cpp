#include <gtest/gtest.h>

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

}  // namespace
