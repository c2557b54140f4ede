#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/core/Task.h"
#include "tests/support/LogCapture.h"

using pondtest::LogCapture;

using namespace engine;

namespace {

struct TaskFixture : ::testing::Test {
    void SetUp() override { MainThread::Clear(); }
    void TearDown() override { MainThread::Clear(); }
};

Task<int> AddOne(Task<int> input, std::vector<std::string>* trace)
{
    trace->push_back("before");
    int v = co_await input;
    trace->push_back("after");
    co_return v + 1;
}

Task<> Fail(Task<int> input, const char* text)
{
    co_await input;
    throw std::runtime_error(text);
}

Task<> FailAtOnce(const char* text)
{
    throw std::runtime_error(text);
    co_return;
}

}  // namespace

using TaskRules = TaskFixture;

TEST_F(TaskRules, AwaitingACompletedTaskContinuesInTheSameCall)
{
    std::vector<std::string> trace;
    Task<int> t = AddOne(Task<int>::FromResult(41), &trace);
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), 42);
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(MainThread::PendingCount(), 0u);
}

TEST_F(TaskRules, PendingTaskResumesOnlyWhenTheMainQueueRuns)
{
    std::vector<std::string> trace;
    TaskCompletionSource<int> source;
    Task<int> t = AddOne(source.GetTask(), &trace);
    EXPECT_FALSE(t.IsCompleted());
    source.SetResult(9);
    // Setting the result does not run the continuation inside SetResult.
    EXPECT_EQ(trace, (std::vector<std::string>{"before"}));
    EXPECT_FALSE(t.IsCompleted());
    MainThread::RunPending();
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), 10);
    // A chain of two waits takes one more drain.
    std::vector<std::string> trace2;
    TaskCompletionSource<int> source2;
    Task<int> inner = AddOne(source2.GetTask(), &trace2);
    Task<int> outer = AddOne(inner, &trace2);
    source2.SetResult(1);
    MainThread::RunPending();
    EXPECT_TRUE(inner.IsCompleted());
    EXPECT_FALSE(outer.IsCompleted());
    MainThread::RunPending();
    EXPECT_EQ(outer.Result(), 3);
}

TEST_F(TaskRules, FailuresFlowThroughAwaitAndResult)
{
    LogCapture capture;
    TaskCompletionSource<int> source;
    std::vector<std::string> trace;
    Task<int> t = AddOne(source.GetTask(), &trace);
    source.SetException(std::make_exception_ptr(std::runtime_error("load failed")));
    MainThread::RunPending();
    ASSERT_TRUE(t.IsFaulted());
    EXPECT_THROW(t.Result(), std::runtime_error);
    EXPECT_EQ(trace, (std::vector<std::string>{"before"}));
    EXPECT_THROW(Task<int>().Result(), std::logic_error);
    TaskCompletionSource<int> pending;
    EXPECT_THROW(pending.GetTask().Result(), std::logic_error);
    EXPECT_EQ(capture.Failures(), 0);  // every failure here was observed
}

TEST_F(TaskRules, UnobservedFailuresAreLoggedOnce)
{
    LogCapture capture;
    FailAtOnce("thrown before the first wait");
    EXPECT_TRUE(capture.Contains("thrown before the first wait"));
    {
        TaskCompletionSource<int> source;
        Fail(source.GetTask(), "thrown after a wait");
        source.SetResult(1);
        EXPECT_FALSE(capture.Contains("thrown after a wait"));
        MainThread::RunPending();
    }
    EXPECT_TRUE(capture.Contains("thrown after a wait"));
    auto entries = capture.Entries();
    EXPECT_EQ(entries.size(), 2u);
    for (auto& e : entries) EXPECT_EQ(e.type, LogType::Exception);
}

