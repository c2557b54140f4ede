/*
 * Finds or makes named child objects and forwards timer requests to the engine's scheduler, the
 * transform form going through the scene-object form.
 */
#include "framework/Extensions.h"

#include <string>

#include "engine/core/World.h"

namespace framework {

engine::Transform* TransformExtensions::GetOrAddChild(engine::Transform* transform, std::string_view name)
{
    return SceneObjectExtensions::GetOrAddChild(transform->GetGameObject(), name)->GetTransform();
}

engine::GameObject* SceneObjectExtensions::GetOrAddChild(engine::GameObject* sceneObject, std::string_view name)
{
    // A second call with the same name returns the child the first one made.
    if (engine::GameObject* child = sceneObject->FindChild(name)) return child;
    engine::GameObject* child = sceneObject->GetWorld()->CreateGameObject(std::string(name));
    // Until this call the new object is no child of `sceneObject`, so a later FindChild there
    // would miss it and make a duplicate.
    child->SetParent(sceneObject, true);
    return child;
}

// Overload choice follows the pointer's static type: a component passed as `const void*` lands
// here, its pointer is ignored, and the timer gets no owner.
engine::TimerHandle ObjectExtensions::Schedule(const void*, float duration, std::function<void()> onComplete,
                                               std::function<void(float)> onUpdate, bool isLooped, bool useRealTime)
{
    return engine::Schedule(nullptr, duration, std::move(onComplete), std::move(onUpdate), isLooped, useRealTime);
}

engine::TimerHandle ObjectExtensions::Schedule(const engine::Component* obj, float duration,
                                               std::function<void()> onComplete, std::function<void(float)> onUpdate,
                                               bool isLooped, bool useRealTime)
{
    return engine::Schedule(obj, duration, std::move(onComplete), std::move(onUpdate), isLooped, useRealTime);
}

}  // namespace framework
