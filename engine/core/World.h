#pragma once
// World: the scene (root objects) and the frame loop. Step(dt) runs one frame in this order:
//   1 input: pointer events (UI raycast first, then the scene), focus and quit, then the main-thread queue
//     (host callbacks, task continuations, and the work they make ready within the drain's budget)
//   2 pending start hooks, then the main-thread queue again (what they made ready, such as a load they began;
//     next-frame work still waits)
//   3 fixed steps (FixedUpdate, then FixedStep listeners such as physics), at the fixed rate
//   4 updates, in execution order (per component type), then creation order
//   5 timers, then Animation listeners (tweens, frame animations, skeletons, particles)
//   6 pending start hooks again (objects made during this frame)
//   7 late updates, then LateUpdate listeners
//   8 deferred destroys (Destroy takes effect: hooks, owned timers cancelled, destroy listeners, freed)
//   9 render (the registered renderer)
// A frame's drains wait for loading work in flight within MainThread::kFrameBudget; the first frame's within
// SetFirstFrameDrainBudget (the same unless set).
// Every exception from a hook, listener, timer or posted work is logged and the frame goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/MainThread.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Timer.h"
#include "engine/core/Transform.h"

namespace engine {

class ObjectTemplate;
class AssetResolver;

enum class FramePhase { Input, FixedStep, Animation, LateUpdate, Render };

// State that a folder above core keeps for one world (the physics pass): owned by the world, destroyed after
// its objects.
class WorldExtension {
public:
    virtual ~WorldExtension() = default;
};

struct WorldOptions {
    // A world made current is what Time, GameObject::FindActive and the free functions use.
    bool makeCurrent = true;
};

class World {
public:
    explicit World(WorldOptions options = {});
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // Runs the destroy hooks of every object, then frees them.
    ~World();

    static World* Current();
    void MakeCurrent();

    // --- objects ---
    GameObject* CreateGameObject(std::string name = "GameObject", GameObject* parent = nullptr);
    // Deferred to the destroy phase; a second call does nothing. Accepts a GameObject or a Component.
    void Destroy(Object* target);
    // Builds the template's tree under parent (or as a root) keeping its local placement, then runs the creation
    // hooks of its active objects before returning. Throws TemplateError (nothing is left behind).
    GameObject* Instantiate(const ObjectTemplate& source, GameObject* parent = nullptr,
                            bool worldPositionStays = false);
    // A copy of an object built from a template, as that part of the template is authored (its current state is
    // not copied): references inside it point into the copy, references outside it to the original's instance.
    // Throws TemplateError for an object made in code.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr, bool worldPositionStays = false);
    // Same, then places the root at a world position and rotation.
    GameObject* Instantiate(const ObjectTemplate& source, Vector3 position, const Quaternion& rotation,
                            GameObject* parent = nullptr);

