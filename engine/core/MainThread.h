#pragma once
// The main-thread work queue: any thread posts, the frame loop drains it in its first phase.
#include <cstddef>
#include <functional>

namespace engine {

struct MainThread {
    // Thread-safe. The work runs on the main thread at the next RunPending.
    static void Post(std::function<void()> work);
    // Runs the work queued before this call, in posting order; work posted meanwhile waits for the next call.
    // An exception from a work item is logged and the rest still run. Returns how many items ran.
    static std::size_t RunPending();
    static std::size_t PendingCount();
    // Drops queued work without running it (tests, shutdown).
    static void Clear();

    // The main thread is the one that first touched the engine (static initialisation), or the last to call
    // BindToCurrentThread.
    static bool IsMainThread();
    static void BindToCurrentThread();
};

}  // namespace engine
