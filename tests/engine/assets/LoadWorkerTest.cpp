#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/assets/LoadWorker.h"
#include "engine/core/MainThread.h"

namespace {

using namespace std::chrono_literals;

// The end of a run: the job under way finishes, queued jobs never start (they would outlive what they fill),
// and the worker takes jobs again afterwards.
TEST(LoadWorkerTest, ShutdownWaitsForTheRunningJobDropsTheQueuedOnesAndCanStartAgain)
{
    std::atomic<bool> started{false}, finished{false};
    std::atomic<int> queuedRan{0};
    engine::LoadWorker::Run([&] {
        started = true;
        std::this_thread::sleep_for(100ms);
        finished = true;
    });
    for (int i = 0; i < 5; ++i) engine::LoadWorker::Run([&] { ++queuedRan; });
    while (!started) std::this_thread::sleep_for(1ms);

    engine::LoadWorker::Shutdown();
    EXPECT_TRUE(finished) << "the running job ends before Shutdown returns";
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(queuedRan, 0) << "queued jobs are dropped";

    std::atomic<bool> again{false};
    engine::LoadWorker::Run([&] { again = true; });
    for (int i = 0; i < 2000 && !again; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(again);
    engine::LoadWorker::Shutdown();
    engine::MainThread::Clear();
}

}  // namespace

// A job's pieces: each index runs exactly once, however many there are against the helper threads, and the
// call returns only when all have run.
TEST(LoadWorkerTest, ForEachRunsEveryIndexOnceBeforeItReturns)
{
    for (std::size_t count : {0u, 1u, 3u, 100u}) {
        std::vector<std::atomic<int>> runs(count);
        engine::LoadWorker::ForEach(count, [&](std::size_t i) {
            std::this_thread::sleep_for(100us);
            ++runs[i];
        });
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i], 1) << "index " << i << " of " << count;
    }
}

// The pieces run side by side on a few threads, never on more than kMostThreads at once.
TEST(LoadWorkerTest, ForEachRunsItsPiecesOnAFewThreadsAtOnce)
{
    std::atomic<int> running{0}, most{0};
    engine::LoadWorker::ForEach(64, [&](std::size_t) {
        const int now = ++running;
        for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
        }
        std::this_thread::sleep_for(2ms);
        --running;
    });
    EXPECT_LE(most, static_cast<int>(engine::LoadWorker::kMostThreads));
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_GT(most, 1) << "the pieces ran one after another";
    }
}
