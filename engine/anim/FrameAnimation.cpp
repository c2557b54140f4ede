/*
 * Reads keyframed clips from JSON, plays them on a tree of game objects and calls component
 * methods at set times. FrameAnimation and Animator each own a clip list and a ClipPlayer, and are
 * ticked by the world's AnimSystem while enabled. ClipPlayer keeps one state per clip; its Tick
 * advances each enabled state, samples the clip onto the objects and then fires the events just
 * passed. States point into the owner's clip list, so Sync rebuilds them when that list changes.
 * Animator adds named triggers, which are turned into Play calls at the start of its tick.
 */
#include "engine/anim/FrameAnimation.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Reads keys of the form [time, values...] with minValues to maxValues numbers after the time.
// Components the key omits come from fill: a position key [0.5, 10, 20] becomes (10, 20, 0). Equal
// neighbouring times are accepted, a step back in time is not.
std::vector<ClipKey> ReadKeys(const json& list, const std::string& what, int minValues, int maxValues, Vector3 fill)
{
    if (!list.is_array() || list.empty()) throw std::invalid_argument(what + ": a curve needs at least one key");
    std::vector<ClipKey> keys;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& k = list[i];
        const std::string where = what + "[" + std::to_string(i) + "]";
        if (!k.is_array() || static_cast<int>(k.size()) < 1 + minValues || static_cast<int>(k.size()) > 1 + maxValues)
            throw std::invalid_argument(where + ": expected [time, values...]");
        for (auto& n : k)
            if (!n.is_number()) throw std::invalid_argument(where + ": keys hold numbers");
        ClipKey key;
        key.time = k[0].get<float>();
        Vector3 v = fill;
        float* f[3] = {&v.x, &v.y, &v.z};
        for (std::size_t j = 1; j < k.size(); ++j) *f[j - 1] = k[j].get<float>();
        key.value = v;
        if (!keys.empty() && key.time < keys.back().time)
            throw std::invalid_argument(where + ": keys must be in time order");
        keys.push_back(key);
    }
    return keys;
}

// Needs at least one key, which callers check first. Times outside the keys hold the end values.
// Between keys at 1 and 3, time 1.5 gives f = 0.25, a quarter of the way from the earlier value to
// the later.
Vector3 SampleKeys(const std::vector<ClipKey>& keys, float t)
{
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const ClipKey& k) { return x < k.time; });
    const ClipKey& b = *hi;
    const ClipKey& a = *(hi - 1);
    const float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1;
    return Vector3::LerpUnclamped(a.value, b.value, f);
}

// Only the first component found is written, in this order. An object with both a CanvasGroup and
// a Graphic fades through the group, and the graphic keeps its own alpha. An object with none of
// the four is left alone.
void SetAlpha(GameObject* g, float a)
{
    if (auto* cg = g->GetComponent<CanvasGroup>()) {
        cg->alpha = a;
    } else if (auto* gr = g->GetComponent<Graphic>()) {
        gr->color.a = a;
    } else if (auto* sr = g->GetComponent<SpriteRenderer>()) {
        sr->color.a = a;
    } else if (auto* sk = g->GetComponent<SkeletonAnimation>()) {
        sk->color.a = a;
    }
}

WrapMode ParseWrap(const json& v)
{
    if (!v.is_string()) throw std::invalid_argument("wrapMode: expected Once, Loop, PingPong or ClampForever");
    const std::string s = v.get<std::string>();
    if (s == "Once" || s == "Default") return WrapMode::Once;
    if (s == "Loop") return WrapMode::Loop;
    if (s == "PingPong") return WrapMode::PingPong;
    if (s == "ClampForever") return WrapMode::ClampForever;
    throw std::invalid_argument("wrapMode: unknown \"" + s + "\" (Once, Loop, PingPong, ClampForever)");
}

// Maps an event name to the callables registered for it; each returns true when it accepts the
// component it is given. Being a function-local static, the map exists on first use, so
// registration can run during static initialisation.
std::map<std::string, std::vector<std::function<bool(Component*, const std::string&)>>>& EventMethods()
{
    static std::map<std::string, std::vector<std::function<bool(Component*, const std::string&)>>> methods;
    return methods;
}

}  // namespace

