#pragma once
// Base of the managers reached from everywhere: one component per type, found in the scene or made on first use.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "framework/ObjectText.h"

namespace framework {

template <class T>
class MonoSingleton : public engine::Component {
public:
    // The live instance; else the one active T of the current world; else a new object named after T.
    // Null only when there is no world, or once it is shutting down (a manager made during teardown would leak
    // into nothing).
    static T* Instance()
    {
        if (T* live = instance.Get()) return live;
        engine::World* world = engine::World::Current();
        if (!world) return nullptr;
        std::vector<T*> found = world->template FindObjectsOfType<T>();
        if (found.size() == 1) {
            instance = found.front();
        } else if (found.empty()) {
            if (world->IsQuitRequested()) return nullptr;
            engine::GameObject* object = world->CreateGameObject(ShortTypeName<T>());
            instance = object->AddComponent<T>();
        } else {
            instance = found.front();
            engine::Log::Warning("more than one typeof " + ShortTypeName<T>());
        }
        return instance.Get();
    }

protected:
    MonoSingleton() = default;

    // Forgets the instance whichever T is destroyed; the next Instance finds or makes a fresh one.
    void OnDestroy() override { instance.Reset(); }

private:
    static inline engine::Ref<T> instance;
};

}  // namespace framework
