#pragma once
// Frame animation: clips of keyframed local position, scale, rotation and alpha of an object and its children
// (by path), played by FrameAnimation (named clips, a default clip) or by Animator (named triggers that start
// clips). Rules:
//  - Play restarts a clip at time 0 and stops the others; the clock moves it from the next animation phase on
//    (like tweens and skeletons, that phase already advances it by its frame time).
//  - Once stops at the end after sampling the last frame; Loop and PingPong repeat; ClampForever holds the last
//    frame and keeps playing. Stop leaves the values last sampled.
//  - Clip events call a named method of the components on the animated object (AnimationEvents::Register),
//    once each time the clip's time passes the event.
//  - Keys are linear between neighbours. Alpha goes to a CanvasGroup, else a UI graphic, else a sprite renderer.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine {

enum class WrapMode { Once, Loop, PingPong, ClampForever };

struct ClipKey {
    float time = 0;
    Vector3 value;
};

struct ClipTrack {
    std::string path;  // "" animates the object itself
    std::vector<ClipKey> position, scale, rotation;  // rotation: Euler degrees
    std::vector<ClipKey> alpha;  // value.x
};

struct ClipEvent {
    float time = 0;
    std::string method;
    std::string argument;
};

struct FrameClip {
    std::string name;
    float length = 0;  // default: the last key's or event's time
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;

    // Content form (content/README.md, "Frame animation"); throws std::invalid_argument.
    static FrameClip FromJson(const nlohmann::json& json);
    // Writes the clip's values at `time` onto `root` and the objects under it.
    void Sample(class GameObject* root, float time) const;
};

// Methods content may call by name from clip events.
struct AnimationEvents {
    template <class T>
    static void Register(const std::string& name, void (T::*method)())
    {
        Add(name, [method](Component* c, const std::string&) {
            if (auto* t = dynamic_cast<T*>(c)) {
                (t->*method)();
                return true;
            }
            return false;
        });
    }
    template <class T>
    static void Register(const std::string& name, void (T::*method)(const std::string&))
    {
        Add(name, [method](Component* c, const std::string& arg) {
            if (auto* t = dynamic_cast<T*>(c)) {
                (t->*method)(arg);
                return true;
            }
            return false;
        });
    }
    // Calls `method` on every active, enabled component of `target` that has it; false (logged once per name)
    // when none has.
    static bool Invoke(class GameObject* target, const std::string& method, const std::string& argument = {});
    static bool IsRegistered(const std::string& name);

private:
    static void Add(const std::string& name, std::function<bool(Component*, const std::string&)> call);
};

// The playing state of one clip.
class FrameClipState {
public:
    const FrameClip& Clip() const { return *clip; }
    const std::string& Name() const { return clip->name; }
    float Length() const { return clip->length; }
    float time = 0;
    float speed = 1;
    WrapMode wrapMode = WrapMode::Once;
    bool enabled = false;  // playing
    float NormalizedTime() const { return clip->length > 0 ? time / clip->length : 0; }
    void SetNormalizedTime(float t) { time = t * clip->length; }

private:
    friend class ClipPlayer;
    const FrameClip* clip = nullptr;
    std::string boundName;  // the clip's name when bound (the list may have moved since)
    float lastEventTime = -1;
    int generation = 0;
};

// Plays clips on an object (shared by FrameAnimation and Animator).
class ClipPlayer {
public:
    // Follows the list: states are rebuilt (keeping those of clips still there) whenever it changed.
    void SetClips(const std::vector<FrameClip>* clips);
    bool Play(const std::string& name);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying();
    bool IsPlaying(const std::string& name);
    FrameClipState* GetState(const std::string& name);
    const FrameClip* GetClip(const std::string& name) const;
    void Tick(class GameObject* root, float deltaTime);

private:
    void Sync();
    const std::vector<FrameClip>* clips = nullptr;
    const FrameClip* boundData = nullptr;
    std::size_t boundSize = 0;
    std::vector<FrameClipState> states;
    bool ticking = false;
};

class FrameAnimation : public Component, public AnimationTickable {
public:
    std::vector<FrameClip> clips;
    std::string clip;  // the default clip; the first clip when empty
    bool playAutomatically = true;  // plays the default clip whenever the object becomes active

    bool Play();
    bool Play(const std::string& name);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying();
    bool IsPlaying(const std::string& name);
    // Null when there is no clip of that name.
    FrameClipState* GetState(const std::string& name);
    FrameClipState* operator[](const std::string& name) { return GetState(name); }
    const FrameClip* GetClip(const std::string& name);
    // (Adding clips from inside one of this object's clip events is not supported.)
    void AddClip(FrameClip c);

    void AnimationTick(float deltaTime) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    ClipPlayer& Player();
    ClipPlayer player;
    bool bound = false;
};

// Named triggers start clips: "triggers": {"Start": "Level10Start"}. A trigger is taken up at the next
// animation phase; Play(clip) starts a clip from its beginning at once.
class Animator : public Component, public AnimationTickable {
public:
    std::vector<FrameClip> clips;
    std::map<std::string, std::string> triggers;  // trigger -> clip
    std::string defaultClip;  // played on activation (none when empty)

    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    bool Play(const std::string& clipName);
    // The clip started last ("" when none).
    const std::string& CurrentClip() const { return current; }
    bool IsPlaying();
    FrameClipState* GetState(const std::string& name);

    void AnimationTick(float deltaTime) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    ClipPlayer& Player();
    ClipPlayer player;
    bool bound = false;
    std::vector<std::string> pending;
    std::string current;
};

template <>
struct FieldReader<FrameClip> {
    static void Read(FrameClip& out, const nlohmann::json& v, FieldContext&);
};

}  // namespace engine
