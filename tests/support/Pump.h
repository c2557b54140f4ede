#pragma once
// Waiting for work queued on the engine's main thread, with a guard so a broken build fails instead of hanging.
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

namespace pondtest {

// Drains the main-thread queue until `done` holds; false after `guard` (a hang guard, not a timing check).
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds guard = std::chrono::seconds(30));

// The message of the exception `fn` throws, or "" when it throws none.
template <class F>
std::string FailureOf(F&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace pondtest
