#pragma once
// The main-thread work queue: any thread posts, the frame loop drains it in its first phase.
// A frame's drain also runs what becomes ready while it runs (a continuation posting the next, a loading job
// finishing), within a time budget, so a chain of short waits costs no extra frames.
#include <cstddef>
#include <functional>

namespace engine {

struct MainThread {
    // Default time a frame's drain may spend on work that arrives while it runs (seconds).
    static constexpr double kFrameBudget = 0.005;

    // Thread-safe. The work runs on the main thread at the next drain (RunPending or RunFrame).
    static void Post(std::function<void()> work);
    // Thread-safe. The work waits for the next frame: it runs at the first drain that starts after this call.
    static void PostNextFrame(std::function<void()> work);

    // Runs the work queued before this call, in posting order; work posted meanwhile waits for the next call.
    // An exception from a work item is logged and the rest still run. Returns how many items ran.
    static std::size_t RunPending();
    // The frame loop's drain: runs the work queued before this call, then, until `budgetSeconds` have passed,
    // work posted meanwhile, waiting for producers in flight (see Producer) while the queue is empty. Work
    // posted for the next frame during the call waits. Returns how many items ran.
    static std::size_t RunFrame(double budgetSeconds = kFrameBudget);
    // The same later in a frame: next-frame work keeps waiting, and it waits only within what is left of the
    // budget the frame's RunFrame started (a frame waits for loading work once over, not once per drain).
    static std::size_t RunReady(double budgetSeconds = kFrameBudget);
    static std::size_t PendingCount();
    // Drops queued work without running it (tests, shutdown).
    static void Clear();

    // Held by work in flight on another thread that will post here when done (a loading job): a frame's
    // drain waits for it, within its budget, rather than leaving its result for a later frame.
    class Producer {
    public:
        Producer();
        ~Producer();
        Producer(const Producer&) = delete;
        Producer& operator=(const Producer&) = delete;
    };
    static int ProducersInFlight();

    // The main thread is the one that first touched the engine (static initialisation), or the last to call
    // BindToCurrentThread.
    static bool IsMainThread();
    static void BindToCurrentThread();
};

}  // namespace engine
