#pragma once
// The loading thread: bundle files are opened, read and decompressed here, one job at a time, in order.
#include <functional>

namespace engine {

struct LoadWorker {
    // Thread-safe. A job must not throw (jobs report through their task). While it is queued or running it counts
    // as a main-thread producer (MainThread::Producer).
    static void Run(std::function<void()> job);
};

}  // namespace engine
