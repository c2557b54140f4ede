#include "engine/assets/LoadWorker.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/MainThread.h"

namespace engine {
namespace {

class Worker {
public:
    ~Worker()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        ready_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Push(std::function<void()> job)
    {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
        }
        ready_.notify_one();
    }

private:
    void Loop()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (jobs_.empty()) return;  // stopping, nothing left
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

}  // namespace engine
