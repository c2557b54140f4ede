#pragma once
// Timer scheduler: ticks once a frame in the timer phase, after the updates.
//  - onUpdate gets the seconds elapsed since the timer started (or last looped), clamped to the duration on the
//    last tick; onComplete runs when the duration is reached.
//  - A looped timer restarts from the completing frame, so it completes at most once a frame (a 0 s looped timer
//    fires once per frame).
//  - Scaled engine time unless realTime; an owner's destruction cancels its timers; cancelling an empty or
//    finished timer does nothing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
struct TimerData;
}

class TimerHandle {
public:
    TimerHandle() = default;
    void Cancel();
    void Pause();
    void Resume();
    bool IsValid() const { return timer_ != nullptr; }
    bool IsDone() const;  // completed (not looped), cancelled, or dropped with its owner
    bool IsCancelled() const;
    bool IsPaused() const;
    bool IsLooped() const;
    float Duration() const;
    float TimeElapsed() const;
    float TimeRemaining() const;
    bool operator==(const TimerHandle& o) const { return timer_ == o.timer_; }

private:
    friend class TimerScheduler;
    explicit TimerHandle(std::shared_ptr<detail::TimerData> timer) : timer_(std::move(timer)) {}
    // Shared: the handle still tells the state after the scheduler let go (callbacks are released then).
    std::shared_ptr<detail::TimerData> timer_;
};

class TimerScheduler {
public:
    using UpdateFn = std::function<void(float elapsedSeconds)>;

    // `clock` gives scaled and unscaled time in seconds.
    TimerScheduler(std::function<double()> scaledClock, std::function<double()> unscaledClock);
    ~TimerScheduler();

    TimerHandle Schedule(const Object* owner, float duration, std::function<void()> onComplete,
                         UpdateFn onUpdate = nullptr, bool looped = false, bool realTime = false);
    TimerHandle ScheduleOnce(const Object* owner, float duration, std::function<void()> onComplete,
                             UpdateFn onUpdate = nullptr, bool realTime = false)
    {
        return Schedule(owner, duration, std::move(onComplete), std::move(onUpdate), false, realTime);
    }
    TimerHandle After(float duration, std::function<void()> onComplete)
    {
        return Schedule(nullptr, duration, std::move(onComplete));
    }
    static void Cancel(TimerHandle& handle) { handle.Cancel(); }

    // Cancels every timer whose owner is `owner` (the destroy phase calls it).
    void CancelOwnedBy(const Object* owner);
    void CancelAll();
    std::size_t ActiveCount() const;

    // One frame's tick. Exceptions from callbacks are logged; the other timers still run.
    void Tick();

private:
    std::function<double()> scaledClock_;
    std::function<double()> unscaledClock_;
    std::vector<std::shared_ptr<detail::TimerData>> timers_;
    std::vector<std::shared_ptr<detail::TimerData>> added_;
    bool ticking_ = false;
};

}  // namespace engine
