#include "engine/core/MainThread.h"

#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> items;
    std::thread::id mainId = std::this_thread::get_id();
};

Queue& TheQueue()
{
    static Queue* queue = new Queue();  // outlives static teardown: workers may still post
    return *queue;
}

// Touch the queue during static initialisation so the main id is the thread that runs main().
[[maybe_unused]] const bool queueReady = (TheQueue(), true);

}  // namespace

void MainThread::Post(std::function<void()> work)
{
    if (!work) return;
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.items.push_back(std::move(work));
}

std::size_t MainThread::RunPending()
{
    Queue& q = TheQueue();
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        batch.swap(q.items);
    }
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

std::size_t MainThread::PendingCount()
{
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.items.size();
}

void MainThread::Clear()
{
    Queue& q = TheQueue();
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(q.mutex);
        dropped.swap(q.items);
    }
    // Destroyed outside the lock: a dropped item may own a coroutine whose teardown posts again.
    dropped.clear();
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
