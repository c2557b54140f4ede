/*
 * Waits on a condition by running queued main-thread work from the calling thread, with no world
 * involved.
 */
#include "tests/support/Pump.h"

#include <thread>

#include "engine/core/MainThread.h"

namespace pondtest {

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds guard)
{
    const auto until = std::chrono::steady_clock::now() + guard;
    // A condition that already holds returns true without running the queue.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        engine::MainThread::RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace pondtest
