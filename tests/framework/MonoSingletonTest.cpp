/*
 * Checks how MonoSingleton finds or makes its single component in the current world, and how the
 * extension helpers reuse components and children or tie timers to an owner. Every test has its
 * own world and log capture, and destroyed objects are really removed only when the world
 * processes its destroys or steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/Extensions.h"
#include "framework/MonoSingleton.h"
#include "tests/support/LogCapture.h"

using namespace framework;
using namespace pondtest;

namespace {

// The type's name matters: it becomes the name of the object made on demand and appears in the
// warning about duplicates.
class Keeper : public MonoSingleton<Keeper> {};
class Marker : public engine::Component {};

}  // namespace

class MonoSingletonTest : public ::testing::Test {
protected:
    engine::World world;
    LogCapture log;
};

TEST_F(MonoSingletonTest, MakesOneObjectNamedAfterTheTypeWhenNoneExists)
{
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject()->Name(), "Keeper");
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(world.FindObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(MonoSingletonTest, FindsTheOneInTheSceneAndWarnsOnceWhenThereAreTwo)
{
    auto* a = world.CreateGameObject("a")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), a);
    // Removing the first Keeper forces a new search in the scene below.
    world.Destroy(a->GetGameObject());
    world.ProcessDestroys();

    auto* inactive = world.CreateGameObject("inactive");
    inactive->SetActive(false);
    // A Keeper on an inactive object must be neither chosen nor preferred to the active ones.
    inactive->AddComponent<Keeper>();
    auto* b = world.CreateGameObject("b")->AddComponent<Keeper>();
    auto* c = world.CreateGameObject("c")->AddComponent<Keeper>();
    Keeper* chosen = Keeper::Instance();
    EXPECT_TRUE(chosen == b || chosen == c);
    // The choice is remembered, so asking again neither switches to the other one nor repeats the
    // warning.
    EXPECT_EQ(Keeper::Instance(), chosen);
    EXPECT_EQ(log.Count("more than one typeof Keeper"), 1);
}

TEST_F(MonoSingletonTest, AfterItsObjectIsDestroyedAFreshOneIsMade)
{
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    world.Destroy(first->GetGameObject());
    world.ProcessDestroys();
    Keeper* second = Keeper::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsAlive());
    EXPECT_EQ(world.FindObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(MonoSingletonTest, NoNewManagerOnceTheWorldIsQuitting)
{
    world.PostQuit();
    world.Step(0.016f);
    EXPECT_EQ(Keeper::Instance(), nullptr);
}

TEST_F(MonoSingletonTest, GetOrAddComponentAndChildReuseWhatIsThere)
{
    auto* root = world.CreateGameObject("root");
    auto* marker = TransformExtensions::GetOrAddComponent<Marker>(root->GetTransform());
    EXPECT_EQ(TransformExtensions::GetOrAddComponent<Marker>(root->GetTransform()), marker);
    EXPECT_EQ(root->GetComponents<Marker>().size(), 1u);

    root->GetTransform()->SetPosition({5, 0, 0});
    engine::Transform* child = TransformExtensions::GetOrAddChild(root->GetTransform(), "kid");
    EXPECT_EQ(child->GetGameObject()->Name(), "kid");
    EXPECT_EQ(child->Parent(), root->GetTransform());
    // The root stands at x = 5, so a child that simply took a zero local offset would be at 5, not
    // 0.
    EXPECT_FLOAT_EQ(child->Position().x, 0.0f);  // made at the origin, world placement kept
    EXPECT_EQ(TransformExtensions::GetOrAddChild(root->GetTransform(), "kid"), child);
    EXPECT_EQ(SceneObjectExtensions::GetOrAddChild(root, "kid"), child->GetGameObject());
    EXPECT_EQ(root->ChildCount(), 1u);
}

TEST_F(MonoSingletonTest, ScheduledTimersEndWithTheirOwningComponent)
{
    auto* owner = world.CreateGameObject("owner")->AddComponent<Marker>();
    int owned = 0, free = 0;
    int plainObject = 0;
    ObjectExtensions::ScheduleOnce(owner, 0.1f, [&] { ++owned; });
    // The address of a plain int has no component lifetime to follow, so this timer must fire.
    ObjectExtensions::ScheduleOnce(&plainObject, 0.1f, [&] { ++free; });
    world.Destroy(owner->GetGameObject());
    // Ten steps of 0.05 make 0.5 seconds, well past the 0.1 at which both timers are due.
    for (int i = 0; i < 10; ++i) world.Step(0.05f);
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(free, 1);
}
