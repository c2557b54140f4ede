#pragma once
// Task<T>: an eager C++20 coroutine result with a completion source.
//  - Awaiting a task that is already complete continues at once, in the same call.
//  - Otherwise the awaiting routine resumes on the main thread through MainThread::Post: in the frame's drain of
//    the queue when the task completes during it (a chain of awaits unwinds in one frame, within the drain's
//    budget), else at the next frame's drain. Never inside the call that completes the task.
//  - A failure that nothing observes (awaited, Result(), Exception()) is logged when the last reference goes.
//  - A routine waiting on a task whose producer is gone for good (completion source dropped without a result)
//    is destroyed rather than leaked; it never resumes.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"

namespace engine {

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

namespace detail {

// Owns a suspended coroutine until it is resumed; destroys it if it never is.
class SuspendedRoutine {
public:
    explicit SuspendedRoutine(std::coroutine_handle<> handle) : handle_(handle) {}
    SuspendedRoutine(const SuspendedRoutine&) = delete;
    SuspendedRoutine& operator=(const SuspendedRoutine&) = delete;
    ~SuspendedRoutine()
    {
        if (handle_) handle_.destroy();
    }
    void Resume()
    {
        auto h = std::exchange(handle_, {});
        if (h) h.resume();
    }
    // Lets go without destroying (the routine goes on some other way).
    void Release() { handle_ = {}; }

private:
    std::coroutine_handle<> handle_;
};

class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    ~TaskStateBase()
    {
        if (error_ && !observed_) {
            try {
                Log::Write(LogType::Exception, Log::Describe(error_), "in an unobserved task");
            } catch (...) {
            }
        }
    }

    bool IsCompleted() const
    {
        std::lock_guard lock(mutex_);
        return completed_;
    }
    bool IsFaulted() const
    {
        std::lock_guard lock(mutex_);
        return completed_ && error_ != nullptr;
    }
    std::exception_ptr Error()
    {
        std::lock_guard lock(mutex_);
        observed_ = true;
        return error_;
    }
    void MarkObserved()
    {
        std::lock_guard lock(mutex_);
        observed_ = true;
    }

    // Registers a suspended routine; false when the task completed meanwhile (the caller then continues at once).
    bool AddWaiter(std::coroutine_handle<> handle)
    {
        std::lock_guard lock(mutex_);
        observed_ = true;
        if (completed_) return false;
        waiters_.push_back(std::make_shared<SuspendedRoutine>(handle));
        return true;
    }

    // Runs `callback` now when completed, else posts it to the main thread at completion.
    void AddCallback(std::function<void()> callback)
    {
        {
            std::lock_guard lock(mutex_);
            observed_ = true;
            if (!completed_) {
                callbacks_.push_back(std::move(callback));
                return;
            }
        }
        callback();
    }

    bool TryFail(std::exception_ptr error)
    {
        return Finish([&] { error_ = std::move(error); });
    }

    // The producer is gone without a result: waiting routines can never resume, so they are destroyed.
    void Abandon()
    {
        std::vector<std::shared_ptr<SuspendedRoutine>> waiters;
        std::vector<std::function<void()>> callbacks;
        {
            std::lock_guard lock(mutex_);
            if (completed_) return;
            waiters.swap(waiters_);
            callbacks.swap(callbacks_);
        }
        waiters.clear();
    }

protected:
    template <class SetFn>
    bool Finish(SetFn&& set)
    {
        std::vector<std::shared_ptr<SuspendedRoutine>> waiters;
        std::vector<std::function<void()>> callbacks;
        {
            std::lock_guard lock(mutex_);
            if (completed_) return false;
            set();
            completed_ = true;
            waiters.swap(waiters_);
            callbacks.swap(callbacks_);
        }
        for (auto& waiter : waiters) MainThread::Post([waiter] { waiter->Resume(); });
        for (auto& callback : callbacks) MainThread::Post(std::move(callback));
        return true;
    }

    void RethrowIfFailed()
    {
        std::lock_guard lock(mutex_);
        observed_ = true;
        if (!completed_) throw std::logic_error("the task has not completed");
        if (error_) std::rethrow_exception(error_);
    }

    mutable std::mutex mutex_;
    bool completed_ = false;
    bool observed_ = false;
    std::exception_ptr error_;
    std::vector<std::shared_ptr<SuspendedRoutine>> waiters_;
    std::vector<std::function<void()>> callbacks_;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    bool TrySet(T value)
    {
        return Finish([&] { value_.emplace(std::move(value)); });
    }
    const T& Get()
    {
        RethrowIfFailed();
        return *value_;
    }
    T Take()
    {
        RethrowIfFailed();
        if constexpr (std::is_copy_constructible_v<T>)
            return *value_;
        else
            return std::move(*value_);
    }

private:
    std::optional<T> value_;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    bool TrySet()
    {
        return Finish([] {});
    }
    void Get() { RethrowIfFailed(); }
    void Take() { RethrowIfFailed(); }
};

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() const { return state->IsCompleted(); }
    bool await_suspend(std::coroutine_handle<> handle) { return state->AddWaiter(handle); }
    T await_resume() { return state->Take(); }
};

template <class T>
class PromiseBase {
public:
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { state_->TryFail(std::current_exception()); }
    ~PromiseBase()
    {
        // Destroyed before finishing (its own wait was abandoned): pass the abandonment on.
        if (state_) state_->Abandon();
    }

protected:
    std::shared_ptr<TaskState<T>> state_ = std::make_shared<TaskState<T>>();
};

}  // namespace detail