// Builds a clip strictly: an unknown field, a wrong type or a missing name throws
// std::invalid_argument with the path of the fault, such as tracks[0].scale[2].
FrameClip FrameClip::FromJson(const json& j)
{
    if (!j.is_object()) throw std::invalid_argument("a clip is an object");
    FrameClip c;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "name") {
            if (!it->is_string()) throw std::invalid_argument("name: expected a text");
            c.name = it->get<std::string>();
        } else if (k == "length") {
            if (!it->is_number() || it->get<float>() < 0)
                throw std::invalid_argument("length: expected a number of 0 or more");
            c.length = it->get<float>();
        } else if (k == "wrapMode") {
            c.wrapMode = ParseWrap(*it);
        } else if (k == "tracks") {
            if (!it->is_array()) throw std::invalid_argument("tracks: expected a list");
            for (std::size_t i = 0; i < it->size(); ++i) {
                const json& t = (*it)[i];
                const std::string tw = "tracks[" + std::to_string(i) + "]";
                if (!t.is_object()) throw std::invalid_argument(tw + ": expected an object");
                ClipTrack track;
                for (auto f = t.begin(); f != t.end(); ++f) {
                    if (f.key() == "path") {
                        if (!f->is_string()) throw std::invalid_argument(tw + ".path: expected a text");
                        track.path = f->get<std::string>();
                    } else if (f.key() == "position") {
                        track.position = ReadKeys(*f, tw + ".position", 2, 3, {0, 0, 0});
                    } else if (f.key() == "scale") {
                        track.scale = ReadKeys(*f, tw + ".scale", 1, 3, {1, 1, 1});
                        // ReadKeys makes one key per JSON entry in the same order, so the key's
                        // offset in the vector is also its JSON index. The entry's size tells [0,
                        // 2], read as (2, 1, 1) and widened here to (2, 2, 2), from [0, 2, 1],
                        // which stays (2, 1, 1).
                        for (auto& key : track.scale)  // [t, s] is uniform
                            if ((*f)[&key - &track.scale[0]].size() == 2)
                                key.value = {key.value.x, key.value.x, key.value.x};
                    } else if (f.key() == "rotation") {
                        track.rotation = ReadKeys(*f, tw + ".rotation", 1, 3, {0, 0, 0});
                        // The single number was read into x, so [0, 90] arrives as (90, 0, 0) and
                        // becomes (0, 0, 90).
                        for (auto& key : track.rotation)  // [t, z] is a turn in the plane
                            if ((*f)[&key - &track.rotation[0]].size() == 2) key.value = {0, 0, key.value.x};
                    } else if (f.key() == "alpha") {
                        // Alpha travels in the x component, which is what Sample reads back.
                        track.alpha = ReadKeys(*f, tw + ".alpha", 1, 1, {1, 0, 0});
                    } else {
                        throw std::invalid_argument(tw + ": unknown field \"" + f.key() +
                                                    "\" (path, position, scale, rotation, alpha)");
                    }
                }
                c.tracks.push_back(std::move(track));
            }
        } else if (k == "events") {
            if (!it->is_array()) throw std::invalid_argument("events: expected a list");
            for (std::size_t i = 0; i < it->size(); ++i) {
                const json& e = (*it)[i];
                const std::string ew = "events[" + std::to_string(i) + "]";
                if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("method") ||
                    !e["method"].is_string())
                    throw std::invalid_argument(ew + ": expected {\"time\": seconds, \"method\": \"Name\"}");
                ClipEvent ev{e["time"].get<float>(), e["method"].get<std::string>(), ""};
                if (e.contains("argument")) {
                    if (!e["argument"].is_string()) throw std::invalid_argument(ew + ".argument: expected a text");
                    ev.argument = e["argument"].get<std::string>();
                }
                c.events.push_back(std::move(ev));
            }
            // Events may be listed in any order; those with the same time keep the listed order
            // when they fire.
            std::stable_sort(c.events.begin(), c.events.end(),
                             [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        } else {
            throw std::invalid_argument("unknown clip field \"" + k + "\" (name, length, wrapMode, tracks, events)");
        }
    }
    if (c.name.empty()) throw std::invalid_argument("a clip needs a name");
    // The test is for the field and not for a zero length, so an explicit 0 stays 0. Without the
    // field, a last key at 1.2 and an event at 1.5 give a length of 1.5.
    if (!j.contains("length")) {
        for (auto& t : c.tracks)
            for (auto* keys : {&t.position, &t.scale, &t.rotation, &t.alpha})
                if (!keys->empty()) c.length = std::max(c.length, keys->back().time);
        for (auto& e : c.events) c.length = std::max(c.length, e.time);
    }
    return c;
}

