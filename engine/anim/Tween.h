#pragma once
// Tweens: a property of a target moved from its value at the tween's start to an end value over a duration,
// with an easing, a delay and a completion callback; and sequences of tweens and callbacks placed on one time
// line. Rules:
//  - A tween starts at the first animation phase after it was made, once its delay has passed; its "from"
//    value is read then (inside a sequence: when the sequence reaches the tween's place).
//  - Tweens run on scaled engine time, keep running on an inactive target and die, without callbacks, with a
//    destroyed one (a sequence dies with any of its tweens' targets).
//  - Kill(false) stops where it is with no callback; Kill(true) jumps to the end and runs the callbacks.
//  - A callback that throws is logged; the tween goes on.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class RectTransform;
class Graphic;
class SpriteRenderer;
class CanvasGroup;
class World;

namespace detail {
struct TweenData;
}

class Tween {
public:
    Tween() = default;

    bool IsValid() const { return data != nullptr; }
    // Made, and neither complete nor killed.
    bool IsActive() const;
    // Active and past its delay.
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsKilled() const;
    // Without the delay.
    float Duration() const;
    // Seconds run since the tween was made (its delay included, its time scale applied).
    float Elapsed() const;

    Tween& SetEase(Ease ease);
    Tween& SetEase(AnimationCurve curve);
    Tween& SetDelay(float seconds);
    Tween& SetTimeScale(float scale);
    float TimeScale() const;
    // The tween dies, without callbacks, when this object (or component) is destroyed.
    Tween& SetTarget(const Object* target);
    Tween& OnComplete(std::function<void()> callback);
    // After every step, with the eased fraction.
    Tween& OnUpdate(std::function<void(float)> callback);

    // Safe on an empty, complete or killed tween.
    void Kill(bool complete = false);

    bool operator==(const Tween& o) const { return data == o.data; }
    const std::shared_ptr<detail::TweenData>& Data() const { return data; }

    // Wraps engine-made tween data (the makers below use it).
    explicit Tween(std::shared_ptr<detail::TweenData> d) : data(std::move(d)) {}

protected:
    std::shared_ptr<detail::TweenData> data;
    friend struct Tweens;
    friend class Sequence;
    friend class TweenManager;
};

class Sequence : public Tween {
public:
    Sequence() = default;

    // At the sequence's current end (the latest end of anything in it).
    Sequence& Append(Tween tween);
    // At the start of the tween added last.
    Sequence& Join(Tween tween);
    // At an absolute time of the sequence.
    Sequence& Insert(float atTime, Tween tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);
    Sequence& AppendInterval(float seconds);

    // A sequence's own easing maps its time line (default Linear).
    Sequence& SetEase(Ease ease)
    {
        Tween::SetEase(ease);
        return *this;
    }
    Sequence& SetEase(AnimationCurve curve)
    {
        Tween::SetEase(std::move(curve));
        return *this;
    }
    Sequence& SetDelay(float s)
    {
        Tween::SetDelay(s);
        return *this;
    }
    Sequence& SetTimeScale(float s)
    {
        Tween::SetTimeScale(s);
        return *this;
    }
    Sequence& SetTarget(const Object* t)
    {
        Tween::SetTarget(t);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> cb)
    {
        Tween::OnComplete(std::move(cb));
        return *this;
    }

    explicit Sequence(std::shared_ptr<detail::TweenData> d) : Tween(std::move(d)) {}
};

// Makers. Every tween gets the default easing (OutQuad) until SetEase.
struct Tweens {
    static Tween Move(Transform* target, Vector3 to, float duration);
    static Tween LocalMove(Transform* target, Vector3 to, float duration);
    static Tween LocalMoveX(Transform* target, float to, float duration);
    static Tween LocalMoveY(Transform* target, float to, float duration);
    static Tween AnchorPos(RectTransform* target, Vector2 to, float duration);
    static Tween AnchorPosX(RectTransform* target, float to, float duration);
    static Tween AnchorPosY(RectTransform* target, float to, float duration);
    static Tween Scale(Transform* target, Vector3 to, float duration);
    static Tween Scale(Transform* target, float to, float duration);
    // Local Euler angles, component by component (0 to 180 goes the positive way).
    static Tween LocalRotate(Transform* target, Vector3 toDegrees, float duration);
    static Tween Color(Graphic* target, engine::Color to, float duration);
    static Tween Color(SpriteRenderer* target, engine::Color to, float duration);
    static Tween Fade(Graphic* target, float toAlpha, float duration);
    static Tween Fade(SpriteRenderer* target, float toAlpha, float duration);
    static Tween Fade(CanvasGroup* target, float toAlpha, float duration);
    // Any float: `get` is read at the start, `set` gets the value every step.
    static Tween To(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration);
    // An empty sequence on the current world.
    static Sequence NewSequence();

    // Kills every tween whose target is `target` or a component of it (when it is a scene object).
    static int Kill(const Object* target, bool complete = false);
    // Running tweens of the current world (sequences count once).
    static int ActiveCount(World* world = nullptr);
};

// The tweens of one world (owned by its AnimSystem).
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    void Add(std::shared_ptr<detail::TweenData> tween);
    void Tick(float deltaTime);
    void OnObjectDestroyed(const Object& object);
    int Kill(const Object* target, bool complete);
    int ActiveCount() const;

private:
    std::vector<std::shared_ptr<detail::TweenData>> tweens;
    bool ticking = false;
};

}  // namespace engine
