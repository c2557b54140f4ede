/*
 * Exercises callbacks and callback lists, world timers and the random generator through their
 * public calls. Callback tests collect strings in a trace, so one comparison checks both who was
 * called and in what order. Timer tests share a fixture that owns a World: timers are scheduled on
 * it, World::Step moves time on, and completions and updates are then read from the fixture. The
 * random tests reseed the generator and check results against bounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

using pondtest::LogCapture;

using namespace engine;

namespace {

struct Screen {
    std::vector<std::string>* trace;
    std::string name;
    void OnOpened(const std::string& what) { trace->push_back(name + " saw " + what); }
    void OnOther(const std::string& what) { trace->push_back(name + " other " + what); }
};

struct Listener : Component {
    int calls = 0;
    void OnEvent() { ++calls; }
};

struct SpecialScreen : Screen {
    int Count() const { return 3; }
};

}  // namespace

TEST(Callbacks, IdentityIsObjectAndMemberFunction)
{
    std::vector<std::string> trace;
    Screen a{&trace, "a"}, b{&trace, "b"};
    using Cb = Callback<void(const std::string&)>;
    EXPECT_EQ(Cb(&a, &Screen::OnOpened), Cb(&a, &Screen::OnOpened));
    EXPECT_FALSE(Cb(&a, &Screen::OnOpened) == Cb(&b, &Screen::OnOpened));
    EXPECT_FALSE(Cb(&a, &Screen::OnOpened) == Cb(&a, &Screen::OnOther));
    auto lambda = [](const std::string&) {};
    Cb l1(lambda), l2(lambda);
    EXPECT_FALSE(l1 == l2);  // two lambdas are two identities
    Cb copy = l1;
    EXPECT_EQ(copy, l1);
    EXPECT_FALSE(Cb(&a, &Screen::OnOpened) == l1);
    // A member inherited from a base class, and a const member.
    SpecialScreen special{{&trace, "s"}};
    // Naming the inherited member through the derived class must give the same identity as naming
    // it through the base, with the object pointer converted to the base.
    EXPECT_EQ(Cb(&special, &SpecialScreen::OnOpened), Cb(static_cast<Screen*>(&special), &Screen::OnOpened));
    Callback<int()> count(&special, &SpecialScreen::Count);
    EXPECT_EQ(count(), 3);
}

TEST(Callbacks, ListAddsAtEndRemovesLastEqualAndRaisesOverASnapshot)
{
    std::vector<std::string> trace;
    Screen a{&trace, "a"}, b{&trace, "b"};
    using Cb = Callback<void(const std::string&)>;
    CallbackList<void(const std::string&)> list;
    list += Cb(&a, &Screen::OnOpened);
    list += Cb(&b, &Screen::OnOpened);
    list += Cb(&a, &Screen::OnOpened);
    // The list is a, b, a here. Taking the last a leaves a, b; taking the first would leave b, a
    // and fail the comparison below.
    list.Remove(Cb(&a, &Screen::OnOpened));  // the last one
    list.Remove(Cb(&a, &Screen::OnOther));  // absent: nothing
    list.Raise("x");
    EXPECT_EQ(trace, (std::vector<std::string>{"a saw x", "b saw x"}));

    // A handler that removes itself, adds another and raises again while being raised.
    trace.clear();
    CallbackList<void(const std::string&)> events;
    int depth = 0;
    // Declared before it is assigned because the lambda captures it by reference to remove itself.
    Cb self;
    // Raising "outer" walks a snapshot of self, b. Self removes itself and adds the late handler,
    // so the nested raise sees b, late; the outer one then goes on with its own snapshot and calls
    // b but not late.
    self = Cb([&](const std::string& what) {
        trace.push_back("self " + what);
        events.Remove(self);
        events.Add(Cb([&](const std::string& w) { trace.push_back("late " + w); }));
        // The depth check lets only the first call raise again, so a removal that failed would
        // show up as a wrong trace and not as endless recursion.
        if (depth++ == 0) events.Raise("inner");
    });
    events += self;
    events += Cb(&b, &Screen::OnOpened);
    events.Raise("outer");
    EXPECT_EQ(trace, (std::vector<std::string>{"self outer", "b saw inner", "late inner", "b saw outer"}));
    EXPECT_EQ(events.Count(), 2u);

    // Value lists return the last result; an empty list the default.
    CallbackList<int()> values;
    EXPECT_EQ(values.Raise(), 0);
    values += Callback<int()>([] { return 1; });
    values += Callback<int()>([] { return 7; });
    EXPECT_EQ(values.Raise(), 7);
}

TEST(Callbacks, ExceptionsPropagateFromRaiseOrAreLoggedByRaiseLogged)
{
    LogCapture capture;
    int after = 0;
    CallbackList<void()> list;
    list += Callback<void()>([] { throw std::runtime_error("handler failed"); });
    list += Callback<void()>([&] { ++after; });
    // Raise stops at the first handler that throws, so the second is not reached; RaiseLogged logs
    // the exception and carries on with the next.
    EXPECT_THROW(list.Raise(), std::runtime_error);
    EXPECT_EQ(after, 0);
    list.RaiseLogged();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(capture.Contains("handler failed"));
}

TEST(Callbacks, CallbackOnADestroyedComponentDoesNothing)
{
    World world;
    auto* listener = world.CreateGameObject("l")->AddComponent<Listener>();
    CallbackList<void()> list;
    list += Callback<void()>(listener, &Listener::OnEvent);
    list.Raise();
    EXPECT_EQ(listener->calls, 1);
    // Destroy takes effect during the Step, so listener dangles after it and only the list may be
    // used from there on.
    world.Destroy(listener->GetGameObject());
    world.Step(0.01f);
    EXPECT_NO_THROW(list.Raise());  // would touch freed memory otherwise (ASan)
}

namespace {
struct TimerFixture : ::testing::Test {
    World world;
    std::vector<float> updates;
    int completions = 0;
    TimerHandle Make(float duration, bool looped = false, bool realTime = false, const Object* owner = nullptr)
    {
        return world.Timers().Schedule(
            owner, duration, [this] { ++completions; }, [this](float e) { updates.push_back(e); }, looped, realTime);
    }
};
}  // namespace

using Timers = TimerFixture;

TEST_F(Timers, LastUpdateIsClampedToTheDurationThenCompletes)
{
    Make(0.2f);
    // Elapsed time runs 0.15, then 0.30, which is reported as 0.2 and completes the timer; the
    // third step finds it finished and adds no update.
    world.Step(0.15f);
    world.Step(0.15f);
    world.Step(0.15f);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_NEAR(updates[0], 0.15f, 1e-5);
    EXPECT_FLOAT_EQ(updates[1], 0.2f);  // not 0.3
    EXPECT_EQ(completions, 1);
}

TEST_F(Timers, LoopedTimersCompleteAtMostOncePerFrame)
{
    Make(0.08f, true);
    world.Step(0.3f);  // far past several periods: still one completion
    EXPECT_EQ(completions, 1);
    // The overshoot is dropped at completion. Keeping the remainder of 0.3 over 0.08, which is
    // 0.06 s, would complete the timer here at 0.11; starting from zero it needs 0.05 + 0.05.
    world.Step(0.05f);
    EXPECT_EQ(completions, 1);
    world.Step(0.05f);
    EXPECT_EQ(completions, 2);
    // 0 s looped: once every frame.
    completions = 0;
    TimerHandle zero = Make(0, true);
    for (int i = 0; i < 3; ++i) world.Step(0.001f);
    EXPECT_EQ(completions, 3 + 0);  // the 0.08 s timer has not come round again in 3 ms
    zero.Cancel();
}

TEST_F(Timers, ScaledUnlessRealTime)
{
    world.SetTimeScale(0);
    Make(0.1f, false, false);
    TimerHandle real = world.Timers().Schedule(
        nullptr, 0.1f, [this] { completions += 10; }, nullptr, false, true);
    world.Step(0.2f);
    EXPECT_EQ(completions, 10);
    EXPECT_TRUE(real.IsDone());
    world.SetTimeScale(1);
    world.Step(0.2f);
    EXPECT_EQ(completions, 11);
}

TEST_F(Timers, CancelIsSafeOnEmptyAndFinishedHandlesAndOwnersCancelTheirTimers)
{
    TimerHandle empty;
    empty.Cancel();
    EXPECT_TRUE(empty.IsDone());
    TimerHandle done = Make(0);
    world.Step(0.01f);
    EXPECT_TRUE(done.IsDone());
    done.Cancel();
    EXPECT_FALSE(done.IsCancelled());
    EXPECT_EQ(completions, 1);

    GameObject* shadow = world.CreateGameObject("shadow");
    auto* comp = shadow->AddComponent<Listener>();
    TimerHandle grow = Make(0.2f, false, false, comp);
    TimerHandle byObject = Make(0.2f, false, false, shadow);
    world.Destroy(shadow);
    updates.clear();
    world.Step(0.01f);  // updates run, then the destroy phase cancels
    // 0.01 + 0.3 is past the 0.2 s duration, so a timer that survived its owner would raise
    // completions here.
    world.Step(0.3f);
    EXPECT_TRUE(grow.IsDone());
    EXPECT_TRUE(byObject.IsDone());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates.size(), 2u);  // only the frame before the destroy took effect

    TimerHandle cancelled = Make(0.1f);
    cancelled.Cancel();
    world.Step(0.2f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(cancelled.IsCancelled());
}

TEST_F(Timers, TimerMadeInsideATimerStartsNextFrameAndPauseHolds)
{
    world.Timers().After(0, [this] { world.Timers().After(0, [this] { ++completions; }); });
    world.Step(0.01f);
    // The outer timer completed in this step, but the zero-length timer it made waits for the next
    // one.
    EXPECT_EQ(completions, 0);
    world.Step(0.01f);
    EXPECT_EQ(completions, 1);

    TimerHandle t = Make(0.1f);
    t.Pause();
    world.Step(0.2f);
    EXPECT_EQ(completions, 1);
    t.Resume();
    // Paused time is not counted: 0.05 is short of 0.1, and 0.05 + 0.06 = 0.11 passes it. Had the
    // 0.2 s pause counted, this step would already complete the timer.
    world.Step(0.05f);
    EXPECT_EQ(completions, 1);
    world.Step(0.06f);
    EXPECT_EQ(completions, 2);
}

TEST(EngineRandom, RangesAndSeeding)
{
    Random::InitState(42);
    float first = Random::Value();
    Random::InitState(42);
    EXPECT_EQ(Random::Value(), first);
    bool sawLow = false;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = Random::Range(0.0f, 50.0f);
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, 50.0f);
        int k = Random::Range(0, 2);
        ASSERT_TRUE(k == 0 || k == 1);
        sawLow |= k == 0;
    }
    EXPECT_TRUE(sawLow);
    struct Case {
        int a, b, expected;
    };
    // An empty or reversed range returns its first argument, as 5, 3 gives 5, and a range one wide
    // can give only its lower bound.
    for (Case c : {Case{1, 1, 1}, Case{5, 3, 5}, Case{-4, -4, -4}, Case{7, 8, 7}})
        EXPECT_EQ(Random::Range(c.a, c.b), c.expected);
    // The span of 4,000,000,000 does not fit in a 32-bit int, so the width cannot be computed as a
    // plain int difference.
    int big = Random::Range(-2000000000, 2000000000);
    EXPECT_GE(big, -2000000000);
    EXPECT_LT(big, 2000000000);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}