// Writes the pose at the given time. A track whose path finds no object is skipped, and a property
// without keys is not touched, so other code can drive it.
void FrameClip::Sample(GameObject* root, float time) const
{
    for (const auto& t : tracks) {
        GameObject* g = t.path.empty() ? root : root->Find(t.path);
        if (!g) continue;
        Transform* tr = g->GetTransform();
        if (!t.position.empty()) tr->SetLocalPosition(SampleKeys(t.position, time));
        if (!t.scale.empty()) tr->SetLocalScale(SampleKeys(t.scale, time));
        // Euler angles are blended number by number: halfway between 350 and 10 degrees is 180,
        // not 0.
        if (!t.rotation.empty()) tr->SetLocalEulerAngles(SampleKeys(t.rotation, time));
        if (!t.alpha.empty()) SetAlpha(g, SampleKeys(t.alpha, time).x);
    }
}

void FieldReader<FrameClip>::Read(FrameClip& out, const nlohmann::json& v, FieldContext&)
{
    try {
        out = FrameClip::FromJson(v);
    } catch (const std::invalid_argument& e) {
        throw FieldError(e.what());
    }
}

// ------------------------------------------------------------------------------------------------ events

void AnimationEvents::Add(const std::string& name, std::function<bool(Component*, const std::string&)> call)
{
    EventMethods()[name].push_back(std::move(call));
}

bool AnimationEvents::IsRegistered(const std::string& name) { return EventMethods().count(name) != 0; }

// Offers the event to every active, enabled component of the target and returns whether at least
// one accepted it.
bool AnimationEvents::Invoke(GameObject* target, const std::string& method, const std::string& argument)
{
    bool called = false;
    auto it = EventMethods().find(method);
    if (target && it != EventMethods().end()) {
        // A snapshot: a method may add components.
        std::vector<Component*> comps;
        for (auto& c : target->Components()) comps.push_back(c.get());
        for (Component* c : comps) {
            if (!c->IsActiveAndEnabled()) continue;
            for (auto& call : it->second) {
                if (!call(c, argument)) continue;
                called = true;
                // The first callable that accepts a component ends the search for it, so a
                // component gets the event at most once.
                break;
            }
        }
    }
    if (!called) {
        static std::mutex mutex;
        static std::set<std::string> reported;
        std::lock_guard lock(mutex);
        // Reported once per method name for the whole process, since a looping clip would
        // otherwise log on every pass.
        if (reported.insert(method).second)
            Log::Error("animation event \"" + method + "\": no component of \"" +
                       (target ? target->Path() : std::string("?")) + "\" has that method");
    }
    return called;
}

// ------------------------------------------------------------------------------------------------ player

void ClipPlayer::SetClips(const std::vector<FrameClip>* c)
{
    clips = c;
    boundData = nullptr;
    // A size no list can have, so the next rebuild goes ahead even when the new list is empty and
    // its data pointer is null.
    boundSize = static_cast<std::size_t>(-1);
    Sync();
}

// Brings the states in line with the clip list when its buffer or size has changed. A state whose
// clip name is still present keeps its time, speed, wrap mode and enabled flag; a new one takes
// the clip's wrap mode. Nothing is rebuilt during a tick, because Tick holds a reference into
// states.
void ClipPlayer::Sync()
{
    if (ticking || !clips || (clips->data() == boundData && clips->size() == boundSize)) return;
    std::vector<FrameClipState> old = std::move(states);
    states.clear();
    for (auto& clip : *clips) {
        FrameClipState s;
        bool kept = false;
        for (auto& o : old)
            if (o.boundName == clip.name) {
                s = o;
                kept = true;
                break;
            }
        if (!kept) s.wrapMode = clip.wrapMode;
        s.clip = &clip;
        s.boundName = clip.name;
        states.push_back(s);
    }
    boundData = clips->data();
    boundSize = clips->size();
}

// The returned pointer goes into the states vector, so it holds only until the next rebuild; fetch
// it again after changing the clips.
FrameClipState* ClipPlayer::GetState(const std::string& name)
{
    Sync();
    for (auto& s : states)
        if (s.clip->name == name) return &s;
    return nullptr;
}

const FrameClip* ClipPlayer::GetClip(const std::string& name) const
{
    if (!clips) return nullptr;
    for (auto& c : *clips)
        if (c.name == name) return &c;
    return nullptr;
}

// Starts the named clip from the beginning and disables the rest. An unknown name returns false
// before anything changes, so the current clip plays on.
bool ClipPlayer::Play(const std::string& name)
{
    FrameClipState* s = GetState(name);
    if (!s) return false;
    for (auto& other : states) other.enabled = false;
    s->enabled = true;
    s->time = 0;
    // Below zero, so that an event at time 0 still counts as not yet passed.
    s->lastEventTime = -1;
    // Tells a running Tick that this state was restarted from one of its own events.
    ++s->generation;
    return true;
}

