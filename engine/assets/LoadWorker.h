#pragma once
// The loading thread: bundle files are opened, read and decompressed here, one job at a time, in order.
#include <cstddef>
#include <functional>

namespace engine {

struct LoadWorker {
    // Thread-safe. A job must not throw (jobs report through their task). While it is queued or running it counts
    // as a main-thread producer (MainThread::Producer).
    static void Run(std::function<void()> job);
    // Before the program ends: waits for the running job and drops the queued ones (their tasks are abandoned),
    // so no job outlives what it reads and writes. Run afterwards starts the thread again.
    static void Shutdown();
    // Runs body(0) .. body(count - 1) spread over the calling thread and a few helper threads (kMostThreads in all
    // at most), and returns when all have run. For a job's independent pieces (decoding a bundle's pictures); body
    // must not throw.
    static void ForEach(std::size_t count, const std::function<void(std::size_t)>& body);
    // Each thread that allocates keeps a heap of its own, which what the loaded assets keep pins in place for the
    // whole run: more threads than this cost the start little time and the run megabytes.
    static constexpr std::size_t kMostThreads = 4;
};

}  // namespace engine
