#pragma once
// Component: the base of everything attached to a scene object, with the hooks the frame loop calls.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Kinds that a walk over the whole scene looks for each frame (render and UI passes): each such base class marks
// its components, so the walk tests a bit instead of casting every component of every object.
namespace ComponentKind {
inline constexpr std::uint8_t Renderer = 1;
inline constexpr std::uint8_t SortingGroup = 2;
inline constexpr std::uint8_t Canvas = 4;
inline constexpr std::uint8_t Graphic = 8;
inline constexpr std::uint8_t StaticLayerCache = 16;
inline constexpr std::uint8_t Selectable = 32;
inline constexpr std::uint8_t CanvasGroup = 64;
}  // namespace ComponentKind

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    World* GetWorld() const;
    // The scene object's name.
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    // Runs OnEnable / OnDisable at once when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and its OnEnable delivered.
    bool IsActiveAndEnabled() const { return hookEnabled_; }
    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }

    // ComponentKind bits of this component's class.
    std::uint8_t Kinds() const { return kinds_; }

    // The registered type name when there is one, else the C++ class name.
    std::string TypeName() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

protected:
    // For the base classes of a ComponentKind, in their constructors.
    void AddKinds(std::uint8_t kinds) { kinds_ |= kinds; }

    // Creation hook: once, when the object is first active in the hierarchy (inside Instantiate/AddComponent
    // when it already is).
    virtual void Awake() {}
    virtual void OnEnable() {}
    // Once, before the first Update, in a start phase of the frame loop (never inside the creating call).
    virtual void Start() {}
    // The base per-frame hooks do nothing; calling one tells the world that this class has none, so the
    // world stops calling it.
    virtual void FixedUpdate() { NoteEmptyHook(kFixedUpdateHook); }
    virtual void Update() { NoteEmptyHook(kUpdateHook); }
    virtual void LateUpdate() { NoteEmptyHook(kLateUpdateHook); }
    virtual void OnDisable() {}
    // Destruction hook, in the destroy phase; only for components whose Awake ran.
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class GameObject;

    // Bits of the per-frame hooks, also the index of each hook's list in the world (bit = 1 << index).
    static constexpr std::uint8_t kFixedUpdateHook = 1;
    static constexpr std::uint8_t kUpdateHook = 2;
    static constexpr std::uint8_t kLateUpdateHook = 4;
    void NoteEmptyHook(std::uint8_t hook);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool hookEnabled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyHooksDone_ = false;
    bool registered_ = false;
    int executionOrder_ = 0;
    std::uint8_t kinds_ = 0;
    std::uint8_t emptyHooks_ = 0;  // per-frame hooks found to be the empty base ones
    std::atomic<std::uint8_t>* classEmptyHooks_ = nullptr;  // the same for its class (set on registration)
};

}  // namespace engine