// Rewinds the states without sampling, so the objects stay in the pose they last had.
void ClipPlayer::Stop()
{
    Sync();
    for (auto& s : states) {
        s.enabled = false;
        s.time = 0;
        ++s.generation;
    }
}

void ClipPlayer::Stop(const std::string& name)
{
    if (FrameClipState* s = GetState(name)) {
        s->enabled = false;
        s->time = 0;
        ++s->generation;
    }
}

// A ClampForever clip stays enabled after reaching its end, so it counts as playing until it is
// stopped or another clip is played.
bool ClipPlayer::IsPlaying()
{
    Sync();
    for (auto& s : states)
        if (s.enabled) return true;
    return false;
}

bool ClipPlayer::IsPlaying(const std::string& name)
{
    Sync();
    for (auto& s : states)
        if (s.enabled && s.clip->name == name) return true;
    return false;
}

void ClipPlayer::Tick(GameObject* root, float dt)
{
    Sync();
    ticking = true;
    // Clears the flag on every way out, including an exception from an event method. Left set, it
    // would block Sync for good.
    struct Done {
        bool* flag;
        ~Done() { *flag = false; }
    } done{&ticking};
    for (std::size_t i = 0; i < states.size(); ++i) {
        FrameClipState& s = states[i];
        // Checked as the loop reaches each state: a clip started by an event runs in this same
        // tick if it comes later in the list, otherwise from the next one.
        if (!s.enabled) continue;
        const FrameClip& clip = *s.clip;
        const int generation = s.generation;
        const float len = clip.length;
        const float before = s.lastEventTime;
        float t = s.time + dt * s.speed;
        bool ends = false;
        float sampleAt = t;
        switch (s.wrapMode) {
            case WrapMode::Once:
                if (t >= len) {
                    sampleAt = len;
                    ends = true;
                }
                break;
            case WrapMode::ClampForever:
                sampleAt = std::min(t, len);
                break;
            case WrapMode::Loop:
                // The remainder is the place in the current pass: length 2 and t = 2.5 sample at
                // 0.5. A zero length would make fmod return NaN.
                sampleAt = len > 0 ? std::fmod(t, len) : 0;
                break;
            case WrapMode::PingPong: {
                if (len <= 0) {
                    sampleAt = 0;
                    break;
                }
                // One round trip takes twice the length. With length 2, t = 3 lies on the way back
                // and samples at 1.
                const float m = std::fmod(t, 2 * len);
                sampleAt = m <= len ? m : 2 * len - m;
                break;
            }
        }
        // The unwrapped time is kept, because the event code below counts passes from it. It is
        // stored before the events run, so a restart from an event is not overwritten.
        s.time = t;
        clip.Sample(root, sampleAt);
        // Events passed since the last tick, counting whole loops.
        if (!clip.events.empty()) {
            const float from = before;
            // A clip that does not repeat stops its window at the length, so an event exactly at
            // the end still fires on the last tick.
            const float to =
                (s.wrapMode == WrapMode::Once || s.wrapMode == WrapMode::ClampForever) ? std::min(t, len) : t;
            // A zero length falls back to 1, which avoids dividing by zero and lets the pass loop
            // advance.
            const float period = len > 0 ? len : 1;
            const bool repeats = s.wrapMode == WrapMode::Loop || s.wrapMode == WrapMode::PingPong;
            // Starts at the pass containing the previous event time and ends once a pass begins
            // after the window. With length 1, an event at 0.25 and a window from 0.9 to 1.3, pass
            // 0 gives 0.25, too early, pass 1 gives 1.25, which fires, and pass 2 ends the loop. A
            // long frame that spans several passes fires the event once for each.
            for (long cycle = repeats ? std::max(0L, static_cast<long>(std::floor(std::max(from, 0.0f) / period))) : 0;;
                 ++cycle) {
                const float base = repeats ? cycle * period : 0;
                if (base > to) break;
                for (auto& e : clip.events) {
                    const float at = base + e.time;
                    // Open at the start and closed at the end, so an event on the border of two
                    // ticks fires in the first of them only.
                    if (at > from && at <= to) AnimationEvents::Invoke(root, e.method, e.argument);
                }
                if (!repeats) break;
            }
        }
        // Writing on would undo the reset of time and event position that the event has just made.
        if (states[i].generation != generation) continue;  // an event restarted or stopped it
        s.lastEventTime = std::max(t, 0.0f);
        // A finished Once clip is rewound for its next use, but the objects keep the final pose
        // sampled above.
        if (ends) {
            s.enabled = false;
            s.time = 0;
        }
    }
}

