/*
 * Checks the log and the main-thread work queue, alone and with several threads. A LogCapture or a
 * listener added by hand takes in what is logged; work posted with MainThread::Post waits until
 * the test calls RunPending. Where workers log and post a known amount, they are joined before the
 * totals are compared, so the counts are final.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "tests/support/LogCapture.h"

using pondtest::LogCapture;

using namespace engine;

TEST(Log, ListenersGetKindMessageAndStackUntilRemoved)
{
    LogCapture capture;
    Log::Info("hello");
    Log::Warning("careful");
    Log::Write(LogType::Exception, "boom", "in Update");
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].type, LogType::Log);
    EXPECT_EQ(entries[1].type, LogType::Warning);
    EXPECT_EQ(entries[2].type, LogType::Exception);
    EXPECT_EQ(entries[2].message, "boom");
    EXPECT_EQ(entries[2].stack, "in Update");
    EXPECT_STREQ(LogTypeName(LogType::Assert), "Assert");
    EXPECT_STREQ(LogTypeName(LogType::Error), "Error");
}

TEST(Log, ThrowingListenerDoesNotStopOthers)
{
    LogCapture capture;
    // Logging must not pass this exception on to the caller, and the capture must still get the
    // entry.
    int id = Log::AddListener([](LogType, const std::string&, const std::string&) { throw std::runtime_error("x"); });
    Log::Error("after a throwing listener");
    Log::RemoveListener(id);
    EXPECT_TRUE(capture.Contains("after a throwing listener"));
}

TEST(Log, AnyThreadMayLogAndPost)
{
    LogCapture capture;
    std::vector<std::thread> threads;
    std::atomic<int> ran{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                Log::Info("worker");
                // ran is a local taken by reference, so the queue must be drained before this test
                // returns.
                MainThread::Post([&] { ran++; });
            }
            EXPECT_FALSE(MainThread::IsMainThread());
        });
    for (auto& t : threads) t.join();
    EXPECT_TRUE(MainThread::IsMainThread());
    EXPECT_EQ(capture.Entries().size(), 400u);
    MainThread::RunPending();
    EXPECT_EQ(ran.load(), 400);
}

TEST(MainThread, RunsInOrderAndLeavesWorkPostedDuringTheRunForNextTime)
{
    LogCapture capture;
    std::vector<int> order;
    MainThread::Post([&] { order.push_back(1); });
    MainThread::Post([&] {
        order.push_back(2);
        MainThread::Post([&] { order.push_back(4); });
        throw std::runtime_error("work failed");
    });
    MainThread::Post([&] { order.push_back(3); });
    // Three items were queued, so three count, the throwing one included; the item posted by the
    // second waits and makes the next call return 1.
    EXPECT_EQ(MainThread::RunPending(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(capture.Contains("work failed"));
    EXPECT_EQ(MainThread::RunPending(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(Log, NoListenerCallAfterRemoveReturnsEvenWithWorkersLogging)
{
    Log::SetQuiet(true);
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < 3; ++t)
        workers.emplace_back([&] {
            while (!stop.load()) Log::Info("busy");
        });
    for (int round = 0; round < 50; ++round) {
        auto alive = std::make_shared<std::atomic<bool>>(true);
        std::atomic<int> lateCalls{0};
        // alive turns false only after RemoveListener has returned, so a call that starts later
        // would raise lateCalls. The shared pointer is held by value, so the flag lives as long as
        // the listener.
        int id = Log::AddListener([alive, &lateCalls](LogType, const std::string&, const std::string&) {
            if (!alive->load()) lateCalls++;
        });
        std::this_thread::yield();
        Log::RemoveListener(id);
        alive->store(false);
        std::this_thread::yield();
        EXPECT_EQ(lateCalls.load(), 0);
    }
    // A listener may remove itself.
    int self = 0;
    self = Log::AddListener([&self](LogType, const std::string& m, const std::string&) {
        // self is read only for this message, which is logged after AddListener has returned the
        // id; the workers' "busy" calls do not touch it.
        if (m == "remove me") Log::RemoveListener(self);
    });
    Log::Info("remove me");
    stop = true;
    for (auto& w : workers) w.join();
    Log::SetQuiet(false);
}