template <class T>
class Task {
public:
    using ValueType = T;

    struct promise_type : detail::PromiseBase<T> {
        Task get_return_object() { return Task(this->state_); }
        template <class U = T>
        void return_value(U&& value)
        {
            this->state_->TrySet(T(std::forward<U>(value)));
        }
    };

    Task() = default;

    static Task FromResult(T value)
    {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->TrySet(std::move(value));
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error)
    {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->TryFail(std::move(error));
        return Task(std::move(state));
    }

    bool IsValid() const { return state_ != nullptr; }
    bool IsCompleted() const { return State().IsCompleted(); }
    bool IsFaulted() const { return State().IsFaulted(); }
    // The failure, or null; reading it counts as observing it.
    std::exception_ptr Exception() const { return State().Error(); }
    // The value; rethrows the failure; throws std::logic_error while not completed.
    const T& Result() const { return State().Get(); }

    // Runs `callback` now when completed, else on the main thread once completed.
    void OnCompleted(std::function<void()> callback) const { State().AddCallback(std::move(callback)); }

    detail::TaskAwaiter<T> operator co_await() const
    {
        State();
        return detail::TaskAwaiter<T>{state_};
    }

private:
    friend class TaskCompletionSource<T>;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
    detail::TaskState<T>& State() const
    {
        if (!state_) throw std::logic_error("empty task");
        return *state_;
    }
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <>
class Task<void> {
public:
    using ValueType = void;

    struct promise_type : detail::PromiseBase<void> {
        Task get_return_object() { return Task(this->state_); }
        void return_void() { this->state_->TrySet(); }
    };

    Task() = default;

    static Task FromResult()
    {
        auto state = std::make_shared<detail::TaskState<void>>();
        state->TrySet();
        return Task(std::move(state));
    }
    static Task CompletedTask() { return FromResult(); }
    static Task FromException(std::exception_ptr error)
    {
        auto state = std::make_shared<detail::TaskState<void>>();
        state->TryFail(std::move(error));
        return Task(std::move(state));
    }

    bool IsValid() const { return state_ != nullptr; }
    bool IsCompleted() const { return State().IsCompleted(); }
    bool IsFaulted() const { return State().IsFaulted(); }
    std::exception_ptr Exception() const { return State().Error(); }
    void Result() const { State().Get(); }
    void OnCompleted(std::function<void()> callback) const { State().AddCallback(std::move(callback)); }

    detail::TaskAwaiter<void> operator co_await() const
    {
        State();
        return detail::TaskAwaiter<void>{state_};
    }

private:
    friend class TaskCompletionSource<void>;
    explicit Task(std::shared_ptr<detail::TaskState<void>> state) : state_(std::move(state)) {}
    detail::TaskState<void>& State() const
    {
        if (!state_) throw std::logic_error("empty task");
        return *state_;
    }
    std::shared_ptr<detail::TaskState<void>> state_;
};

namespace detail {
template <class T>
struct CompletionSourceCore {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    CompletionSourceCore() = default;
    CompletionSourceCore(const CompletionSourceCore&) = delete;
    CompletionSourceCore& operator=(const CompletionSourceCore&) = delete;
    ~CompletionSourceCore() { state->Abandon(); }
};
}  // namespace detail

// Copies share one task. When the last copy goes without a result, routines awaiting the task are dropped.
template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : core_(std::make_shared<detail::CompletionSourceCore<T>>()) {}

    Task<T> GetTask() const { return Task<T>(core_->state); }
    bool IsCompleted() const { return core_->state->IsCompleted(); }

    // Throws std::logic_error when the task already completed.
    void SetResult(T value)
    {
        if (!TrySetResult(std::move(value))) throw std::logic_error("the task was already completed");
    }
    bool TrySetResult(T value) { return core_->state->TrySet(std::move(value)); }
    void SetException(std::exception_ptr error)
    {
        if (!TrySetException(std::move(error))) throw std::logic_error("the task was already completed");
    }
    bool TrySetException(std::exception_ptr error) { return core_->state->TryFail(std::move(error)); }

private:
    std::shared_ptr<detail::CompletionSourceCore<T>> core_;
};

template <>
class TaskCompletionSource<void> {
public:
    TaskCompletionSource() : core_(std::make_shared<detail::CompletionSourceCore<void>>()) {}

    Task<void> GetTask() const { return Task<void>(core_->state); }
    bool IsCompleted() const { return core_->state->IsCompleted(); }

    void SetResult()
    {
        if (!TrySetResult()) throw std::logic_error("the task was already completed");
    }
    bool TrySetResult() { return core_->state->TrySet(); }
    void SetException(std::exception_ptr error)
    {
        if (!TrySetException(std::move(error))) throw std::logic_error("the task was already completed");
    }
    bool TrySetException(std::exception_ptr error) { return core_->state->TryFail(std::move(error)); }

private:
    std::shared_ptr<detail::CompletionSourceCore<void>> core_;
};

// `co_await NextFrame();` resumes in the next frame's drain of the main-thread queue (never the current one).
// `co_await NextFrame(this);` the same, but when `owner` was destroyed meanwhile the routine is dropped instead.
struct NextFrame {
    NextFrame() = default;
    explicit NextFrame(const Object* owner) : ownerLife(owner ? owner->Life() : nullptr) {}
    std::shared_ptr<LifeToken> ownerLife;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        auto routine = std::make_shared<detail::SuspendedRoutine>(handle);
        MainThread::PostNextFrame([routine, life = ownerLife] {
            if (!life || life->alive) routine->Resume();
        });
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
