/*
 * Runs callbacks after a delay, measured on a scaled or unscaled clock. Schedule puts a new timer
 * in added_; Tick moves it to timers_, runs its callbacks and drops it once it is done. Handles
 * and the scheduler share each TimerData, so cancelling or pausing through a handle only changes
 * flags that the next Tick reads. Nothing but Tick takes entries out of the lists, which lets
 * callbacks schedule and cancel freely while it loops.
 */
#include "engine/core/Timer.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace detail {

struct TimerData {
    const Object* owner = nullptr;  // identity only
    std::shared_ptr<LifeToken> ownerLife;
    float duration = 0;
    std::function<void()> onComplete;
    TimerScheduler::UpdateFn onUpdate;
    bool looped = false;
    bool realTime = false;
    double startTime = 0;
    bool completed = false;
    bool cancelled = false;
    bool paused = false;
    double pausedAt = 0;
    // Points at one of the scheduler's two clock members, so it must not be called once the
    // scheduler is gone. Its destructor cancels the timers, and the methods here test Done()
    // before they read the clock.
    std::function<double()>* clock = nullptr;

    double Now() const { return (*clock)(); }
    bool Done() const { return completed || cancelled; }
    float Elapsed() const
    {
        // A finished timer reports its full duration, even if cancelled early: a 5 s timer
        // cancelled after 2 s gives 5 elapsed and 0 remaining.
        if (Done()) return duration;
        double now = paused ? pausedAt : Now();
        return static_cast<float>(now - startTime);
    }
};

}  // namespace detail

using detail::TimerData;

void TimerHandle::Cancel()
{
    if (timer_ && !timer_->Done()) timer_->cancelled = true;
}
void TimerHandle::Pause()
{
    if (auto t = timer_; t && !t->paused && !t->Done()) {
        t->paused = true;
        t->pausedAt = t->Now();
    }
}
void TimerHandle::Resume()
{
    if (auto t = timer_; t && t->paused && !t->Done()) {
        t->paused = false;
        // Moves the start forward by the length of the pause. Started at 10, paused at 12 and
        // resumed at 15, the start becomes 13 and the elapsed time is still 2.
        t->startTime += t->Now() - t->pausedAt;
    }
}
bool TimerHandle::IsDone() const
{
    auto t = timer_;
    return !t || t->Done();
}
bool TimerHandle::IsCancelled() const
{
    auto t = timer_;
    return t && t->cancelled;
}
bool TimerHandle::IsPaused() const
{
    auto t = timer_;
    return t && t->paused;
}
bool TimerHandle::IsLooped() const
{
    auto t = timer_;
    return t && t->looped;
}
float TimerHandle::Duration() const
{
    auto t = timer_;
    return t ? t->duration : 0.0f;
}
float TimerHandle::TimeElapsed() const
{
    auto t = timer_;
    return t ? t->Elapsed() : 0.0f;
}
float TimerHandle::TimeRemaining() const
{
    auto t = timer_;
    return t ? std::max(0.0f, t->duration - t->Elapsed()) : 0.0f;
}

TimerScheduler::TimerScheduler(std::function<double()> scaledClock, std::function<double()> unscaledClock)
    : scaledClock_(std::move(scaledClock)), unscaledClock_(std::move(unscaledClock))
{
}

TimerScheduler::~TimerScheduler()
{
    // Handles may outlive the scheduler: leave them finished, with nothing pointing back here.
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list) {
            t->cancelled = true;
            t->onComplete = nullptr;
            t->onUpdate = nullptr;
            t->ownerLife.reset();
        }
}

TimerHandle TimerScheduler::Schedule(const Object* owner, float duration, std::function<void()> onComplete,
                                     UpdateFn onUpdate, bool looped, bool realTime)
{
    auto t = std::make_shared<TimerData>();
    t->owner = owner;
    if (owner) t->ownerLife = owner->Life();
    t->duration = std::max(0.0f, duration);
    t->onComplete = std::move(onComplete);
    t->onUpdate = std::move(onUpdate);
    t->looped = looped;
    t->realTime = realTime;
    // The choice is fixed for the timer's life; startTime, pausedAt and later readings must come
    // from the same clock to be comparable.
    t->clock = realTime ? &unscaledClock_ : &scaledClock_;
    t->startTime = t->Now();
    added_.push_back(t);
    return TimerHandle(t);
}

void TimerScheduler::CancelOwnedBy(const Object* owner)
{
    // Timers made without an owner store null, so a null argument would otherwise cancel all of
    // them.
    if (!owner) return;
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list)
            if (t->owner == owner) t->cancelled = true;
}

void TimerScheduler::CancelAll()
{
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list) t->cancelled = true;
}

std::size_t TimerScheduler::ActiveCount() const
{
    std::size_t n = 0;
    for (auto* list : {&timers_, &added_})
        for (auto& t : *list)
            if (!t->Done()) ++n;
    return n;
}

void TimerScheduler::Tick()
{
    // Timers made during this tick start ticking next frame.
    timers_.insert(timers_.end(), added_.begin(), added_.end());
    added_.clear();
    ticking_ = true;
    // Stays valid through the loop: callbacks that schedule add to added_, so timers_ neither
    // grows nor reallocates here.
    std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TimerData> t = timers_[i];
        if (t->Done() || t->paused) continue;
        if (t->ownerLife && !t->ownerLife->alive) {
            t->cancelled = true;
            continue;
        }
        double now = t->Now();
        float elapsed = static_cast<float>(now - t->startTime);
        bool reached = elapsed >= t->duration;
        if (t->onUpdate) {
            try {
                t->onUpdate(reached ? t->duration : elapsed);
            } catch (...) {
                Log::Exception(std::current_exception(), "timer update");
            }
        }
        // The update may have cancelled it, or destroyed its owner's state.
        if (!reached || t->Done()) continue;
        // Restarting from now drops the overshoot: a 1 s loop started at 0 and ticked at 1.3 is
        // next due at 2.3, not 2.
        if (t->looped)
            t->startTime = now;
        else
            t->completed = true;
        // The state is already updated, so inside its own completion a one-shot timer reads as
        // done and Cancel has no effect, while a looped one can still be cancelled and is then
        // removed below.
        if (t->onComplete) {
            try {
                t->onComplete();
            } catch (...) {
                Log::Exception(std::current_exception(), "timer completion");
            }
        }
    }
    ticking_ = false;
    // Waits until the loop has ended, because a callback may cancel its own timer and must not be
    // destroyed while it is running.
    for (auto& t : timers_) {
        if (!t->Done()) continue;
        // Release what the callbacks hold; handles keep only the state.
        t->onComplete = nullptr;
        t->onUpdate = nullptr;
        t->ownerLife.reset();
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return t->Done(); }), timers_.end());
}

}  // namespace engine
