#pragma once
// Waiting inside a Task routine on engine time.
//   co_await WaitForSeconds(1.0f, this);   resumes in the timer phase once the time has passed (scaled time unless
//                                          realTime); when `owner` is destroyed first the routine is dropped.
#include <coroutine>
#include <memory>

#include "engine/core/Task.h"
#include "engine/core/World.h"

namespace engine {

struct WaitForSeconds {
    float seconds = 0;
    const Object* owner = nullptr;
    bool realTime = false;

    WaitForSeconds(float s, const Object* o = nullptr, bool real = false) : seconds(s), owner(o), realTime(real) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        auto routine = std::make_shared<detail::SuspendedRoutine>(handle);
        // The timer holds the routine: cancelled with its owner, it releases (destroys) it.
        try {
            engine::Schedule(
                owner, seconds, [routine] { routine->Resume(); }, nullptr, false, realTime);
        } catch (...) {
            routine->Release();  // the exception goes on into the routine, which must stay alive
            throw;
        }
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