TEST_F(TaskRules, CompletionSourceCompletesOnce)
{
    TaskCompletionSource<bool> source;
    EXPECT_TRUE(source.TrySetResult(true));
    EXPECT_FALSE(source.TrySetResult(false));
    EXPECT_THROW(source.SetResult(false), std::logic_error);
    EXPECT_THROW(source.SetException(std::make_exception_ptr(std::runtime_error("late"))), std::logic_error);
    EXPECT_TRUE(source.GetTask().Result());
    TaskCompletionSource<> done;
    done.SetResult();
    EXPECT_NO_THROW(done.GetTask().Result());
}

TEST_F(TaskRules, RoutineWaitingOnADroppedSourceIsDestroyedNotResumed)
{
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    bool resumed = false;
    Task<> t;
    {
        TaskCompletionSource<int> source;
        t = [](Task<int> in, std::shared_ptr<int> keep, bool* resumed) -> Task<> {
            co_await in;
            *resumed = true;
        }(source.GetTask(), std::move(alive), &resumed);
        EXPECT_FALSE(watch.expired());
    }
    MainThread::RunPending();
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(watch.expired());  // the routine's frame (and its locals) went with the source
    EXPECT_FALSE(t.IsCompleted());
}

TEST_F(TaskRules, CompletionOnAWorkerResumesOnTheMainThread)
{
    TaskCompletionSource<int> source;
    bool onMain = false;
    Task<int> t = [](Task<int> in, bool* onMain) -> Task<int> {
        int v = co_await in;
        *onMain = MainThread::IsMainThread();
        co_return v * 2;
    }(source.GetTask(), &onMain);
    std::thread worker([&] { source.SetResult(21); });
    worker.join();
    EXPECT_FALSE(t.IsCompleted());
    MainThread::RunPending();
    EXPECT_TRUE(onMain);
    EXPECT_EQ(t.Result(), 42);
}

TEST_F(TaskRules, OnCompletedAndNextFrame)
{
    int calls = 0;
    Task<int>::FromResult(1).OnCompleted([&] { ++calls; });
    EXPECT_EQ(calls, 1);  // completed: at once
    TaskCompletionSource<int> source;
    source.GetTask().OnCompleted([&] { ++calls; });
    source.SetResult(2);
    EXPECT_EQ(calls, 1);
    MainThread::RunPending();
    EXPECT_EQ(calls, 2);

    int frames = 0;
    Task<> waiter = [](int* frames) -> Task<> {
        co_await NextFrame();
        ++*frames;
        co_await NextFrame();
        ++*frames;
    }(&frames);
    EXPECT_EQ(frames, 0);
    MainThread::RunPending();
    EXPECT_EQ(frames, 1);
    MainThread::RunPending();
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(waiter.IsCompleted());
}

#include "engine/core/Wait.h"
#include "engine/core/World.h"

namespace {
struct Owner : Component {};
}  // namespace

TEST_F(TaskRules, RoutinesWaitOnEngineTimeAndDieWithTheirOwner)
{
    World world;
    auto* owner = world.CreateGameObject("o")->AddComponent<Owner>();
    std::vector<std::string> trace;
    auto routine = [](Owner* self, std::vector<std::string>* trace) -> Task<> {
        trace->push_back("start");
        co_await WaitForSeconds(0.5f, self);
        trace->push_back("after wait");
        co_await NextFrame(self);
        trace->push_back("next frame");
        co_await NextFrame(self);
        trace->push_back("never");
    };
    Task<> t = routine(owner, &trace);
    world.Step(0.3f);
    EXPECT_EQ(trace.size(), 1u);
    world.Step(0.3f);
    EXPECT_EQ(trace.back(), "after wait");
    world.Step(0.01f);
    EXPECT_EQ(trace.back(), "next frame");
    world.Destroy(owner->GetGameObject());
    world.ProcessDestroys();  // between frames: takes effect now, before the routine's next resume
    world.Step(0.01f);
    EXPECT_EQ(trace.back(), "next frame");
    EXPECT_FALSE(t.IsCompleted());

    // Destroyed while waiting on a timer: dropped, its frame freed.
    auto* second = world.CreateGameObject("p")->AddComponent<Owner>();
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watch = held;
    [](Owner* self, std::shared_ptr<int> keep) -> Task<> { co_await WaitForSeconds(10.0f, self); }(second,
                                                                                                   std::move(held));
    EXPECT_FALSE(watch.expired());
    world.Destroy(second->GetGameObject());
    world.Step(0.01f);
    world.Step(0.01f);
    EXPECT_TRUE(watch.expired());
}

