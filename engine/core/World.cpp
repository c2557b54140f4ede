/*
 * Keeps a scene's object tree and drives it: a frame takes in events and posted work, calls
 * component hooks in sorted order, runs timers, frees what was queued for destruction, then
 * renders. RegisterComponent puts a component into the sorted lists, RefreshComponent turns
 * activity into Awake, OnEnable, OnDisable and a place in the start queue, and Unregister takes it
 * out before its memory goes. Destroy marks and queues; RunDestroyPhase later runs the last hooks
 * and frees. The phases walk copies of the lists, so hooks may add components while a phase runs.
 * User callbacks run inside try blocks, so one that throws is logged and the frame goes on.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace {

// Atomic: a scratch world (a template's check) may be made and dropped on a loading thread.
std::atomic<World*> currentWorld{nullptr};

// Guards the map below. ExecutionOrders does not lock by itself, so a caller must hold this mutex
// for as long as it uses the returned reference.
std::mutex orderMutex;
std::unordered_map<std::type_index, int>& ExecutionOrders()
{
    // Built on first call, so an order can be set from another file's static initialiser without
    // depending on which file is initialised first.
    static std::unordered_map<std::type_index, int> orders;
    return orders;
}

// Per class, the per-frame hooks found to be the empty base ones (a class's hooks are the same for all its
// components, in every world). Nodes stay put, so components keep a pointer to theirs.
std::atomic<std::uint8_t>& EmptyHooksOf(std::type_index type)
{
    // The lock covers only the lookup and a possible insertion. The returned reference is used
    // after it is released, which works because rehashing does not move nodes and the value itself
    // is atomic. A class met for the first time starts at 0, with no hook known to be empty.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::atomic<std::uint8_t>> hooks;
    std::lock_guard lock(mutex);
    return hooks[type];
}

double SteadySeconds()
{
    // The first call fixes the origin and later calls measure from it. The constant below makes
    // that first call during static initialisation, so zero lies near process start rather than at
    // the first world.
    static const auto origin = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
}
[[maybe_unused]] const double processStart = SteadySeconds();

void CollectPreOrder(GameObject* root, std::vector<GameObject*>& out)
{
    // Appends without clearing, so a caller can gather several roots into one list. A parent comes
    // before its children, and children keep their sibling order.
    out.push_back(root);
    for (std::size_t i = 0; i < root->ChildCount(); ++i) CollectPreOrder(root->GetChild(i), out);
}

}  // namespace

World::World(WorldOptions options) : makeCurrent_(options.makeCurrent)
{
    realtimeClock_ = SteadySeconds;
    // The clocks are lambdas that read time_ when asked, so timers follow the values Step has just
    // advanced: one scaled, one unscaled.
    timers_ = std::make_unique<TimerScheduler>([this] { return time_.time; }, [this] { return time_.unscaledTime; });
    input_ = std::make_unique<InputRouter>(*this);
    if (makeCurrent_) {
        // Making a world current also binds the main thread queue to the constructing thread. A
        // world made with the option off touches neither.
        currentWorld = this;
        MainThread::BindToCurrentThread();
    }
}

World::~World()
{
    World* previous = currentWorld;
    if (makeCurrent_) currentWorld = this;  // hooks that run during teardown see this world
    Clear();
    timers_->CancelAll();
    extensions_.clear();  // after the objects: their destroy hooks may still reach an extension
    // Work posted for this world's objects must not run in a later world.
    if (makeCurrent_) MainThread::Clear();
    if (makeCurrent_) {
        // Puts back whichever world was current before teardown. If A is destroyed while B is
        // current, A is current for its own hooks and B is again afterwards; if A itself was
        // current, none is.
        currentWorld = (previous == this) ? nullptr : previous;
    } else {
        // Only when it was made current by hand: a scratch world leaves the current one alone.
        World* self = this;
        // The exchange happens only if the current world is still this one, so a world made
        // current elsewhere in the meantime is not overwritten.
        currentWorld.compare_exchange_strong(self, previous == this ? nullptr : previous);
    }
}

World* World::Current() { return currentWorld; }

WorldExtension* World::FindExtension(std::type_index type) const
{
    for (const auto& [t, e] : extensions_)
        if (t == type) return e.get();
    return nullptr;
}

WorldExtension& World::AddExtension(std::type_index type, std::unique_ptr<WorldExtension> extension)
{
    for (auto& [t, e] : extensions_)
        if (t == type) {
            // There is one extension per type. Adding a second destroys the first here, so
            // references to the earlier one end with this assignment.
            e = std::move(extension);
            return *e;
        }
    extensions_.emplace_back(type, std::move(extension));
    return *extensions_.back().second;
}

void World::MakeCurrent() { currentWorld = this; }

double World::RealtimeSinceStartup() const { return realtimeClock_ ? realtimeClock_() : 0.0; }

void World::SetExecutionOrder(std::type_index type, int order)
{
    // The order is copied into a component when it registers, so a change here reaches only
    // components registered afterwards. Lower orders run first, and a class without an entry
    // counts as 0.
    std::lock_guard lock(orderMutex);
    ExecutionOrders()[type] = order;
}

int World::GetExecutionOrder(std::type_index type)
{
    std::lock_guard lock(orderMutex);
    auto& orders = ExecutionOrders();
    auto it = orders.find(type);
    return it == orders.end() ? 0 : it->second;
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateGameObject(std::string name, GameObject* parent)
{
    if (parent && parent->world_ != this) {
        Log::Error("CreateGameObject: the parent belongs to another world; made a root instead");
        parent = nullptr;
    }
    std::unique_ptr<GameObject> object(new GameObject(this, std::move(name)));
    GameObject* g = object.get();
    g->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    // The parent's flag already covers all its ancestors, so one step up is enough.
    g->activeInHierarchy_ = g->activeSelf_ && (!parent || parent->activeInHierarchy_);
    TouchScene(g);
    return g;
}

void World::Destroy(Object* target)
{
    // A pending target is ignored, so destroying the same object twice in a frame queues it once.
    if (!target || target->destroyPending_ || !target->IsAlive()) return;
    // An object of another world goes through its own world's destroy phase.
    World* owner = this;
    // A component without an object matches neither branch and stays with this world.
    if (auto* g = dynamic_cast<GameObject*>(target))
        owner = g->world_;
    else if (auto* c = dynamic_cast<Component*>(target); c && c->GetGameObject())
        owner = c->GetGameObject()->world_;
    if (owner != this) {
        owner->Destroy(target);
        return;
    }
    if (auto* t = dynamic_cast<Transform*>(target)) {
        Log::Error("cannot destroy the transform of \"" +
                   (t->GetGameObject() ? t->GetGameObject()->Path() : std::string()) +
                   "\"; destroy the object instead");
        return;
    }
    target->destroyPending_ = true;
    // The queue holds a Ref, not a bare pointer. If a parent and then its child are queued,
    // freeing the parent frees the child too, and the child's entry then reads as null and is
    // skipped.
    destroyQueue_.emplace_back(target);
}

std::vector<GameObject*> World::Roots() const
{
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* World::FindActive(std::string_view nameOrPath) const
{
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        // For "/UI/Menu/Ok" the leading slash goes, the root name is "UI" and the rest is
        // "Menu/Ok".
        if (path.front() == '/') path.remove_prefix(1);
        std::size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (auto& r : roots_) {
            // Roots may share a name, so the search goes on to the next one when this root is
            // inactive or holds no active match.
            if (r->Name() != rootName || !r->ActiveInHierarchy()) continue;
            GameObject* g = r->Find(rest);
            if (g && g->ActiveInHierarchy()) return g;
        }
        return nullptr;
    }
    std::vector<GameObject*> stack;
    // Pushed in reverse because the stack pops from the back: the first root, and below it the
    // first child, is visited first. Among equal names the earliest in hierarchy order wins.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Skipping an inactive object also skips its subtree, since nothing below it can be active
        // in the hierarchy.
        if (!g->ActiveInHierarchy()) continue;
        if (g->Name() == nameOrPath) return g;
        for (std::size_t i = g->ChildCount(); i-- > 0;) stack.push_back(g->GetChild(i));
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const
{
    // Gathers all matches and takes the first, so it costs a walk of the whole scene even when the
    // first object matches.
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const
{
    std::vector<GameObject*> out, all;
    for (auto& r : roots_) CollectPreOrder(r.get(), all);
    for (GameObject* g : all)
        if (g->ActiveInHierarchy() && g->CompareTag(tag)) out.push_back(g);
    return out;
}

std::size_t World::ObjectCount() const
{
    // Counted by walking the tree on each call; inactive objects and those waiting to be destroyed
    // are included.
    std::vector<GameObject*> all;
    for (auto& r : roots_) CollectPreOrder(r.get(), all);
    return all.size();
}

// ---------------------------------------------------------------- hooks and activity

void World::CallHook(Component* c, const char* hookName, const std::function<void()>& call)
{
    try {
        call();
    } catch (...) {
        LogHookFailure(c, hookName);
    }
}

// Must be called from inside a catch block, because it describes the exception currently being
// handled.
void World::LogHookFailure(Component* c, const char* hookName)
{
    std::string where = "in " + c->TypeName() + "." + hookName;
    if (GameObject* g = c->GetGameObject()) where += " of \"" + g->Path() + "\"";
    Log::Write(LogType::Exception, Log::Describe(std::current_exception()), where);
}

void World::RegisterComponent(Component* c)
{
    c->registered_ = true;
    // Takes the dynamic type, so the component must be fully constructed: inside a base
    // constructor this would name the base class and fetch the wrong order and hook record.
    const std::type_index type(typeid(*c));
    c->executionOrder_ = GetExecutionOrder(type);
    c->classEmptyHooks_ = &EmptyHooksOf(type);
    c->emptyHooks_ |= c->classEmptyHooks_->load(std::memory_order_relaxed);
    // After every component of the same or a lower order: the lists stay sorted as a stable sort would leave them.
    auto insert = [c](std::vector<Component*>& list) {
        // With orders -10, 0, 0, 5 in the list, a new component of order 0 goes in at index 3,
        // behind the two zeros and before the 5.
        auto at = std::upper_bound(list.begin(), list.end(), c->executionOrder_,
                                   [](int order, const Component* x) { return order < x->executionOrder_; });
        list.insert(at, c);
    };
    insert(behaviours_);
    // Bit i stands for hookLists_[i]: fixed update, update, late update. With bits 0 and 2 set
    // (value 5) a component goes only into the update list. The behaviours_ list takes it
    // regardless, as platform events are sent from there.
    for (std::uint8_t i = 0; i < 3; ++i)
        if (!(c->emptyHooks_ & (1u << i))) insert(hookLists_[i]);
}

template <class Gone>
void World::Unregister(const Gone& gone)
{
    // Has to run before a component's memory is freed, since these lists hold bare pointers.
    // Erasing this way keeps the order of the rest, so the lists stay sorted.
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), gone), behaviours_.end());
    for (auto& list : hookLists_) list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), gone), startQueue_.end());
}

void World::RefreshComponent(Component* c)
{
    if (HooksSuspended() || !c->registered_ || c->destroyHooksDone_) return;
    GameObject* g = c->gameObject_;
    // Awake depends on the object being active, not on the component being enabled, and runs once.
    // The flag is set before the call so a refresh started from inside Awake does not run it
    // again.
    if (g->activeInHierarchy_ && !c->awoken_) {
        c->awoken_ = true;
        CallHook(c, "Awake", [c] { c->Awake(); });
    }
    // Worked out after Awake, because that hook may have disabled the component or deactivated its
    // object.
    bool should = g->activeInHierarchy_ && c->enabled_ && !c->destroyHooksDone_;
    if (should && !c->hookEnabled_) {
        c->hookEnabled_ = true;
        TouchScene(g);
        // Start is queued, not called, so it runs in a start phase after OnEnable. The two flags
        // keep a component that is switched off and on again from being queued twice or started
        // twice.
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            startQueue_.push_back(c);
        }
        CallHook(c, "OnEnable", [c] { c->OnEnable(); });
    } else if (!should && c->hookEnabled_) {
        c->hookEnabled_ = false;
        TouchScene(g);
        CallHook(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

void World::TouchScene(GameObject* changed)
{
    // One counter serves the whole world. If it goes from 41 to 42 for a change in a grandchild,
    // that object and its ancestors get 42 while siblings keep their older stamp, so comparing a
    // subtree's stamp tells whether anything in it changed. With null only the counter moves.
    ++sceneStamp_;
    for (GameObject* g = changed; g; g = g->parent_) g->subtreeStamp_ = sceneStamp_;
}

void World::UpdateActiveFlags(GameObject* root)
{
    // Works from the top down, so each child reads a parent flag that is already updated; the
    // parent of the starting object must be right beforehand. No hooks are called here, that is
    // left to RefreshTree.
    root->activeInHierarchy_ = root->activeSelf_ && (!root->parent_ || root->parent_->activeInHierarchy_);
    for (auto& child : root->children_) UpdateActiveFlags(child.get());
}

void World::RefreshTree(GameObject* root)
{
    if (HooksSuspended()) return;
    Ref<GameObject> self(root);
    // Hooks called below may destroy, add or move things, so the loop walks weak copies and checks
    // again that each entry is alive and still belongs to this object.
    std::vector<Ref<Component>> components;
    for (auto& c : root->components_) components.emplace_back(c.get());
    for (auto& c : components) {
        if (Component* comp = c.Get(); comp && comp->gameObject_ == root) RefreshComponent(comp);
    }
    // A component hook may have destroyed the object itself; its children list must not be read
    // then.
    if (!self) return;
    std::vector<Ref<GameObject>> children;
    for (auto& child : root->children_) children.emplace_back(child.get());
    for (auto& child : children) {
        if (GameObject* g = child.Get(); g && g->parent_ == root) RefreshTree(g);
    }
}

// ---------------------------------------------------------------- frame loop

void World::RunStartPhase()
{
    // A Start hook may enable further components, which queue up for the next round. The limit
    // stops a chain that never ends from hanging the frame; what is left stays queued for the next
    // start phase.
    for (int round = 0; round < 32 && !startQueue_.empty(); ++round) {
        std::vector<Component*> batch;
        batch.swap(startQueue_);
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            return a->executionOrder_ < b->executionOrder_;
        });
        for (Component* c : batch) {
            // Cleared before the test, so a component that was disabled while waiting can be
            // queued again when it is next enabled.
            c->startQueued_ = false;
            if (c->started_ || !c->hookEnabled_) continue;
            c->started_ = true;
            CallHook(c, "Start", [c] { c->Start(); });
        }
    }
}

void World::RunBehaviourPhase(std::uint8_t hook)
{
    struct Hook {
        void (Component::*call)();
        const char* name;
    };
    static const Hook hooks[3] = {{&Component::FixedUpdate, "FixedUpdate"},
                                  {&Component::Update, "Update"},
                                  {&Component::LateUpdate, "LateUpdate"}};
    const std::size_t index = hook == Component::kFixedUpdateHook ? 0 : hook == Component::kUpdateHook ? 1 : 2;
    const Hook& h = hooks[index];
    // A component registered by a hook during this walk is not in the copy and gets its first call
    // the next time the phase runs.
    std::vector<Component*> snapshot = hookLists_[index];
    for (Component* c : snapshot) {
        // Tested just before each call, so a component disabled by an earlier hook in the same
        // phase is skipped, as is one whose Start has not run yet.
        if (!c->hookEnabled_ || !c->started_) continue;
        try {
            (c->*h.call)();
        } catch (...) {
            LogHookFailure(c, h.name);
        }
    }
    DropEmptyHooks();
}

void World::DropEmptyHooks()
{
    for (std::uint8_t i = 0; i < 3; ++i) {
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << i);
        // Only lists marked stale are scanned, so a frame without new findings costs three bit
        // tests.
        if (!(staleHookLists_ & bit)) continue;
        auto& list = hookLists_[i];
        // Listed components are registered, so each has its class's record.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [bit](Component* c) {
                                      // Merging the class record first lets one component's
                                      // finding remove all components of that class from the list
                                      // in a single pass.
                                      c->emptyHooks_ |= c->classEmptyHooks_->load(std::memory_order_relaxed);
                                      return c->emptyHooks_ & bit;
                                  }),
                   list.end());
    }
    staleHookLists_ = 0;
}

int World::AddPhaseListener(FramePhase phase, std::function<void(float)> listener)
{
    int id = nextListenerId_++;
    // Held by a shared pointer so that RunListeners can keep the function alive while it runs,
    // even if the listener removes itself. A listener removed by an earlier one in the same pass
    // is still called that once.
    phaseListeners_.push_back({id, phase, std::make_shared<std::function<void(float)>>(std::move(listener))});
    return id;
}

void World::RemovePhaseListener(int id)
{
    phaseListeners_.erase(std::remove_if(phaseListeners_.begin(), phaseListeners_.end(),
                                         [id](const PhaseListener& l) { return l.id == id; }),
                          phaseListeners_.end());
}

void World::RunListeners(FramePhase phase, float dt)
{
    std::vector<std::shared_ptr<std::function<void(float)>>> snapshot;
    for (auto& l : phaseListeners_)
        if (l.phase == phase) snapshot.push_back(l.fn);
    for (auto& fn : snapshot) {
        try {
            (*fn)(dt);
        } catch (...) {
            Log::Exception(std::current_exception(), "frame listener");
        }
    }
}

int World::AddDestroyListener(std::function<void(Object&)> listener)
{
    // Ids come from the same counter as phase listeners, so no two listeners of either kind share
    // one.
    int id = nextListenerId_++;
    destroyListeners_.emplace_back(id, std::make_shared<std::function<void(Object&)>>(std::move(listener)));
    return id;
}

void World::RemoveDestroyListener(int id)
{
    destroyListeners_.erase(
        std::remove_if(destroyListeners_.begin(), destroyListeners_.end(), [id](auto& l) { return l.first == id; }),
        destroyListeners_.end());
}

void World::NotifyDestroyed(Object& object)
{
    // Must happen while the object still exists, and before the listeners run. This is also what
    // drops a routine waiting in WaitForSeconds with this object as its owner.
    timers_->CancelOwnedBy(&object);
    if (destroyListeners_.empty()) return;
    auto snapshot = destroyListeners_;
    for (auto& l : snapshot) {
        try {
            (*l.second)(object);
        } catch (...) {
            Log::Exception(std::current_exception(), "destroy listener");
        }
    }
}

void World::PostFocusChange(bool hasFocus) { pendingFocus_.push_back(hasFocus); }

void World::PostQuit() { pendingQuit_ = true; }

void World::DeliverPlatformEvents()
{
    auto broadcast = [this](const char* name, const std::function<void(Component*)>& call) {
        std::vector<Component*> snapshot = behaviours_;
        // Only the enabled flag counts here, so a component can receive these events before its
        // Start has run.
        for (Component* c : snapshot)
            if (c->hookEnabled_) CallHook(c, name, [&] { call(c); });
    };
    std::vector<bool> focus;
    focus.swap(pendingFocus_);
    for (bool f : focus) {
        // Repeats are dropped. With focus held, posts of false, false, true give two broadcasts:
        // lost, then regained.
        if (f == hasFocus_) continue;
        hasFocus_ = f;
        broadcast("OnApplicationFocus", [f](Component* c) { c->OnApplicationFocus(f); });
    }
    if (pendingQuit_ && !quitRequested_) {
        pendingQuit_ = false;
        // Focus loss first, so whatever saves on focus loss saves before quitting.
        if (hasFocus_) {
            hasFocus_ = false;
            broadcast("OnApplicationFocus", [](Component* c) { c->OnApplicationFocus(false); });
        }
        broadcast("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
        // Set after the broadcast, so quit hooks still find it false; once set, later quit posts
        // are not broadcast.
        quitRequested_ = true;
    }
}

void World::Step(float deltaSeconds)
{
    if (stepping_) {
        Log::Error("World::Step called during a frame; ignored");
        return;
    }
    // The negated comparison also catches NaN, for which every comparison is false. Negative, NaN
    // and infinite deltas become 0, so the clocks never run backwards or stick at infinity.
    if (!(deltaSeconds >= 0) || !std::isfinite(deltaSeconds)) deltaSeconds = 0;
    if (makeCurrent_) currentWorld = this;
    // Clears the flag on every way out of Step, an exception included; otherwise later frames
    // would be refused.
    struct SteppingFlag {
        bool& flag;
        explicit SteppingFlag(bool& f) : flag(f) { flag = true; }
        ~SteppingFlag() { flag = false; }
    } steppingFlag(stepping_);

    time_.frameCount++;
    time_.unscaledDeltaTime = deltaSeconds;
    time_.unscaledTime += deltaSeconds;
    // The cap applies to scaled time only. For a delta of 0.5 with a maximum of 0.1 and a time
    // scale of 2, unscaled time gains 0.5 and scaled time 0.2.
    time_.deltaTime = std::min(deltaSeconds, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;

    const double drainBudget = time_.frameCount == 1 ? firstFrameDrainBudget_ : MainThread::kFrameBudget;

    // 1. platform events, then posted work (host callbacks, task continuations, and what they make ready)
    input_->Process();
    DeliverPlatformEvents();
    MainThread::RunFrame(drainBudget);
    RunListeners(FramePhase::Input, time_.deltaTime);

    // 2. pending start hooks, then what they made ready (a load they began), within the drain's budget
    RunStartPhase();
    MainThread::RunReady(drainBudget);

    // 3. fixed steps
    const float fixed = time_.fixedDeltaTime;
    fixedAccumulator_ += time_.deltaTime;
    // Limits how far one frame may catch up, so slow fixed steps cannot pile up ever more work. A
    // maximum of 0.5 with fixed steps of 0.25 allows two.
    int maxSteps = std::max(1, static_cast<int>(std::ceil(time_.maximumDeltaTime / fixed)));
    // The small tolerance lets a sum that rounding left just short of a full step still count as
    // one.
    for (int steps = 0; fixedAccumulator_ + 1e-6f >= fixed && steps < maxSteps; ++steps) {
        fixedAccumulator_ -= fixed;
        time_.inFixedStep = true;
        RunBehaviourPhase(Component::kFixedUpdateHook);
        RunListeners(FramePhase::FixedStep, fixed);
        time_.inFixedStep = false;
    }
    // That tolerance can leave the accumulator slightly below zero after a step.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    // A time scale above 1 can bring in more than the step limit uses up. Whole steps left over
    // are dropped and the fraction kept: 1.1 left with steps of 0.25 becomes 0.1.
    if (fixedAccumulator_ > fixed) fixedAccumulator_ = std::fmod(fixedAccumulator_, fixed);

    // 4. updates
    RunBehaviourPhase(Component::kUpdateHook);

    // 5. timers, then tweens and animations
    timers_->Tick();
    RunListeners(FramePhase::Animation, time_.deltaTime);

    // 6. start hooks of objects made during this frame
    RunStartPhase();

    // 7. late updates
    RunBehaviourPhase(Component::kLateUpdateHook);
    RunListeners(FramePhase::LateUpdate, time_.deltaTime);

    // 8. deferred destroys
    RunDestroyPhase();

    // 9. render
    if (renderer_) {
        try {
            renderer_(*this);
        } catch (...) {
            Log::Exception(std::current_exception(), "render");
        }
    }
    RunListeners(FramePhase::Render, time_.deltaTime);
}

// ---------------------------------------------------------------- destroy

void World::ProcessDestroys()
{
    // Mid-frame, objects are still referenced by the running phase: they go at the destroy phase.
    if (stepping_) return;
    RunDestroyPhase();
}

void World::RunDestroyPhase()
{
    // A destroy hook that asks for processing returns here; what it queued is taken by the next
    // round of the loop already running.
    if (inDestroyPhase_) return;
    inDestroyPhase_ = true;
    // Each round takes the queue as it stands, and hooks fill it again for the next. Past the
    // limit the remainder waits for a later destroy phase.
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        for (auto& ref : batch) {
            Object* o = ref.Get();
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o))
                DestroyObjectNow(g);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
    }
    inDestroyPhase_ = false;
}

void World::DestroyObjectNow(GameObject* target)
{
    Ref<GameObject> keep(target);
    // Hooks first (OnDisable, then OnDestroy), repeated for anything the hooks added to the subtree.
    for (int pass = 0; pass < 8 && keep; ++pass) {
        std::vector<GameObject*> objects;
        CollectPreOrder(target, objects);
        std::vector<Ref<Component>> pending;
        for (GameObject* g : objects) {
            // Marks the whole subtree, so a hook that calls Destroy on any part of it queues
            // nothing.
            g->destroyPending_ = true;
            for (auto& c : g->components_)
                if (c->registered_ && !c->destroyHooksDone_) pending.emplace_back(c.get());
        }
        if (pending.empty()) break;
        // Everything in the subtree is disabled before the first OnDestroy runs, so no OnDestroy
        // in this pass meets a component from the batch that is still enabled.
        for (auto& ref : pending) {
            Component* c = ref.Get();
            if (c && c->hookEnabled_) {
                c->hookEnabled_ = false;
                TouchScene(c->gameObject_);
                CallHook(c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
        for (auto& ref : pending) {
            Component* c = ref.Get();
            if (!c || c->destroyHooksDone_) continue;
            // Set for components that never woke as well, though they get no OnDestroy. It also
            // stops RefreshComponent from enabling the component again, and lets the next pass
            // find nothing pending and end the loop.
            c->destroyHooksDone_ = true;
            if (c->awoken_) CallHook(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    if (keep) FreeSubtree(target);
}

void World::DestroyComponentNow(Component* c)
{
    Ref<Component> keep(c);
    if (c->hookEnabled_) {
        c->hookEnabled_ = false;
        TouchScene(c->gameObject_);
        CallHook(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (keep && !c->destroyHooksDone_) {
        c->destroyHooksDone_ = true;
        if (c->awoken_) CallHook(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    // The hooks above may have led to the component being freed already; from here on its fields
    // are read directly.
    if (!keep) return;
    NotifyDestroyed(*c);
    Unregister([c](const Component* x) { return x == c; });
    GameObject* g = c->gameObject_;
    auto it = std::find_if(g->components_.begin(), g->components_.end(), [c](auto& p) { return p.get() == c; });
    if (it != g->components_.end()) {
        // Moved out of the list first and freed at the end of this block, so its destructor runs
        // when the object's list, component kinds and stamp no longer include it.
        std::unique_ptr<Component> owned = std::move(*it);
        g->components_.erase(it);
        g->RefreshComponentKinds();
        TouchScene(g);
    }
}

// Calls no component hooks; callers run them beforehand or leave them out on purpose. Timers are
// still cancelled and destroy listeners still told, while the objects are intact.
void World::FreeSubtree(GameObject* target)
{
    std::vector<GameObject*> objects;
    CollectPreOrder(target, objects);
    // Sorted addresses: the lists are long and a subtree's components few, so most entries fail the range test.
    std::vector<std::uintptr_t> gone;
    for (GameObject* g : objects) {
        NotifyDestroyed(*g);
        for (auto& c : g->components_) {
            NotifyDestroyed(*c);
            gone.push_back(reinterpret_cast<std::uintptr_t>(c.get()));
        }
    }
    // The range test takes the first and last entries as bounds and the binary search needs sorted
    // input, so both depend on this.
    std::sort(gone.begin(), gone.end());
    if (!gone.empty()) {
        const std::uintptr_t lo = gone.front(), hi = gone.back();
        Unregister([&gone, lo, hi](const Component* c) {
            const auto at = reinterpret_cast<std::uintptr_t>(c);
            return at >= lo && at <= hi && std::binary_search(gone.begin(), gone.end(), at);
        });
    }

    auto& from = target->parent_ ? target->parent_->children_ : roots_;
    auto it = std::find_if(from.begin(), from.end(), [target](auto& p) { return p.get() == target; });
    if (it == from.end()) return;
    // The parent is stamped, not the target, because the target is about to leave the tree. For a
    // root this is null and only the world counter moves.
    TouchScene(target->parent_);
    // Taken out of the list before it is freed, so destructors do not find a half-destroyed object
    // among its siblings.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    owned.reset();
}

void World::DiscardUnstarted(GameObject* root)
{
    // For trees whose hooks have not run: they are freed at once, with no OnDisable or OnDestroy
    // and without waiting for the destroy phase.
    if (!root || !root->IsAlive()) return;
    FreeSubtree(root);
}

void World::Clear()
{
    for (int round = 0; round < 8 && !roots_.empty(); ++round) {
        // Roots returns a copy, so the walk does not depend on the live list. Further rounds pick
        // up roots that destroy hooks created.
        for (GameObject* r : Roots()) Destroy(r);
        if (inDestroyPhase_ || stepping_) return;  // during a frame: its destroy phase takes them
        ProcessDestroys();
    }
    // Hooks that keep making objects: free what is left without hooks.
    while (!roots_.empty()) FreeSubtree(roots_.back().get());
    destroyQueue_.clear();
}

// ---------------------------------------------------------------- free functions

namespace {
World* WorldOf(const Object* o)
{
    if (auto* g = dynamic_cast<const GameObject*>(o)) return g->GetWorld();
    if (auto* c = dynamic_cast<const Component*>(o)) return c->GetWorld();
    // Reached for null and for objects that are neither a game object nor a component; the result
    // may be null when no world is current.
    return World::Current();
}
}  // namespace

void Destroy(Object* target)
{
    if (!target) return;
    if (World* w = WorldOf(target)) w->Destroy(target);
}

GameObject* Instantiate(const ObjectTemplate& source, GameObject* parent, bool worldPositionStays)
{
    // The parent's world wins over the current one, so the new object lands in the same tree as
    // its parent.
    World* w = parent ? parent->GetWorld() : World::Current();
    if (!w) throw std::logic_error("Instantiate: there is no current world");
    return w->Instantiate(source, parent, worldPositionStays);
}

TimerHandle Schedule(const Object* owner, float duration, std::function<void()> onComplete,
                     std::function<void(float)> onUpdate, bool looped, bool realTime)
{
    // A timer with an owner runs on the clocks of the owner's world. Without an owner it goes to
    // the current world, and no object's destruction cancels it.
    World* w = owner ? WorldOf(owner) : World::Current();
    // WaitForSeconds relies on this being an exception: it catches it, lets go of the routine and
    // passes it on into the waiting coroutine.
    if (!w) throw std::logic_error("Schedule: there is no current world");
    return w->Timers().Schedule(owner, duration, std::move(onComplete), std::move(onUpdate), looped, realTime);
}

TimerHandle ScheduleOnce(const Object* owner, float duration, std::function<void()> onComplete,
                         std::function<void(float)> onUpdate, bool realTime)
{
    return Schedule(owner, duration, std::move(onComplete), std::move(onUpdate), false, realTime);
}

}  // namespace engine
