#pragma once
// Callbacks with identity and callback lists.
//  - Callback(obj, &C::Method): two callbacks made for the same object and member function are equal, so a newly
//    made one removes the registered one. A callback bound to an engine Object does nothing once it is destroyed.
//  - Callback(fn): a plain function; equal only to its own copies.
//  - CallbackList: Add appends; Remove drops the last equal entry (absent: nothing); Raise runs over a snapshot, so
//    handlers may add, remove or raise again while being raised; value lists return the last handler's result.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/SnapshotList.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

template <class Signature>
class Callback;

namespace detail {
inline std::uint64_t NextCallbackId()
{
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace detail

template <class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    // A plain function or lambda; it gets an identity of its own, shared by its copies.
    template <
        class F,
        class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> && std::is_invocable_r_v<R, F&, Args...>>>
    Callback(F&& fn) : fn_(std::forward<F>(fn)), functionId_(detail::NextCallbackId())
    {
    }

    // `method` may belong to a base class of T; identity is the (adjusted) object and the member function.
    template <class T, class C, class M>
    Callback(T* object, M C::*method)
    {
        static_assert(std::is_member_function_pointer_v<M C::*>, "needs a member function");
        static_assert(std::is_base_of_v<C, T>, "the member function belongs to another class");
        static_assert(sizeof(method) <= sizeof(methodBytes_), "member function pointer too large");
        C* target = object;
        target_ = static_cast<const void*>(target);
        methodType_ = &typeid(method);
        std::memcpy(methodBytes_, &method, sizeof(method));
        if constexpr (std::is_base_of_v<Object, T>) {
            if (object) life_ = static_cast<const Object*>(object)->Life();
        }
        fn_ = [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); };
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }

    // The target object is an engine Object that was destroyed: the call does nothing.
    bool IsTargetDestroyed() const { return life_ && !life_->alive; }

    R operator()(Args... args) const
    {
        if (!fn_ || IsTargetDestroyed()) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return fn_(std::forward<Args>(args)...);
    }

    bool operator==(const Callback& o) const
    {
        if (functionId_ != 0 || o.functionId_ != 0) return functionId_ == o.functionId_;
        if (!methodType_ || !o.methodType_) return !fn_ && !o.fn_;
        return target_ == o.target_ && *methodType_ == *o.methodType_ &&
            std::memcmp(methodBytes_, o.methodBytes_, sizeof(methodBytes_)) == 0;
    }

    const void* Target() const { return target_; }

private:
    std::function<R(Args...)> fn_;
    std::uint64_t functionId_ = 0;
    const void* target_ = nullptr;
    const std::type_info* methodType_ = nullptr;
    unsigned char methodBytes_[2 * sizeof(void*)] = {};
    std::shared_ptr<LifeToken> life_;
};

template <class Signature>
class CallbackList;

template <class R, class... Args>
class CallbackList<R(Args...)> {
public:
    using CallbackType = Callback<R(Args...)>;

    void Add(CallbackType callback)
    {
        if (!callback) return;
        entries_.Append(std::move(callback));
    }
    // Removes the last entry equal to `callback`; does nothing when there is none.
    void Remove(const CallbackType& callback)
    {
        entries_.RemoveLast([&callback](const CallbackType& entry) { return entry == callback; });
    }
    CallbackList& operator+=(CallbackType callback)
    {
        Add(std::move(callback));
        return *this;
    }
    CallbackList& operator-=(const CallbackType& callback)
    {
        Remove(callback);
        return *this;
    }
    bool Contains(const CallbackType& callback) const
    {
        for (auto& e : entries_.Current())
            if (e == callback) return true;
        return false;
    }
    std::size_t Count() const { return entries_.Count(); }
    bool Empty() const { return entries_.Empty(); }
    void Clear() { entries_.Clear(); }

    // Calls every entry present when the raise began; an exception leaves the raise (like a multicast call).
    // Returns the last entry's result (a default value when the list is empty).
    R Raise(Args... args) const
    {
        if constexpr (std::is_void_v<R>) {
            entries_.ForEachInSnapshot([&](CallbackType& entry) { entry(args...); });
        } else {
            R result{};
            entries_.ForEachInSnapshot([&](CallbackType& entry) { result = entry(args...); });
            return result;
        }
    }
    R operator()(Args... args) const { return Raise(args...); }

    // Like Raise, but an exception from one entry is logged and the others still run.
    void RaiseLogged(Args... args) const
    {
        entries_.ForEachInSnapshot([&](CallbackType& entry) {
            try {
                entry(args...);
            } catch (...) {
                Log::Exception(std::current_exception(), "callback");
            }
        });
    }

private:
    base::SnapshotList<CallbackType> entries_;
};

}  // namespace engine
