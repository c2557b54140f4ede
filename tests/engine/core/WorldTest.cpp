/*
 * Checks the World's frame loop, deferred destruction, object hierarchy and transform arithmetic.
 * Most tests attach Recorder components, whose hooks append lines such as "a.Update" to a Trace,
 * then call Step and compare the trace with the expected order. Timers, phase listeners, posted
 * calls and the renderer write to the same list, which places them among the hooks. The
 * posted-call queue and the execution orders outlive a single World, so the fixture clears the
 * first and the tests set the second back to 0 themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Recorder.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

using pondtest::LogCapture;

using namespace engine;
using Trace = std::vector<std::string>;

namespace {

// Empties the queue of posted calls on both sides of a test, so that a call left over from one
// test cannot run in another's first frame.
struct WorldFixture : ::testing::Test {
    void SetUp() override { MainThread::Clear(); }
    void TearDown() override { MainThread::Clear(); }
};

// A type of its own, because execution order is set per type: changing it here leaves plain
// Recorders alone.
class GameManagerLike : public Recorder {
public:
    using Recorder::Recorder;
};

// Lets the lookup tests tell a search for the base type from a search for the derived one.
class Derived : public Recorder {
public:
    using Recorder::Recorder;
};

// Per-frame hooks of only one kind each, to mix with components that have none.
class UpdateOnly : public engine::Component {
public:
    UpdateOnly(Trace* t, std::string l) : trace(t), label(std::move(l)) {}
    // Borrowed, not owned: the list must live as long as the component can still be updated.
    Trace* trace;
    std::string label;

protected:
    void Update() override { trace->push_back(label + ".Update"); }
};

class LateOnly : public engine::Component {
public:
    LateOnly(Trace* t, std::string l) : trace(t), label(std::move(l)) {}
    Trace* trace;
    std::string label;

protected:
    void LateUpdate() override { trace->push_back(label + ".LateUpdate"); }
};

// Overrides nothing, so it should appear in no pass and leave the order of its neighbours as it
// was.
class Quiet : public engine::Component {};

}  // namespace

using FrameLoop = WorldFixture;

TEST_F(FrameLoop, PhasesRunInTheDocumentedOrder)
{
    // Declared before the world and therefore destroyed after it. Tearing a world down runs
    // destroy hooks, and those still write here.
    Trace trace;
    World world;
    auto* r = AddRecorder(world.CreateGameObject("a"), trace, "a");
    // Equal to the frame time used below, which gives one fixed step per frame.
    world.SetFixedDeltaTime(0.1f);
    world.AddPhaseListener(FramePhase::Input, [&](float) { trace.push_back("input-listener"); });
    // Adding 0.5 before the cast rounds to the nearest whole number, so 0.1 prints as 10 even if
    // the float product falls just below it.
    world.AddPhaseListener(FramePhase::FixedStep,
                           [&](float dt) { trace.push_back("physics " + std::to_string(int(dt * 100 + 0.5f))); });
    world.AddPhaseListener(FramePhase::Animation, [&](float) { trace.push_back("tweens"); });
    world.AddPhaseListener(FramePhase::LateUpdate, [&](float) { trace.push_back("late-listener"); });
    world.SetRenderer([&](World&) { trace.push_back("render"); });
    // A timer without an owner and with no delay fires in the coming frame, after the updates.
    world.Timers().Schedule(nullptr, 0, [&] { trace.push_back("timer"); });
    r->onUpdate = [&](Recorder&) {
        // Made during the update: started in phase 6 (before late update and render), updated next frame.
        if (Time::FrameCount() == 1) AddRecorder(world.CreateGameObject("b"), trace, "b");
    };
    // The object destroys itself in its late update of frame 1; its disable and destroy hooks then
    // come after the late listeners but before rendering.
    r->onLateUpdate = [&](Recorder& self) {
        if (Time::FrameCount() == 1) world.Destroy(self.GetGameObject());
    };
    MainThread::Post([&] { trace.push_back("posted"); });
    // Separates what ran inside the creating calls from what Step ran.
    trace.push_back("---");
    world.Step(0.1f);
    Trace expected = {"a.Awake",      "a.OnEnable",    "---",         "posted",      "input-listener",
                      "a.Start",      "a.FixedUpdate", "physics 10",  "a.Update",    "b.Awake",
                      "b.OnEnable",   "timer",         "tweens",      "b.Start",     "a.LateUpdate",
                      "b.LateUpdate", "late-listener", "a.OnDisable", "a.OnDestroy", "render"};
    EXPECT_EQ(trace, expected);
    // In the second frame "a" is gone, and the posted call and the timer have had their single
    // run. What remains is "b", with its first fixed step and first update.
    trace.clear();
    world.Step(0.1f);
    EXPECT_EQ(trace,
              (Trace{"input-listener", "b.FixedUpdate", "physics 10", "b.Update", "tweens", "b.LateUpdate",
                     "late-listener", "render"}));
}

TEST_F(FrameLoop, StartRunsOnceBeforeFirstUpdateAndNeverInsideTheCreatingCall)
{
    Trace trace;
    World world;
    GameObject* g = world.CreateGameObject("g");
    AddRecorder(g, trace, "g");
    // Creation hooks ran inside AddComponent; the start hook did not.
    EXPECT_EQ(trace, (Trace{"g.Awake", "g.OnEnable"}));
    world.Step(0.01f);
    world.Step(0.01f);
    // Keeps start and update lines whose text begins with the given prefix. The dot in ".Update"
    // leaves out LateUpdate and FixedUpdate, and rfind with position 0 is a test for a prefix.
    auto only = [&](const Trace& t, const std::string& who = "") {
        Trace out;
        for (auto& s : t)
            if ((s.find("Start") != std::string::npos || s.find(".Update") != std::string::npos) &&
                s.rfind(who, 0) == 0)
                out.push_back(s);
        return out;
    };
    // Keeps every hook line of one label. The added dot stops a short label from matching a longer
    // one that begins the same way.
    auto of = [&](const std::string& who) {
        Trace out;
        for (auto& s : trace)
            if (s.rfind(who + ".", 0) == 0) out.push_back(s);
        return out;
    };
    EXPECT_EQ(only(trace), (Trace{"g.Start", "g.Update", "g.Update"}));

    // Inactive object: no creation hook until first activation; start then follows at the next start phase.
    trace.clear();
    // The object must be inactive before the recorder is added, since adding it to an active
    // object would run the creation hook at once.
    GameObject* sleeping = world.CreateGameObject("sleeping");
    sleeping->SetActive(false);
    AddRecorder(sleeping, trace, "s");
    world.Step(0.01f);
    EXPECT_TRUE(of("s").empty());
    sleeping->SetActive(true);
    // Both hooks ran inside SetActive, without a frame in between.
    EXPECT_EQ(of("s"), (Trace{"s.Awake", "s.OnEnable"}));
    world.Step(0.01f);
    EXPECT_EQ(only(trace, "s"), (Trace{"s.Start", "s.Update"}));

    // A disabled component gets its creation hook but no start until enabled.
    trace.clear();
    // Kept inactive while the recorder is added and disabled, so that activation is the first
    // moment a hook could run.
    GameObject* h = world.CreateGameObject("h");
    h->SetActive(false);
    auto* r = AddRecorder(h, trace, "h");
    r->SetEnabled(false);
    h->SetActive(true);
    world.Step(0.01f);
    // Awake came with activation, but OnEnable, Start and Update did not, because the component
    // itself is still disabled.
    EXPECT_EQ(of("h"), (Trace{"h.Awake"}));
    r->SetEnabled(true);
    world.Step(0.01f);
    EXPECT_EQ(only(trace, "h"), (Trace{"h.Start", "h.Update"}));
    // Enabling it later must not run the creation hook a second time.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "h.Awake"), 1);
}

// The manager is made last and still goes first because its order is lower; x and y share an order
// and keep the sequence in which they were made.
TEST_F(FrameLoop, ExecutionOrderPutsTheManagerFirstThenCreationOrder)
{
    // Set before any manager is created. The value belongs to the type, not to this world, so the
    // last line puts it back for later tests.
    World::SetExecutionOrder<GameManagerLike>(-100);
    Trace trace;
    World world;
    AddRecorder(world.CreateGameObject("x"), trace, "x");
    AddRecorder(world.CreateGameObject("y"), trace, "y");
    world.CreateGameObject("gm")->AddComponent<GameManagerLike>(&trace, "gm");
    // Drops the creation hooks, which ran in the order the objects were made.
    trace.clear();
    world.Step(0.01f);
    world.Step(0.01f);
    Trace updates;
    for (auto& s : trace)
        if (s.find(".Update") != std::string::npos || s.find(".Start") != std::string::npos) updates.push_back(s);
    // The start of each component comes before the first update of any of them, and Start does not
    // return in the second frame.
    EXPECT_EQ(updates,
              (Trace{"gm.Start", "x.Start", "y.Start", "gm.Update", "x.Update", "y.Update", "gm.Update", "x.Update",
                     "y.Update"}));
    World::SetExecutionOrder<GameManagerLike>(0);
}

// Components without a hook of their own drop out of that hook's pass; those that have one keep being called in
// execution order, then creation order, as components come (during a pass too) and go.
TEST_F(FrameLoop, PerFrameHooksKeepTheirOrderAmongComponentsWithoutThem)
{
    // Puts LateOnly ahead of Recorder in the late pass, although l1 is added after r1.
    World::SetExecutionOrder<LateOnly>(-10);
    Trace trace;
    World world;
    // Runs one frame and returns the calls with "Update" in their name. Without a leading dot this
    // also takes FixedUpdate and LateUpdate, while the start and creation hooks fall out.
    auto frame = [&] {
        trace.clear();
        world.Step(0.1f);
        Trace calls;
        for (auto& s : trace)
            if (s.find("Update") != std::string::npos) calls.push_back(s);
        return calls;
    };
    GameObject* a = world.CreateGameObject("a");
    a->AddComponent<Quiet>();
    auto* u1 = a->AddComponent<UpdateOnly>(&trace, "u1");
    auto* both = AddRecorder(a, trace, "r1");
    a->AddComponent<LateOnly>(&trace, "l1");
    world.CreateGameObject("b")->AddComponent<Quiet>();
    // With frames of 0.1 the fixed step falls in the second and fourth frames, hence
    // r1.FixedUpdate in those two expectations and not in the others.
    world.SetFixedDeltaTime(0.2f);  // a fixed step every other frame
    EXPECT_EQ(frame(), (Trace{"u1.Update", "r1.Update", "l1.LateUpdate", "r1.LateUpdate"}));

    // Made in an update: started before the late updates, so late-updated at once, updated from the next frame
    // on; a lower order goes first, ties after the older ones.
    GameObject* c = nullptr;
    both->onUpdate = [&](Recorder&) {
        // Creates the new object once; later updates find c set and leave.
        if (c) return;
        c = world.CreateGameObject("c");
        c->AddComponent<Quiet>();
        c->AddComponent<LateOnly>(&trace, "l2");
        c->AddComponent<UpdateOnly>(&trace, "u2");
    };
    // The late component l2 already runs in this frame, but u2 has no update yet, having been
    // added while that pass was under way.
    EXPECT_EQ(frame(),
              (Trace{"r1.FixedUpdate", "u1.Update", "r1.Update", "l1.LateUpdate", "l2.LateUpdate", "r1.LateUpdate"}));
    EXPECT_EQ(frame(),
              (Trace{"u1.Update", "r1.Update", "u2.Update", "l1.LateUpdate", "l2.LateUpdate", "r1.LateUpdate"}));

    // Gone ones leave every pass; a throwing update is still called the next frame.
    ASSERT_NE(c, nullptr);
    world.Destroy(u1);
    world.Destroy(c->GetComponent<LateOnly>());
    // Between frames this carries the destruction out at once, so the next frame starts without
    // the two components.
    world.ProcessDestroys();
    both->throwInUpdate = true;
    // Receives the errors logged by the throwing updates below.
    LogCapture log;
    EXPECT_EQ(frame(), (Trace{"r1.FixedUpdate", "r1.Update", "u2.Update", "l1.LateUpdate", "r1.LateUpdate"}));
    EXPECT_EQ(frame(), (Trace{"r1.Update", "u2.Update", "l1.LateUpdate", "r1.LateUpdate"}));
    World::SetExecutionOrder<LateOnly>(0);
}

// Makes four places fail in one frame: an update, a timer, a phase listener and a posted call.
// Each must be logged by itself, and the work after it must still run.
TEST_F(FrameLoop, AnExceptionInAHookIsLoggedAndTheFrameGoesOn)
{
    LogCapture capture;
    Trace trace;
    World world;
    auto* bad = AddRecorder(world.CreateGameObject("bad"), trace, "bad");
    AddRecorder(world.CreateGameObject("good"), trace, "good");
    bad->throwInUpdate = true;
    bool rendered = false;
    world.SetRenderer([&](World&) { rendered = true; });
    world.Timers().After(0, [] { throw std::runtime_error("timer failed"); });
    world.AddPhaseListener(FramePhase::Animation, [](float) { throw std::runtime_error("tween failed"); });
    MainThread::Post([] { throw std::runtime_error("continuation failed"); });
    world.Step(0.01f);
    // "good" comes after "bad" in the same pass, so its update shows that the pass went on past
    // the exception.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "good.Update"), trace.end());
    // The failing component also keeps its later hooks in the same frame.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "bad.LateUpdate"), trace.end());
    EXPECT_TRUE(rendered);
    EXPECT_TRUE(capture.Contains("update failed in bad"));
    EXPECT_TRUE(capture.Contains("Recorder.Update of \"bad\""));  // where it happened
    EXPECT_TRUE(capture.Contains("timer failed"));
    EXPECT_TRUE(capture.Contains("tween failed"));
    EXPECT_TRUE(capture.Contains("continuation failed"));
    // An exact count, so an error logged twice or a further unexpected one would show as well.
    EXPECT_EQ(capture.Failures(), 4);
}

TEST_F(FrameLoop, TimeIsScaledCappedAndFixedStepsFollowTheRate)
{
    World world;
    int fixedSteps = 0;
    world.AddPhaseListener(FramePhase::FixedStep, [&](float dt) {
        ++fixedSteps;
        EXPECT_FLOAT_EQ(Time::DeltaTime(), dt);  // inside a fixed step, delta time is the fixed step
    });
    // No fixed step was set, so the default applies; five steps in 0.1 seconds make it 0.02.
    world.Step(0.1f);
    EXPECT_EQ(fixedSteps, 5);
    // After the frame, delta time is the frame's own again, not the value shown during the fixed
    // steps.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
    // A stall is capped at a third of a second, scaled time follows the scale, unscaled time does not.
    world.SetTimeScale(0.5f);
    // The 2 seconds are cut to 1/3 and then halved by the scale, which gives 1/6. Unscaled time
    // keeps the full 2, so it totals 0.1 + 2 = 2.1.
    world.Step(2.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 2.0f);
    EXPECT_NEAR(Time::CurrentTime(), 0.1f + 1.0f / 6.0f, 1e-5);
    EXPECT_NEAR(Time::UnscaledTime(), 2.1f, 1e-5);
    EXPECT_EQ(Time::FrameCount(), 2);
    fixedSteps = 0;
    // With a scale of 0 no game time passes, so there are no fixed steps, though the frame itself
    // runs.
    world.SetTimeScale(0);
    world.Step(0.1f);
    EXPECT_EQ(fixedSteps, 0);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    world.SetTimeScale(1);
    world.SetFixedDeltaTime(0.05f);
    fixedSteps = 0;
    // None of these frames is as long as a fixed step. Time is carried from one to the next, and
    // ten of 0.01 add up to two steps of 0.05.
    for (int i = 0; i < 10; ++i) world.Step(0.01f);
    EXPECT_EQ(fixedSteps, 2);
    world.Step(-1.0f);  // a broken clock gives an empty frame
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
}

// Focus changes wait for the next frame and arrive in the order they were posted, even when both
// fall into one frame. A quit while focused first sends a loss of focus, so a component that saves
// its state there gets its chance.
TEST_F(FrameLoop, QuitDeliversFocusLossFirst)
{
    Trace trace;
    World world;
    AddRecorder(world.CreateGameObject("a"), trace, "a");
    world.Step(0.01f);
    trace.clear();
    world.PostFocusChange(false);
    world.PostFocusChange(true);
    world.Step(0.01f);
    world.PostQuit();
    world.Step(0.01f);
    EXPECT_TRUE(world.IsQuitRequested());
    // Picks out the focus and quit calls, as the ordinary frame hooks are in the trace too.
    Trace platform;
    for (auto& s : trace)
        if (s.find("Focus") != std::string::npos || s.find("Quit") != std::string::npos) platform.push_back(s);
    EXPECT_EQ(platform, (Trace{"a.Focus(false)", "a.Focus(true)", "a.Focus(false)", "a.Quit"}));
}

using Destruction = WorldFixture;

TEST_F(Destruction, DestroyIsDeferredToTheEndOfTheFrameAndHandlesSeeIt)
{
    Trace trace;
    World world;
    GameObject* parent = world.CreateGameObject("parent");
    GameObject* child = world.CreateGameObject("child", parent);
    auto* pr = AddRecorder(parent, trace, "p");
    AddRecorder(child, trace, "c");
    // Three handles to different kinds of target. Only the parent is destroyed by name, so the two
    // into the child show that its subtree goes with it.
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> childComponent(child->GetComponent<Recorder>());
    Ref<Transform> childTransform(child->GetTransform());
    int destroyedNotices = 0;
    world.AddDestroyListener([&](Object&) { ++destroyedNotices; });
    bool ownedFired = false, freeFired = false;
    // Both timers have the same delay, but this one belongs to the parent's recorder and must die
    // with it, while the one without an owner still fires.
    TimerHandle owned = world.Timers().Schedule(pr, 0.5f, [&] { ownedFired = true; });
    world.Timers().Schedule(nullptr, 0.5f, [&] { freeFired = true; });
    bool seenAliveAfterDestroy = false;
    pr->onUpdate = [&](Recorder& self) {
        world.Destroy(self.GetGameObject());
        world.Destroy(self.GetGameObject());  // twice is harmless
        // Between the request and the destroy phase the object is alive to its handles and merely
        // marked as pending.
        seenAliveAfterDestroy = parentRef && self.GetGameObject()->IsDestroyPending();
    };
    world.Step(0.01f);
    EXPECT_TRUE(seenAliveAfterDestroy);
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(parentRef.IsDestroyed());
    EXPECT_FALSE(childComponent);
    EXPECT_FALSE(childTransform);
    // Using the arrow on a dead handle throws before GetGameObject could be called on it.
    EXPECT_THROW(childComponent->GetGameObject(), std::logic_error);
    // Disable hooks first, then destroy hooks, parent first; the child updated in the same frame before the phase.
    Trace tail(trace.end() - 4, trace.end());
    EXPECT_EQ(tail, (Trace{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(destroyedNotices, 2 + 2 + 2);  // two objects, their transforms and recorders
    // Done covers a cancelled timer too: this one ended without its function being called.
    EXPECT_TRUE(owned.IsDone());
    // Three frames of 0.25 pass the delay of 0.5, so the missing call of the owned timer is not a
    // matter of time.
    for (int i = 0; i < 3; ++i) world.Step(0.25f);
    EXPECT_FALSE(ownedFired);
    EXPECT_TRUE(freeFired);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(Destruction, DestroyDuringIterationAndFromDestroyHooks)
{
    Trace trace;
    World world;
    GameObject* root = world.CreateGameObject("root");
    for (int i = 0; i < 4; ++i) AddRecorder(world.CreateGameObject("kid" + std::to_string(i), root), trace, "k");
    GameObject* other = world.CreateGameObject("other");
    // Ending every child while walking them (like removing all visitors) and a destroy hook that destroys more.
    for (std::size_t i = 0; i < root->ChildCount(); ++i) world.Destroy(root->GetChild(i));
    // The children are still in place, which is what makes walking them by index while destroying
    // them work: no entry moves during the loop.
    EXPECT_EQ(root->ChildCount(), 4u);
    // Asks for a further destruction while the destroy phase is running. It must be handled in the
    // same frame, as the dead handle below shows.
    root->GetChild(0)->GetComponent<Recorder>()->onDestroy = [&](Recorder&) { world.Destroy(other); };
    Ref<GameObject> otherRef(other);
    world.Step(0.01f);
    EXPECT_EQ(root->ChildCount(), 0u);
    EXPECT_FALSE(otherRef);

    // Destroying a single component leaves the object.
    auto* r = AddRecorder(root, trace, "single");
    trace.clear();
    // Takes a component, not an object, so root stays in the world and only loses its recorder.
    world.Destroy(r);
    world.Step(0.01f);
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "single.OnDestroy"), trace.end());
    // A never-activated object gets no destroy hook.
    trace.clear();
    // Inactive from before the recorder is added until it is destroyed. The creation hook never
    // ran, so there must be no destroy hook to match it.
    GameObject* dormant = world.CreateGameObject("dormant");
    dormant->SetActive(false);
    AddRecorder(dormant, trace, "d");
    world.Destroy(dormant);
    world.Step(0.01f);
    EXPECT_TRUE(trace.empty());
}

TEST_F(Destruction, WorldTeardownRunsDestroyHooks)
{
    Trace trace;
    {
        // The inner scope ends the world while the trace is still there to be read.
        World world;
        AddRecorder(world.CreateGameObject("a"), trace, "a");
        world.Step(0.01f);
    }
    EXPECT_EQ(trace.back(), "a.OnDestroy");
    // Once the world is gone, the current-world pointer must be null and not left pointing at it.
    EXPECT_EQ(World::Current(), nullptr);
}

using Hierarchy = WorldFixture;

// Find walks down from a given object and ignores whether things are active. FindActive searches
// the whole world and returns nothing that is switched off, either itself or through a parent.
TEST_F(Hierarchy, FindByNameAndPathIncludesInactiveChildrenButSceneSearchDoesNot)
{
    World world;
    GameObject* root = world.CreateGameObject("Farm");
    GameObject* mask = world.CreateGameObject("mask", root);
    GameObject* effect = world.CreateGameObject("superman_effect_new", mask);
    mask->SetActive(false);
    EXPECT_EQ(root->Find("mask/superman_effect_new"), effect);
    EXPECT_EQ(root->GetTransform()->Find("mask/superman_effect_new"), effect->GetTransform());
    EXPECT_EQ(root->Find("mask"), mask);
    EXPECT_EQ(root->Find(""), root);
    EXPECT_EQ(root->Find("mask/missing"), nullptr);
    // A doubled slash is not skipped: the blank step between the two names matches no child.
    EXPECT_EQ(root->Find("mask//superman_effect_new"), nullptr);
    EXPECT_FALSE(effect->ActiveInHierarchy());
    // The child's own flag is untouched by its parent; only its state in the hierarchy changes.
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_EQ(world.FindActive("superman_effect_new"), nullptr);
    EXPECT_EQ(world.FindActive("Farm"), root);
    mask->SetActive(true);
    EXPECT_EQ(world.FindActive("superman_effect_new"), effect);
    EXPECT_EQ(world.FindActive("Farm/mask/superman_effect_new"), effect);
    // The static form uses the current world and accepts a leading slash.
    EXPECT_EQ(GameObject::FindActive("/Farm/mask"), mask);
    effect->SetTag("Wall");
    EXPECT_EQ(world.FindWithTag("Wall"), effect);
    EXPECT_EQ(world.FindGameObjectsWithTag("Wall").size(), 1u);
    // Ordered children and sibling moves.
    GameObject* second = world.CreateGameObject("second", root);
    EXPECT_EQ(root->GetChild(1), second);
    // Moving one child to the front pushes the others back, so mask goes from 0 to 1.
    second->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), second);
    EXPECT_EQ(mask->GetSiblingIndex(), 1);
}

TEST_F(Hierarchy, GetComponentMatchesDerivedClassesAndHonoursTheInactiveFlag)
{
    Trace trace;
    World world;
    GameObject* root = world.CreateGameObject("root");
    GameObject* hidden = world.CreateGameObject("hidden", root);
    hidden->SetActive(false);
    // The only Derived sits on an inactive object, so searches through children or the world find
    // it only when the flag is true.
    hidden->AddComponent<Derived>(&trace, "d");
    root->AddComponent<Recorder>(&trace, "r");
    EXPECT_NE(root->GetComponent<Recorder>(), nullptr);
    // The match goes one way: a plain Recorder is not a Derived.
    EXPECT_EQ(root->GetComponent<Derived>(), nullptr);
    EXPECT_NE(hidden->GetComponent<Recorder>(), nullptr);  // a Derived is a Recorder
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(root->GetComponentInChildren<Derived>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Derived>(true), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 2u);
    // An existing component is returned and none is added, which the count of 1 on the next line
    // confirms.
    EXPECT_EQ(root->GetOrAddComponent<Recorder>(), root->GetComponent<Recorder>());
    EXPECT_EQ(root->GetComponents<Recorder>().size(), 1u);
}

TEST_F(Hierarchy, SetParentKeepsWorldPlacementOrLocalValues)
{
    Trace trace;
    World world;
    GameObject* pool = world.CreateGameObject("pool");
    pool->GetTransform()->SetPosition({0, 100, 0});
    pool->GetTransform()->SetLocalScale({2, 2, 1});
    GameObject* item = world.CreateGameObject("item");
    item->GetTransform()->SetPosition({10, 20, 5});
    // With true the item stays where it is in the world and its local values are recomputed: (20 -
    // 100) / 2 = -40 for y. Its local scale becomes 0.5, which the parent's 2 brings back to 1.
    item->SetParent(pool, true);
    Vector3 p = item->GetTransform()->Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 20, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    EXPECT_NEAR(item->GetTransform()->LocalPosition().y, -40, 1e-4);
    EXPECT_NEAR(item->GetTransform()->LossyScale().x, 1, 1e-5);
    // Keeping local values.
    GameObject* seat = world.CreateGameObject("seat");
    seat->GetTransform()->SetLocalPosition({1, 2, 0});
    // With false the local values stay and the world position follows from the parent: x is 1 x 2
    // = 2 and y is 2 x 2 + 100 = 104.
    seat->SetParent(pool, false);
    EXPECT_EQ(seat->GetTransform()->LocalPosition(), (Vector3{1, 2, 0}));
    p = seat->GetTransform()->Position();
    EXPECT_NEAR(p.x, 2, 1e-4);
    EXPECT_NEAR(p.y, 104, 1e-4);
    // Back to the root; a cycle is refused.
    seat->SetParent(nullptr, true);
    EXPECT_EQ(seat->Parent(), nullptr);
    EXPECT_NEAR(seat->GetTransform()->LocalPosition().y, 104, 1e-4);
    LogCapture capture;
    // The item is already below the pool, so this would close a loop. It is logged as one failure
    // and the pool stays at the root.
    pool->SetParent(item);
    EXPECT_EQ(pool->Parent(), nullptr);
    EXPECT_EQ(capture.Failures(), 1);
    // Parenting under an inactive object deactivates in hierarchy.
    AddRecorder(seat, trace, "s");
    pool->SetActive(false);
    // The move itself disables the seat's recorder, because the new parent is already inactive.
    seat->SetParent(pool, false);
    EXPECT_FALSE(seat->ActiveInHierarchy());
    EXPECT_EQ(trace.back(), "s.OnDisable");
}

TEST(TransformMath, RotationAndPointConversionsAgree)
{
    World world;
    GameObject* parent = world.CreateGameObject("parent");
    GameObject* child = world.CreateGameObject("child", parent);
    Transform* pt = parent->GetTransform();
    Transform* ct = child->GetTransform();
    pt->SetPosition({5, 0, 0});
    // A quarter turn takes the child's local (1, 0) to (0, 1), and adding the parent's x of 5
    // gives (5, 1).
    pt->SetLocalEulerAngles({0, 0, 90});
    ct->SetLocalPosition({1, 0, 0});
    Vector3 w = ct->Position();
    EXPECT_NEAR(w.x, 5, 1e-5);
    EXPECT_NEAR(w.y, 1, 1e-5);
    Vector3 back = pt->InverseTransformPoint(w);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    EXPECT_NEAR(ct->EulerAngles().z, 90, 1e-3);
    // Translate along the object's own tilted x.
    ct->SetLocalEulerAngles({0, 0, 0});
    // The child has no rotation of its own, but the parent's turn makes its x axis point up in the
    // world, so one unit along it raises y from 1 to 2.
    ct->Translate({1, 0, 0});
    EXPECT_NEAR(ct->Position().y, 2, 1e-5);
    // Euler round trip for a general rotation.
    Vector3 e{30, 45, 60};
    Vector3 r = Quaternion::Euler(e).EulerAngles();
    EXPECT_NEAR(r.x, 30, 1e-3);
    EXPECT_NEAR(r.y, 45, 1e-3);
    EXPECT_NEAR(r.z, 60, 1e-3);
    // Angles read back lie in the range from 0 up to 360, so -30 comes out as 330.
    Vector3 q = Quaternion::Euler({0, 0, -30}).EulerAngles();
    EXPECT_NEAR(q.z, 330, 1e-3);
}

TEST(TransformMath, AKeptWorldMatrixFollowsEveryChangeAboveIt)
{
    // Each case reads the leaf's world position (so every matrix is kept), changes something on its path, and
    // expects the position a fresh walk up the hierarchy gives.
    struct Case {
        const char* name;
        // Receives all four objects, so a case can change any of them; unused ones are left
        // unnamed in the lambdas.
        std::function<void(GameObject* root, GameObject* mid, GameObject* leaf, GameObject* other)> change;
        Vector3 expected;
    };
    // Each case starts from root (1, 0), mid and leaf each one up from their parent, and other at
    // (4, 0), so the leaf is at (1, 2). Scaling mid by 3 stretches only the leaf's step, giving 1
    // + 3 = 4 for y. Turning the root by 90 degrees lays both steps along negative x, giving 1 - 2
    // = -1.
    const Case cases[] = {
        {"root moved",
         [](auto* r, auto*, auto*, auto*) {
             r->GetTransform()->SetLocalPosition({10, 0, 0});
         },
         {10, 2, 0}},
        {"mid scaled",
         [](auto*, auto* m, auto*, auto*) {
             m->GetTransform()->SetLocalScale({3, 3, 1});
         },
         {1, 4, 0}},
        {"root turned",
         [](auto* r, auto*, auto*, auto*) {
             r->GetTransform()->SetLocalEulerAngles({0, 0, 90});
         },
         {-1, 0, 0}},
        {"mid rotated",
         [](auto*, auto* m, auto*, auto*) {
             m->GetTransform()->SetLocalRotation(Quaternion::Euler({0, 0, 180}));
         },
         {1, 0, 0}},
        {"mid reparented, local kept", [](auto*, auto* m, auto*, auto* o) { m->SetParent(o, false); }, {4, 2, 0}},
        {"leaf moved to the root, placement kept",
         [](auto*, auto*, auto* l, auto*) { l->SetParent(nullptr, true); },
         {1, 2, 0}},
        {"leaf moved under other, local kept",
         [](auto*, auto*, auto* l, auto* o) { l->SetParent(o, false); },
         {4, 1, 0}},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no change carries over to the next.
        World world;
        GameObject* root = world.CreateGameObject("root");
        root->GetTransform()->SetLocalPosition({1, 0, 0});
        GameObject* mid = world.CreateGameObject("mid", root);
        mid->GetTransform()->SetLocalPosition({0, 1, 0});
        GameObject* leaf = world.CreateGameObject("leaf", mid);
        leaf->GetTransform()->SetLocalPosition({0, 1, 0});
        GameObject* other = world.CreateGameObject("other");
        other->GetTransform()->SetLocalPosition({4, 0, 0});
        // This read is part of the test, not just a check of the start: it makes the transforms
        // work out and keep their matrices, so one that missed the later change would give the old
        // position.
        ASSERT_NEAR(leaf->GetTransform()->Position().y, 2, 1e-5) << c.name;
        c.change(root, mid, leaf, other);
        const Vector3 p = leaf->GetTransform()->Position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4) << c.name;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4) << c.name;
        EXPECT_NEAR(p.z, c.expected.z, 1e-4) << c.name;
    }
}

TEST_F(FrameLoop, NestedStepIsRefusedAndMidFrameDestroyWaitsForTheDestroyPhase)
{
    LogCapture capture;
    Trace trace;
    World world;
    auto* a = AddRecorder(world.CreateGameObject("a"), trace, "a");
    GameObject* victim = world.CreateGameObject("victim");
    Ref<GameObject> victimRef(victim);
    bool aliveAfterProcess = false;
    // Everything happens inside an update, that is, while the outer Step is still running.
    a->onUpdate = [&](Recorder&) {
        world.Step(0.01f);  // refused
        world.Destroy(victim);
        world.ProcessDestroys();  // mid-frame: waits for phase 8
        // Noted here because the handle's state at this moment cannot be seen after the frame.
        aliveAfterProcess = static_cast<bool>(victimRef);
    };
    world.Step(0.01f);
    EXPECT_TRUE(aliveAfterProcess);
    EXPECT_FALSE(victimRef);
    // The refused inner call must not count as a frame.
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_TRUE(capture.Contains("World::Step called during a frame"));
}