    std::vector<GameObject*> Roots() const;
    // An active object: by name anywhere (depth first, roots in order), or by path "root/child" ("/root/child").
    GameObject* FindActive(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const
    {
        for (auto& root : roots_)
            if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> out;
        for (auto& root : roots_) {
            auto part = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    std::size_t ObjectCount() const;
    // Changes whenever what a walk over the active scene finds may have changed: objects made, freed, reparented
    // or reordered, their activity, components added or removed, and their enabled hooks. Passes that walk the
    // scene every frame keep what they found until it changes.
    std::uint64_t SceneStamp() const { return sceneStamp_; }

    // --- frame loop ---
    // One frame with `deltaSeconds` of real time (negative is taken as 0).
    void Step(float deltaSeconds);
    // Runs the destroy phase now (between frames; during a frame the frame's own destroy phase does it).
    void ProcessDestroys();
    // Destroys every object (hooks run), as at shutdown; during a frame, at its destroy phase.
    void Clear();
    bool IsStepping() const { return stepping_; }

    TimeState& GetTimeState() { return time_; }
    const TimeState& GetTimeState() const { return time_; }
    // Negative or not finite: 0.
    void SetTimeScale(float scale) { time_.timeScale = (scale >= 0 && scale <= 1e6f) ? scale : 0; }
    void SetFixedDeltaTime(float seconds) { time_.fixedDeltaTime = seconds > 0 ? seconds : time_.fixedDeltaTime; }
    // The wall clock behind Time::RealtimeSinceStartup (seconds); tests may fix it.
    void SetRealtimeClock(std::function<double()> clock) { realtimeClock_ = std::move(clock); }
    double RealtimeSinceStartup() const;

    TimerScheduler& Timers() { return *timers_; }
    InputRouter& Input() { return *input_; }

    // Listeners run at their phase; FixedStep listeners get the fixed step. Returns an id for RemovePhaseListener.
    int AddPhaseListener(FramePhase phase, std::function<void(float deltaTime)> listener);
    void RemovePhaseListener(int id);
    // Called in the destroy phase for every object and component about to be freed (tweens die with targets).
    int AddDestroyListener(std::function<void(Object&)> listener);
    void RemoveDestroyListener(int id);
    // The render phase (one renderer; the render folder plugs in). Null removes it.
    void SetRenderer(std::function<void(World&)> renderer) { renderer_ = std::move(renderer); }

    // One extension per type: the stored one, or null. Adding a second of a type replaces the first.
    WorldExtension* FindExtension(std::type_index type) const;
    WorldExtension& AddExtension(std::type_index type, std::unique_ptr<WorldExtension> extension);

    // Asset references in templates are resolved through this (the assets/render folders provide it).
    void SetAssetResolver(AssetResolver* resolver) { resolver_ = resolver; }
    AssetResolver* GetAssetResolver() const { return resolver_; }

    // Platform events, delivered in the next input phase: OnApplicationFocus(bool) to every active component;
    // quit gives focus loss first (when focused), then OnApplicationQuit, and sets IsQuitRequested.
    void PostFocusChange(bool hasFocus);
    void PostQuit();
    bool HasFocus() const { return hasFocus_; }
    bool IsQuitRequested() const { return quitRequested_; }

    // How long the first frame's drains may wait for loading work in flight. An unpaced loop sets none: waiting
    // there only delays the first picture (what the scene shows at start, a loading screen), while a paced frame
    // would spend that time waiting for its turn anyway.
    void SetFirstFrameDrainBudget(double seconds) { firstFrameDrainBudget_ = seconds > 0 ? seconds : 0; }

    // Lower runs first; default 0. Applies to components added afterwards.
    static void SetExecutionOrder(std::type_index type, int order);
    template <class T>
    static void SetExecutionOrder(int order)
    {
        SetExecutionOrder(std::type_index(typeid(T)), order);
    }
    static int GetExecutionOrder(std::type_index type);

    // Hook suppression while a template is being built (creation hooks run once the whole tree exists).
    struct HookSuspension {
        explicit HookSuspension(World& w) : world(w) { ++world.hookSuspension_; }
        ~HookSuspension() { --world.hookSuspension_; }
        World& world;
    };
    bool HooksSuspended() const { return hookSuspension_ > 0; }

    // Brings the hooks of an object's subtree up to date with its activity (used after building a tree).
    void RefreshTree(GameObject* root);
    // Frees a subtree at once without hooks (a half-built template).
    void DiscardUnstarted(GameObject* root);

private:
    friend class GameObject;
    friend class Component;

    void RegisterComponent(Component* c);
    void RefreshComponent(Component* c);
    void UpdateActiveFlags(GameObject* root);
    // Counts a change of the scene at `changed` (null: the roots) and marks its subtree and ancestors with it.
    void TouchScene(GameObject* changed);
    void RunStartPhase();
    // `hook` is one of Component's per-frame hook bits.
    void RunBehaviourPhase(std::uint8_t hook);
    void DropEmptyHooks();
    // Drops the components for which gone(c) holds from the behaviour and hook lists.
    template <class Gone>
    void Unregister(const Gone& gone);
    void RunListeners(FramePhase phase, float dt);
    void DeliverPlatformEvents();
    void RunDestroyPhase();
    void DestroyObjectNow(GameObject* target);
    void DestroyComponentNow(Component* target);
    void FreeSubtree(GameObject* target);
    void NotifyDestroyed(Object& object);
    void CallHook(Component* c, const char* hookName, const std::function<void()>& call);
    // Inside a catch block: logs the current exception with the component and hook.
    void LogHookFailure(Component* c, const char* hookName);

    TimeState time_;
    std::function<double()> realtimeClock_;
    double realtimeOrigin_ = 0;
    float fixedAccumulator_ = 0;

    std::vector<std::unique_ptr<GameObject>> roots_;
    // Registered components by execution order, ties in the order registered; and for each per-frame hook
    // the same list less the components found to have only the empty base hook.
    std::vector<Component*> behaviours_;
    std::vector<Component*> hookLists_[3];
    std::uint8_t staleHookLists_ = 0;  // hook bits whose lists still hold components found empty
    std::vector<Component*> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    int hookSuspension_ = 0;
    std::uint64_t sceneStamp_ = 0;

    struct PhaseListener {
        int id;
        FramePhase phase;
        std::shared_ptr<std::function<void(float)>> fn;
    };
    std::vector<PhaseListener> phaseListeners_;
    std::vector<std::pair<int, std::shared_ptr<std::function<void(Object&)>>>> destroyListeners_;
    int nextListenerId_ = 1;
    std::function<void(World&)> renderer_;
    AssetResolver* resolver_ = nullptr;

    std::vector<bool> pendingFocus_;
    bool pendingQuit_ = false;
    bool hasFocus_ = true;
    bool quitRequested_ = false;
    double firstFrameDrainBudget_ = MainThread::kFrameBudget;
    bool inDestroyPhase_ = false;
    bool stepping_ = false;

    std::unique_ptr<TimerScheduler> timers_;
    std::unique_ptr<InputRouter> input_;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldExtension>>> extensions_;
    bool makeCurrent_;
};

// Free functions on the current world (or the target's own world).
void Destroy(Object* target);
GameObject* Instantiate(const ObjectTemplate& source, GameObject* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr, bool worldPositionStays = false);
// Schedules on the owner's world (or the current one). See TimerScheduler::Schedule.
TimerHandle Schedule(const Object* owner, float duration, std::function<void()> onComplete,
                     std::function<void(float)> onUpdate = nullptr, bool looped = false, bool realTime = false);
TimerHandle ScheduleOnce(const Object* owner, float duration, std::function<void()> onComplete,
                         std::function<void(float)> onUpdate = nullptr, bool realTime = false);

}  // namespace engine
