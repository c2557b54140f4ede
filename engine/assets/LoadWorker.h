#pragma once
// The loading thread: bundle files are opened, read and decompressed here, one job at a time, in order.
#include <functional>

namespace engine {

struct LoadWorker {
    // Thread-safe. A job must not throw (jobs report through their task). While it is queued or running it counts
    // as a main-thread producer (MainThread::Producer).
    static void Run(std::function<void()> job);
    // Before the program ends: waits for the running job and drops the queued ones (their tasks are abandoned),
    // so no job outlives what it reads and writes. Run afterwards starts the thread again.
    static void Shutdown();
};

}  // namespace engine
