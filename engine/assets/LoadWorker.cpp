#include "engine/assets/LoadWorker.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"

namespace engine {
namespace {

class Worker {
public:
    ~Worker() { Stop(); }

    void Push(std::function<void()> job)
    {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
        }
        ready_.notify_one();
    }

    // Waits for the running job; the queued ones are dropped (their tasks are abandoned). A later Push starts
    // the thread again.
    void Stop()
    {
        std::deque<std::function<void()>> dropped;
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            dropped.swap(jobs_);
        }
        ready_.notify_all();
        if (thread_.joinable()) thread_.join();
        std::lock_guard lock(mutex_);
        stop_ = false;
        // `dropped` goes here, on the caller's thread, after the worker has ended.
    }

private:
    void Loop()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (stop_ || jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            try {
                job();
            } catch (...) {
                // Jobs report their own failures; nothing may escape the thread.
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    bool stop_ = false;
    std::thread thread_;
};

Worker& TheWorker()
{
    static Worker worker;
    return worker;
}

}  // namespace

void LoadWorker::Run(std::function<void()> job)
{
    // Counted from now on: the frame's drain may wait for what the job posts when it ends.
    auto producer = std::make_shared<MainThread::Producer>();
    TheWorker().Push([job = std::move(job), producer]() mutable {
        job();
        job = nullptr;
        producer.reset();
    });
}

void LoadWorker::Shutdown() { TheWorker().Stop(); }

void LoadWorker::ForEach(std::size_t count, const std::function<void(std::size_t)>& body)
{
    // Helpers live for one call only: they are joined before it returns, so Shutdown's promise holds.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min({count, cores, kMostThreads});
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t i = next++; i < count; i = next++) body(i);
    };
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(run);
        } catch (const std::system_error&) {
            break;  // no more threads: the ones there are do the rest
        }
    }
    run();
    for (std::thread& h : helpers) h.join();
}

}  // namespace engine