TEST_F(TaskRules, AFrameDrainUnwindsChainsAndWaitsForProducersWithinItsBudget)
{
    // A chain of waits unwinds in one frame's drain (RunPending above needs one drain per link).
    std::vector<std::string> trace;
    TaskCompletionSource<int> source;
    Task<int> inner = AddOne(source.GetTask(), &trace);
    Task<int> outer = AddOne(inner, &trace);
    source.SetResult(1);
    MainThread::RunFrame();
    ASSERT_TRUE(outer.IsCompleted());
    EXPECT_EQ(outer.Result(), 3);

    // Work for the next frame waits, even when posted during the drain.
    int frames = 0;
    Task<> waiter = [](int* frames) -> Task<> {
        co_await NextFrame();
        ++*frames;
        co_await NextFrame();
        ++*frames;
    }(&frames);
    MainThread::RunFrame();
    EXPECT_EQ(frames, 1);
    MainThread::RunReady();  // later in the same frame
    EXPECT_EQ(frames, 1);
    MainThread::RunFrame();
    EXPECT_EQ(frames, 2);

    // A producer in flight is waited for: its result arrives in this drain.
    TaskCompletionSource<int> late;
    Task<int> fromWorker = AddOne(late.GetTask(), &trace);
    auto producer = std::make_shared<MainThread::Producer>();
    EXPECT_EQ(MainThread::ProducersInFlight(), 1);
    std::thread worker([late, held = std::move(producer)]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        late.SetResult(6);
        held.reset();
    });
    MainThread::RunFrame(30.0);
    worker.join();
    ASSERT_TRUE(fromWorker.IsCompleted());
    EXPECT_EQ(fromWorker.Result(), 7);
    EXPECT_EQ(MainThread::ProducersInFlight(), 0);

    // The budget bounds the drain: work that keeps posting more is left for the next frame.
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        MainThread::Post(again);
    };
    MainThread::Post(again);
    EXPECT_GE(MainThread::RunFrame(0.002), 1u);
    EXPECT_EQ(MainThread::PendingCount(), 1u);
    // Later drains of that frame share its budget: with it spent, what was queued runs and nothing more.
    const int spent = runs;
    EXPECT_EQ(MainThread::RunReady(), 1u);
    EXPECT_EQ(runs, spent + 1);
    EXPECT_EQ(MainThread::PendingCount(), 1u);
    const int before = runs;
    MainThread::Clear();
    EXPECT_EQ(MainThread::RunFrame(), 0u);
    EXPECT_EQ(runs, before);
}

// The first frame waits for loading work in flight within a budget of its own, which an unpaced loop sets to none
// so that it shows what the scene has at once.
TEST_F(TaskRules, TheFirstFrameWaitsForLoadingWorkWithinABudgetOfItsOwn)
{
    // A load that finishes a moment after it is begun.
    auto begin = [](TaskCompletionSource<int> source) {
        auto producer = std::make_shared<MainThread::Producer>();
        return std::thread([source, held = std::move(producer)]() mutable {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            source.SetResult(1);
            held.reset();
        });
    };
    for (const double budget : {30.0, 0.0}) {
        World world;
        world.SetFirstFrameDrainBudget(budget);
        TaskCompletionSource<int> source;
        std::vector<std::string> trace;
        Task<int> loaded = AddOne(source.GetTask(), &trace);
        std::thread worker = begin(source);
        // A drain with budget left ends as soon as the load is in; one without any does not wait for it.
        world.Step(1.0f / 60);
        EXPECT_EQ(loaded.IsCompleted(), budget > 0) << "budget " << budget;
        worker.join();
        MainThread::RunPending();
        EXPECT_TRUE(loaded.IsCompleted());
    }
}
