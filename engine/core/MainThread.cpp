#include "engine/core/MainThread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using Batch = std::deque<std::function<void()>>;

struct Queue {
    std::mutex mutex;
    std::condition_variable changed;  // work posted or a producer done
    Batch items;
    Batch nextFrame;
    int producers = 0;
    Clock::time_point frameDeadline = Clock::time_point::max();  // the current frame's drain budget ends here
    std::thread::id mainId = std::this_thread::get_id();
};

Queue& TheQueue()
{
    static Queue* queue = new Queue();  // outlives static teardown: workers may still post
    return *queue;
}

// Touch the queue during static initialisation so the main id is the thread that runs main().
[[maybe_unused]] const bool queueReady = (TheQueue(), true);

// Takes the queued work, first releasing what waited for a new frame.
Batch TakeForNewFrame(Queue& q)
{
    std::lock_guard lock(q.mutex);
    Batch batch;
    batch.swap(q.nextFrame);
    for (auto& item : q.items) batch.push_back(std::move(item));
    q.items.clear();
    return batch;
}

std::size_t RunBatch(Batch& batch)
{
    std::size_t ran = 0;
    while (!batch.empty()) {
        std::function<void()> work = std::move(batch.front());
        batch.pop_front();
        try {
            work();
        } catch (...) {
            Log::Exception(std::current_exception(), "main-thread work");
        }
        ++ran;
    }
    return ran;
}

}  // namespace

void MainThread::Post(std::function<void()> work)
{
    if (!work) return;
    Queue& q = TheQueue();
    {
        std::lock_guard lock(q.mutex);
        q.items.push_back(std::move(work));
    }
    q.changed.notify_all();
}

void MainThread::PostNextFrame(std::function<void()> work)
{
    if (!work) return;
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.nextFrame.push_back(std::move(work));
}

std::size_t MainThread::RunPending()
{
    Batch batch = TakeForNewFrame(TheQueue());
    return RunBatch(batch);
}

namespace {

std::size_t Drain(double budgetSeconds, bool newFrame)
{
    Queue& q = TheQueue();
    auto deadline = Clock::now() +
        std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(budgetSeconds > 0 ? budgetSeconds : 0));
    // Later drains of a frame share its budget: a frame waits for loading work at most once over.
    if (newFrame)
        q.frameDeadline = deadline;
    else
        deadline = std::min(deadline, q.frameDeadline);
    Batch batch;
    if (newFrame) {
        batch = TakeForNewFrame(q);
    } else {
        std::lock_guard lock(q.mutex);
        batch.swap(q.items);
    }
    std::size_t ran = RunBatch(batch);
    while (Clock::now() < deadline) {
        {
            std::unique_lock lock(q.mutex);
            q.changed.wait_until(lock, deadline, [&] { return !q.items.empty() || q.producers == 0; });
            if (q.items.empty()) break;  // nothing more is coming, or the budget is spent
            batch.swap(q.items);
        }
        ran += RunBatch(batch);
    }
    return ran;
}

}  // namespace

std::size_t MainThread::RunFrame(double budgetSeconds) { return Drain(budgetSeconds, true); }

std::size_t MainThread::RunReady(double budgetSeconds) { return Drain(budgetSeconds, false); }

std::size_t MainThread::PendingCount()
{
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.items.size() + q.nextFrame.size();
}

void MainThread::Clear()
{
    Queue& q = TheQueue();
    Batch dropped, droppedNext;
    {
        std::lock_guard lock(q.mutex);
        dropped.swap(q.items);
        droppedNext.swap(q.nextFrame);
    }
    // Destroyed outside the lock: a dropped item may own a coroutine whose teardown posts again.
    dropped.clear();
    droppedNext.clear();
}

MainThread::Producer::Producer()
{
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    ++q.producers;
}

MainThread::Producer::~Producer()
{
    Queue& q = TheQueue();
    {
        std::lock_guard lock(q.mutex);
        --q.producers;
    }
    q.changed.notify_all();
}

int MainThread::ProducersInFlight()
{
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.producers;
}

bool MainThread::IsMainThread()
{
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.mainId == std::this_thread::get_id();
}

void MainThread::BindToCurrentThread()
{
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.mainId = std::this_thread::get_id();
}

}  // namespace engine
