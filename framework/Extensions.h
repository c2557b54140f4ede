#pragma once
// Small helpers on transforms, scene objects and timers.
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Timer.h"
#include "engine/core/Transform.h"

namespace framework {

struct TransformExtensions {
    // The T of the transform's object; added when it has none.
    template <class T>
    static T* GetOrAddComponent(engine::Transform* transform)
    {
        return transform->GetGameObject()->GetOrAddComponent<T>();
    }
    // The direct child of that name; made (keeping its world placement) when there is none.
    static engine::Transform* GetOrAddChild(engine::Transform* transform, std::string_view name);
};

struct SceneObjectExtensions {
    static engine::GameObject* GetOrAddChild(engine::GameObject* sceneObject, std::string_view name);
};

struct ObjectExtensions {
    // A timer on the engine's scheduler. A component `obj` owns it (it ends with the component); anything else
    // leaves it without an owner.
    static engine::TimerHandle Schedule(const void* obj, float duration, std::function<void()> onComplete,
                                        std::function<void(float)> onUpdate = nullptr, bool isLooped = false,
                                        bool useRealTime = false);
    static engine::TimerHandle Schedule(const engine::Component* obj, float duration, std::function<void()> onComplete,
                                        std::function<void(float)> onUpdate = nullptr, bool isLooped = false,
                                        bool useRealTime = false);
    template <class O>
    static engine::TimerHandle ScheduleOnce(const O* obj, float duration, std::function<void()> onComplete,
                                            std::function<void(float)> onUpdate = nullptr, bool useRealTime = false)
    {
        return Schedule(obj, duration, std::move(onComplete), std::move(onUpdate), false, useRealTime);
    }
};

}  // namespace framework
