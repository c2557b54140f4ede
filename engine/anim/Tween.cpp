/*
 * Runs timed value changes and timelines of them. A maker builds a shared TweenData record from
 * closures that read a start value and write an eased one, and adds it to the TweenManager of a
 * world. TweenManager::Tick then moves each record on through Advance, while the Tween and
 * Sequence handles edit or kill the same record. A record placed in a sequence gets a parent, and
 * from then on only the sequence's position drives it. User code runs through Guarded, which logs
 * exceptions and holds back the freeing of closures until no callback is running.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/anim/AnimSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace detail {

// State shared by the handles, the manager and, for a child, the sequence's item list. A plain
// tween uses begin and apply; a sequence leaves them empty and uses items.
struct TweenData {
    World* world = nullptr;
    Ref<Object> target;
    bool hasTarget = false;
    float duration = 0;
    float delay = 0;
    // Scaled seconds since the first tick, delay included. Only Advance adds to it, so it stands
    // still for a tween inside a sequence.
    float elapsed = 0;
    float timeScale = 1;
    Ease ease = kDefaultEase;
    std::optional<AnimationCurve> curve;
    std::function<void()> begin;  // reads the "from" value
    std::function<void(float)> apply;  // eased fraction
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool released = false;
    // Set once by Place and never cleared. It is only tested for null, never followed, so it need
    // not keep the sequence alive.
    TweenData* parent = nullptr;

    bool isSequence = false;
    struct Item {
        // Seconds from the sequence's start. An item holds either a tween or a callback, and fired
        // makes a callback run once.
        float at = 0;
        std::shared_ptr<TweenData> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> items;
    // Where the last placed tween begins, which is where Join puts the next one. Callbacks and
    // intervals leave it alone.
    float lastStart = 0;
    bool sorted = true;

    // Completed and killed both end a tween for good; no step touches a finished record again
    // except to release it.
    bool Done() const { return completed || killed; }
};

}  // namespace detail

using detail::TweenData;

namespace {

// Callbacks run inside this scope; letting go of a tween's closures waits until no callback is running, so a
// callback can never free itself.
int callbackDepth = 0;
// Records killed while a callback ran. The shared pointers keep them alive until the outermost
// CallbackScope ends.
std::vector<std::shared_ptr<TweenData>> pendingRelease;

// Drops the closures even if handles still hold the record. This also breaks the cycle that arises
// when a callback captures its own tween's handle. A sequence releases its children too.
void ReleaseNow(TweenData& d)
{
    if (d.released) return;
    d.released = true;
    d.begin = nullptr;
    d.apply = nullptr;
    d.onComplete = nullptr;
    d.onUpdate = nullptr;
    auto items = std::move(d.items);
    d.items.clear();
    for (auto& item : items)
        if (item.tween) ReleaseNow(*item.tween);
}

// Kill may be called from the very closure that would be destroyed, so within a callback the
// record is only queued.
void Release(const std::shared_ptr<TweenData>& d)
{
    if (callbackDepth > 0)
        pendingRelease.push_back(d);
    else
        ReleaseNow(*d);
}

// Scopes nest, since a callback can kill or complete other tweens; only the outermost one empties
// the queue.
struct CallbackScope {
    CallbackScope() { ++callbackDepth; }
    ~CallbackScope()
    {
        if (--callbackDepth == 0 && !pendingRelease.empty()) {
            // The queue is moved out first, because destroying a closure can run code that opens a
            // scope and changes pendingRelease.
            auto list = std::move(pendingRelease);
            pendingRelease.clear();
            for (auto& d : list) ReleaseNow(*d);
        }
    }
};

// An exception is logged under the name given in `what` and goes no further, so one failing
// callback cannot stop the tick or leave callbackDepth raised.
template <class F>
void Guarded(const char* what, F&& f)
{
    CallbackScope scope;
    try {
        f();
    } catch (...) {
        Log::Exception(std::current_exception(), what);
    }
}

// A tween made without a target never counts as dead. The makers capture raw pointers, so a tick
// must ask this before it calls begin or apply.
bool TargetDead(const TweenData& d) { return d.hasTarget && !d.target.Get(); }

// A curve, when set, wins over the named ease.
float Eased(const TweenData& d, float frac) { return d.curve ? d.curve->Evaluate(frac) : Evaluate(d.ease, frac); }

// Reads the start value when the tween first moves, not when it is made, so changes made during a
// delay or earlier in a sequence are picked up.
void Start(TweenData& d)
{
    d.started = true;
    if (d.begin) Guarded("tween start", [&] { d.begin(); });
}

void ApplyAt(TweenData& d, float local)
{
    const float frac = d.duration > 0 ? Mathf::Clamp01(local / d.duration) : 1.0f;
    const float v = Eased(d, frac);
    if (d.apply) Guarded("tween update", [&] { d.apply(v); });
    if (d.onUpdate) Guarded("tween update callback", [&] { d.onUpdate(v); });
}

// Does nothing on a tween that is already done, so onComplete runs at most once and not after a
// kill. The flag is set before the callback, so a Kill from inside it has no effect.
void Finish(TweenData& d)
{
    if (d.Done()) return;
    d.completed = true;
    if (d.onComplete) Guarded("tween completion", [&] { d.onComplete(); });
}

// Ends a tween and its unfinished children without any callback. Closures stay in place until the
// record is released.
void SilentKill(TweenData& d)
{
    d.killed = true;
    for (auto& item : d.items)
        if (item.tween && !item.tween->Done()) SilentKill(*item.tween);
}

// Declared early because ChildGoto and SequenceGoto call each other for nested sequences.
bool SequenceGoto(TweenData& seq, float pos, bool atEnd);

// Moves a tween of a sequence (or a sequence in one) to `local` seconds past its place. False when the outer
// sequence must die (a target is gone).
bool ChildGoto(TweenData& child, float local, bool atEnd)
{
    // Tested before Done, so a destroyed target ends the outer sequence even if this child had
    // already finished.
    if (TargetDead(child)) return false;
    if (child.Done()) return true;
    if (!child.started) Start(child);
    // At the end the exact duration is used, so the comparison below cannot miss by a rounding
    // error.
    local = atEnd ? child.duration : std::min(local, child.duration);
    if (child.isSequence) {
        const float frac = child.duration > 0 ? Mathf::Clamp01(local / child.duration) : 1.0f;
        // A nested sequence applies its own easing to its time before it places its items.
        if (!SequenceGoto(child, Eased(child, frac) * child.duration, atEnd || frac >= 1)) return false;
    } else {
        ApplyAt(child, local);
    }
    if (local >= child.duration && !child.Done()) Finish(child);
    return true;
}

// atEnd: the sequence reached its end, so everything in it ends too (whatever float rounding says).
bool SequenceGoto(TweenData& seq, float pos, bool atEnd)
{
    // Sorting waits until the first move after a change. It is stable, so items at the same time
    // run in the order they were added: a callback appended at 1 runs before a tween appended at
    // 1.
    if (!seq.sorted) {
        std::stable_sort(seq.items.begin(), seq.items.end(),
                         [](const TweenData::Item& a, const TweenData::Item& b) { return a.at < b.at; });
        seq.sorted = true;
    }
    seq.started = true;
    // Callbacks may add items and reallocate the vector, so the loop goes by index and copies the
    // callback or child before running it.
    for (std::size_t i = 0; i < seq.items.size(); ++i) {
        if (seq.Done()) return true;  // a callback killed it
        auto& item = seq.items[i];
        if (pos < item.at && !atEnd) continue;
        if (item.callback) {
            if (item.fired) continue;
            item.fired = true;
            auto cb = item.callback;
            Guarded("sequence callback", [&] { cb(); });
            continue;
        }
        auto child = item.tween;  // keeps it alive through its callbacks
        // Earlier children are moved as well, so a long step skips none. With two appended tweens
        // of 1 second and pos 1.25, the first is finished at 1 and the second stands at 0.25.
        if (!ChildGoto(*child, pos - item.at, atEnd)) return false;
    }
    return true;
}

// One tick of a tween that no sequence drives.
void Advance(const std::shared_ptr<TweenData>& dp, float dt)
{
    TweenData& d = *dp;
    if (d.Done()) return;
    if (TargetDead(d)) {
        SilentKill(d);
        return;
    }
    // The delay is scaled too: a delay of 1 at time scale 2 passes in half a second.
    d.elapsed += dt * d.timeScale;
    if (!d.started && d.elapsed < d.delay) return;
    // Time beyond the delay is kept: delay 0.5 and elapsed 0.6 start the tween 0.1 seconds in.
    const float local = d.elapsed - d.delay;
    if (d.isSequence) {
        const float frac = d.duration > 0 ? Mathf::Clamp01(local / d.duration) : 1.0f;
        // The end is judged by the time before easing, so an ease that does not land exactly on 1
        // still finishes every item.
        if (!SequenceGoto(d, Eased(d, frac) * d.duration, frac >= 1)) {
            SilentKill(d);
            return;
        }
        if (frac >= 1) Finish(d);
        return;
    }
    if (!d.started) Start(d);
    ApplyAt(d, local);
    if (local >= d.duration) Finish(d);
}

// Falls back to the current world for a null component or one without a world; the result can
// still be null.
World* WorldOf(const Component* c)
{
    World* w = c ? c->GetWorld() : nullptr;
    return w ? w : World::Current();
}

Tween Make(const Component* target, float duration, std::function<void()> begin, std::function<void(float)> apply)
{
    auto d = std::make_shared<TweenData>();
    d->duration = std::max(0.0f, duration);
    d->target = Ref<Object>(const_cast<Component*>(static_cast<const Component*>(target)));
    d->hasTarget = target != nullptr;
    d->begin = std::move(begin);
    d->apply = std::move(apply);
    d->world = WorldOf(target);
    if (!target) {
        // Nothing to move: a tween that completes at once with no effect.
        Log::Error("tween made without a target");
        d->begin = nullptr;
        d->apply = nullptr;
    }
    // Without a world the tween is in no manager, so nothing ticks it, though its handle still
    // works.
    if (d->world) AnimSystem::For(*d->world).Tweens().Add(d);
    return Tween(d);
}

// `from` is shared because begin writes it and apply reads it in a separate closure. Moving from 2
// to 10, a fraction of 0.25 gives 4.
template <class V, class Get, class Set>
Tween MakeValue(const Component* target, V to, float duration, Get get, Set set)
{
    auto from = std::make_shared<V>();
    return Make(
        target, duration, [from, get] { *from = get(); }, [from, to, set](float t) { set(*from + (to - *from) * t); });
}

// One axis of a vector property: the other axes keep what they hold at each step, so two axis tweens can share it.
template <class V, class Get, class Set>
Tween MakeAxis(const Component* target, float V::*axis, float to, float duration, Get get, Set set)
{
    return MakeValue(
        target, to, duration, [get, axis] { return get().*axis; },
        [get, set, axis](float value) {
            V v = get();
            v.*axis = value;
            set(v);
        });
}

// Does not clamp t, so an easing outside 0 to 1 gives channels outside the range of a and b.
Color LerpColor(Color a, Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Tween MakeColor(const Component* target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                float duration)
{
    auto from = std::make_shared<Color>();
    return Make(
        target, duration, [from, get] { *from = get(); }, [from, to, set](float t) { set(LerpColor(*from, to, t)); });
}

}  // namespace

// ------------------------------------------------------------------------------------------------ handle

bool Tween::IsActive() const { return data && !data->Done(); }
// False while the delay is still running, unlike IsActive.
bool Tween::IsPlaying() const { return IsActive() && data->started; }
bool Tween::IsComplete() const { return data && data->completed; }
bool Tween::IsKilled() const { return data && data->killed; }
float Tween::Duration() const { return data ? data->duration : 0; }
float Tween::Elapsed() const { return data ? data->elapsed : 0; }
float Tween::TimeScale() const { return data ? data->timeScale : 1; }

Tween& Tween::SetEase(Ease ease)
{
    if (data) {
        data->ease = ease;
        // Eased prefers the curve, so it must go or the new ease would have no effect.
        data->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve)
{
    if (data) {
        if (curve.Empty())
            Log::Error("tween easing curve has no keys; kept the easing it had");
        else
            data->curve = std::move(curve);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    // Refused for a child because Place has already added its delay to its position.
    if (data && !data->started && !data->parent) data->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetTimeScale(float scale)
{
    // Zero pauses the tween and negative values count as zero, so time never runs backwards.
    // Inside a sequence only the outermost sequence's scale matters.
    if (data) data->timeScale = std::max(0.0f, scale);
    return *this;
}

// Changes which object's death ends the tween and which target Kill finds it by. It does not
// change what the closures write to.
Tween& Tween::SetTarget(const Object* target)
{
    if (data) {
        data->target = Ref<Object>(const_cast<Object*>(target));
        data->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    // After release nothing would clear a new callback again, so it is refused.
    if (data && !data->released) data->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void(float)> callback)
{
    if (data && !data->released) data->onUpdate = std::move(callback);
    return *this;
}

// With `complete`, jumps to the final value and runs onComplete; otherwise stops where it is
// without callbacks.
void Tween::Kill(bool complete)
{
    if (!data || data->Done()) return;
    auto keep = data;
    if (complete) {
        // A tween that never started must read its start value first, or apply would work from an
        // unset one.
        if (!data->started && !data->isSequence) Start(*data);
        if (data->isSequence) {
            if (!SequenceGoto(*data, data->duration, true)) SilentKill(*data);
        } else if (!data->Done()) {
            ApplyAt(*data, data->duration);
        }
        Finish(*data);
    } else {
        SilentKill(*data);
    }
    // A child's closures are left for its sequence to release.
    if (!data->parent) Release(keep);
}

// ------------------------------------------------------------------------------------------------ sequence

namespace {
// The latest end of all items; a callback counts as having no length.
float EndOf(const TweenData& d)
{
    float end = 0;
    for (auto& item : d.items) end = std::max(end, item.at + (item.tween ? item.tween->duration : 0));
    return end;
}

// Puts a child on the timeline and takes over its delay. In a sequence 2 seconds long, appending a
// tween with delay 0.5 and duration 1 places it at 2.5 and makes the sequence 3.5 long.
void Place(TweenData& seq, float at, const std::shared_ptr<TweenData>& child)
{
    if (seq.started) Log::Warning("adding to a sequence that already runs");
    child->parent = &seq;
    at = std::max(0.0f, at) + child->delay;  // a tween's own delay shifts its place
    child->delay = 0;
    seq.items.push_back({at, child, nullptr, false});
    seq.lastStart = at;
    seq.sorted = false;
    seq.duration = std::max(seq.duration, EndOf(seq));
}
}  // namespace

Sequence& Sequence::Append(Tween tween)
{
    // A tween can belong to one sequence only; an empty handle, a tween already placed or the
    // sequence itself is ignored without a message.
    if (!data || !tween.data || tween.data->parent || tween.data == data) return *this;
    Place(*data, data->duration, tween.data);
    return *this;
}

Sequence& Sequence::Join(Tween tween)
{
    if (!data || !tween.data || tween.data->parent || tween.data == data) return *this;
    // Starts with the last placed tween, whose own delay is already part of lastStart.
    Place(*data, data->lastStart, tween.data);
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween)
{
    if (!data || !tween.data || tween.data->parent || tween.data == data) return *this;
    Place(*data, atTime, tween.data);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    return InsertCallback(data ? data->duration : 0, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback)
{
    if (!data || !callback) return *this;
    data->items.push_back({std::max(0.0f, atTime), nullptr, std::move(callback), false});
    data->sorted = false;
    // A callback past the end lengthens the sequence, so it is reached before completion.
    data->duration = std::max(data->duration, std::max(0.0f, atTime));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    // Only the length grows: the next Append starts later, a trailing interval puts off
    // completion, and Join still pairs with the last tween.
    if (data) data->duration += std::max(0.0f, seconds);
    return *this;
}

// ------------------------------------------------------------------------------------------------ makers

Tween Tweens::Move(Transform* t, Vector3 to, float duration)
{
    return MakeValue(
        t, to, duration, [t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); });
}

Tween Tweens::LocalMove(Transform* t, Vector3 to, float duration)
{
    return MakeValue(
        t, to, duration, [t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); });
}

Tween Tweens::LocalMoveX(Transform* t, float to, float duration)
{
    return MakeAxis<Vector3>(
        t, &Vector3::x, to, duration, [t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); });
}

Tween Tweens::LocalMoveY(Transform* t, float to, float duration)
{
    return MakeAxis<Vector3>(
        t, &Vector3::y, to, duration, [t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); });
}

Tween Tweens::AnchorPos(RectTransform* t, Vector2 to, float duration)
{
    return MakeValue(
        t, to, duration, [t] { return t->AnchoredPosition(); }, [t](Vector2 v) { t->SetAnchoredPosition(v); });
}

Tween Tweens::AnchorPosX(RectTransform* t, float to, float duration)
{
    return MakeAxis<Vector2>(
        t, &Vector2::x, to, duration, [t] { return t->AnchoredPosition(); }, [t](Vector2 v) { t->SetAnchoredPosition(v); });
}

Tween Tweens::AnchorPosY(RectTransform* t, float to, float duration)
{
    return MakeAxis<Vector2>(
        t, &Vector2::y, to, duration, [t] { return t->AnchoredPosition(); }, [t](Vector2 v) { t->SetAnchoredPosition(v); });
}

Tween Tweens::Scale(Transform* t, Vector3 to, float duration)
{
    return MakeValue(
        t, to, duration, [t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); });
}

Tween Tweens::Scale(Transform* t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

Tween Tweens::LocalRotate(Transform* t, Vector3 to, float duration)
{
    // Each angle is interpolated as a plain number, not by the shortest way round: from 350 to 10
    // passes 180 halfway.
    return MakeValue(
        t, to, duration, [t] { return t->LocalEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); });
}

Tween Tweens::Color(Graphic* g, engine::Color to, float duration)
{
    return MakeColor(
        g, [g] { return g->color; }, [g](engine::Color c) { g->color = c; }, to, duration);
}

Tween Tweens::Color(SpriteRenderer* r, engine::Color to, float duration)
{
    return MakeColor(
        r, [r] { return r->color; }, [r](engine::Color c) { r->color = c; }, to, duration);
}

Tween Tweens::Fade(Graphic* g, float to, float duration)
{
    // Writes alpha alone, so other code may change the rest of the colour meanwhile; the Color
    // tweens write all four channels at each step.
    return MakeValue(
        g, to, duration, [g] { return g->color.a; }, [g](float a) { g->color.a = a; });
}

Tween Tweens::Fade(SpriteRenderer* r, float to, float duration)
{
    return MakeValue(
        r, to, duration, [r] { return r->color.a; }, [r](float a) { r->color.a = a; });
}

Tween Tweens::Fade(CanvasGroup* g, float to, float duration)
{
    return MakeValue(
        g, to, duration, [g] { return g->alpha; }, [g](float a) { g->alpha = a; });
}

// A null target is allowed: the tween then runs until it is done or killed through its handle, and
// Kill by target cannot find it. An empty `get` starts from 0, and an empty `set` writes nothing.
Tween Tweens::To(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration)
{
    auto d = std::make_shared<TweenData>();
    auto from = std::make_shared<float>();
    d->duration = std::max(0.0f, duration);
    d->target = Ref<Object>(const_cast<Object*>(target));
    d->hasTarget = target != nullptr;
    d->begin = [from, get] { *from = get ? get() : 0; };
    d->apply = [from, to, set](float t) {
        if (set) set(*from + (to - *from) * t);
    };
    auto* c = dynamic_cast<const Component*>(target);
    auto* g = dynamic_cast<const GameObject*>(target);
    d->world = c ? WorldOf(c) : (g && g->GetWorld() ? g->GetWorld() : World::Current());
    if (d->world) AnimSystem::For(*d->world).Tweens().Add(d);
    return Tween(d);
}

Sequence Tweens::NewSequence()
{
    auto d = std::make_shared<TweenData>();
    d->isSequence = true;
    // Linear keeps sequence time equal to real time, so items start at the seconds they were
    // placed at.
    d->ease = Ease::Linear;
    d->world = World::Current();
    if (d->world) AnimSystem::For(*d->world).Tweens().Add(d);
    return Sequence(d);
}

// Searches one world only: the target's own, or the current one if it has none.
int Tweens::Kill(const Object* target, bool complete)
{
    if (!target) return 0;
    World* w = nullptr;
    if (auto* c = dynamic_cast<const Component*>(target)) w = c->GetWorld();
    if (auto* g = dynamic_cast<const GameObject*>(target)) w = g->GetWorld();
    if (!w) w = World::Current();
    AnimSystem* s = w ? AnimSystem::Find(w) : nullptr;
    return s ? s->Tweens().Kill(target, complete) : 0;
}

int Tweens::ActiveCount(World* world)
{
    if (!world) world = World::Current();
    AnimSystem* s = world ? AnimSystem::Find(world) : nullptr;
    return s ? s->Tweens().ActiveCount() : 0;
}

// ------------------------------------------------------------------------------------------------ manager

TweenManager::TweenManager() = default;

TweenManager::~TweenManager()
{
    // Handles can outlive the manager, so closures are dropped here rather than when the last
    // handle goes.
    for (auto& d : tweens) ReleaseNow(*d);
}

void TweenManager::Add(std::shared_ptr<TweenData> tween) { tweens.push_back(std::move(tween)); }

void TweenManager::Tick(float deltaTime)
{
    ticking = true;
    {
        // Held over the whole loop, so tweens killed by any callback in this tick keep their
        // closures until the loop is over.
        CallbackScope scope;
        const std::size_t count = tweens.size();  // tweens made during the tick start next frame
        for (std::size_t i = 0; i < count; ++i) {
            // A copy of the pointer, because a callback that makes a tween can reallocate the
            // vector.
            auto d = tweens[i];
            if (d->parent) continue;  // driven by its sequence
            Advance(d, deltaTime);
        }
    }
    ticking = false;
    auto keep = std::remove_if(tweens.begin(), tweens.end(), [](const std::shared_ptr<TweenData>& d) {
        // Dropping a child from this list does not free it, as its sequence's item still holds it.
        if (d->parent) return d->Done() || d->released;  // its sequence drives (and releases) it
        if (d->Done()) {
            ReleaseNow(*d);
            return true;
        }
        return false;
    });
    tweens.erase(keep, tweens.end());
}

// Compares raw addresses and only marks records as killed, children of sequences included. The
// list keeps its size; the next Tick removes them.
void TweenManager::OnObjectDestroyed(const Object& object)
{
    for (auto& d : tweens)
        if (d->hasTarget && d->target.Unchecked() == &object && !d->Done()) SilentKill(*d);
}

// Ends the tweens aimed at `target`; for a GameObject also those aimed at its components. Tweens
// inside a sequence are passed over, so the sequence needs a target of its own to be found.
int TweenManager::Kill(const Object* target, bool complete)
{
    auto* go = dynamic_cast<const GameObject*>(target);
    std::vector<std::shared_ptr<TweenData>> hits;
    for (auto& d : tweens) {
        if (d->Done() || !d->hasTarget || d->parent) continue;
        Object* t = d->target.Get();
        if (!t) continue;
        bool hit = t == target;
        if (!hit && go)
            if (auto* c = dynamic_cast<Component*>(t)) hit = c->GetGameObject() == go;
        if (hit) hits.push_back(d);
    }
    // Done after the search because completion callbacks may add tweens to the list. The count
    // returned includes hits that an earlier callback had already ended.
    for (auto& d : hits) Tween(d).Kill(complete);
    return static_cast<int>(hits.size());
}

int TweenManager::ActiveCount() const
{
    int n = 0;
    // A sequence counts as one, whatever it holds, and tweens still waiting for their delay count
    // too.
    for (auto& d : tweens) n += !d->parent && !d->Done();
    return n;
}

}  // namespace engine