// ------------------------------------------------------------------------------------------------ FrameAnimation

ClipPlayer& FrameAnimation::Player()
{
    // Bound on first use and only once; later changes to the list are picked up by Sync.
    if (!bound) {
        player.SetClips(&clips);
        bound = true;
    }
    return player;
}

void FrameAnimation::AddClip(FrameClip c) { clips.push_back(std::move(c)); }

// Without a name, plays the clip chosen in the clip field, or the first in the list when that
// field is empty.
bool FrameAnimation::Play()
{
    if (clips.empty()) return false;
    return Play(clip.empty() ? clips.front().name : clip);
}

bool FrameAnimation::Play(const std::string& name)
{
    if (!Player().Play(name)) {
        Log::Error("frame animation on \"" + GetGameObject()->Path() + "\": no clip \"" + name + "\"");
        return false;
    }
    return true;
}

void FrameAnimation::Stop() { Player().Stop(); }
void FrameAnimation::Stop(const std::string& name) { Player().Stop(name); }
bool FrameAnimation::IsPlaying() { return Player().IsPlaying(); }
bool FrameAnimation::IsPlaying(const std::string& name) { return Player().IsPlaying(name); }
FrameClipState* FrameAnimation::GetState(const std::string& name) { return Player().GetState(name); }
const FrameClip* FrameAnimation::GetClip(const std::string& name) { return Player().GetClip(name); }

void FrameAnimation::AnimationTick(float dt) { Player().Tick(GetGameObject(), dt); }

void FrameAnimation::OnEnable()
{
    AnimSystem::For(*GetWorld()).Add(this, AnimationTickable::Kind::Clip, this);
    // With playAutomatically set, each enabling restarts the clip from 0. Without it, a clip that
    // was running when the component was disabled resumes where it was.
    if (playAutomatically && !clips.empty()) Play();
}

void FrameAnimation::OnDisable()
{
    // Find rather than For, so that disabling never creates a system for a world that has none.
    if (auto* s = AnimSystem::Find(GetWorld())) s->Remove(this);
}

// If the component was already disabled, the second Remove finds no entry and does nothing.
void FrameAnimation::OnDestroy() { OnDisable(); }

// ------------------------------------------------------------------------------------------------ Animator

ClipPlayer& Animator::Player()
{
    if (!bound) {
        player.SetClips(&clips);
        bound = true;
    }
    return player;
}

// Queues the trigger for the next tick; setting it again before then has no further effect, and
// ResetTrigger can still withdraw it.
void Animator::SetTrigger(const std::string& trigger)
{
    if (std::find(pending.begin(), pending.end(), trigger) == pending.end()) pending.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger)
{
    pending.erase(std::remove(pending.begin(), pending.end(), trigger), pending.end());
}

bool Animator::Play(const std::string& clipName)
{
    if (!Player().Play(clipName)) {
        Log::Error("animator on \"" + GetGameObject()->Path() + "\": no clip \"" + clipName + "\"");
        return false;
    }
    // Changed only when the clip was found, and left in place after the clip ends.
    current = clipName;
    return true;
}

bool Animator::IsPlaying() { return Player().IsPlaying(); }
FrameClipState* Animator::GetState(const std::string& name) { return Player().GetState(name); }

void Animator::AnimationTick(float dt)
{
    // The queue is emptied before the clips run, so a trigger set by an event in Player().Tick
    // below waits for the next tick.
    auto triggered = std::move(pending);
    pending.clear();
    for (auto& t : triggered) {
        auto it = triggers.find(t);
        if (it == triggers.end()) {
            static std::set<std::string> reported;
            if (reported.insert(t).second)
                Log::Warning("animator on \"" + GetGameObject()->Path() + "\": no trigger \"" + t + "\"");
            // An unknown trigger is dropped, not kept for later; the warning appears once per name
            // across all animators.
            continue;
        }
        // Triggers run in the order they were set, and each successful Play disables the clip
        // before it, so the last one wins. This happens before the player's tick, so the new clip
        // shows in the same frame.
        Play(it->second);
    }
    Player().Tick(GetGameObject(), dt);
}

void Animator::OnEnable()
{
    AnimSystem::For(*GetWorld()).Add(this, AnimationTickable::Kind::Clip, this);
    // Every enabling starts the default clip again; a trigger already queued replaces it on the
    // first tick.
    if (!defaultClip.empty()) Play(defaultClip);
}

void Animator::OnDisable()
{
    if (auto* s = AnimSystem::Find(GetWorld())) s->Remove(this);
}

void Animator::OnDestroy() { OnDisable(); }

}  // namespace engine
