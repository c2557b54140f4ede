#pragma once
// Base of scene objects and components: identity and a liveness token that handles watch.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

// Shared between an object and every handle to it; `alive` turns false when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint64_t InstanceId() const { return id_; }
    // False once the object was destroyed (freed at the frame's destroy phase).
    bool IsAlive() const { return life_->alive; }
    // True from the Destroy call on, until the destroy phase frees the object.
    bool IsDestroyPending() const { return destroyPending_; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

private:
    friend class World;
    std::shared_ptr<LifeToken> life_;
    std::uint64_t id_;
    bool destroyPending_ = false;
};

// A weak handle to an Object (or anything derived from it) that knows when its target is gone. The rule for fields
// and long-lived members (content/README.md, "References in code"): whatever may be destroyed or pooled before its
// holder is held by a Ref; a plain pointer only for what provably outlives the holder.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target)
    {
        if (target) token_ = static_cast<const Object*>(target)->Life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : token_(other.Token()), ptr_(other.Unchecked())
    {
    }

    // The target, or null when unset or destroyed.
    T* Get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // Throws std::logic_error instead of touching a destroyed or unset target.
    T* operator->() const
    {
        T* p = Get();
        if (!p) throw std::logic_error(ptr_ ? "the object was destroyed" : "the reference is not set");
        return p;
    }
    T& operator*() const { return *operator->(); }
    // Set once and its target destroyed since.
    bool IsDestroyed() const { return ptr_ != nullptr && !(token_ && token_->alive); }
    void Reset()
    {
        token_.reset();
        ptr_ = nullptr;
    }

    // Identity comparison, valid even after the target is gone.
    template <class U>
    bool operator==(const Ref<U>& o) const
    {
        return static_cast<const void*>(ptr_) == static_cast<const void*>(o.Unchecked());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    const std::shared_ptr<LifeToken>& Token() const { return token_; }
    // The stored pointer, alive or not: for identity only, never dereference.
    T* Unchecked() const { return ptr_; }

private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
