#include "scene/SceneComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "scene/Farm.h"
#include "scene/FingerInput.h"

void RegisterSceneComponents()
{
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<FishFarm1>("FishFarm1");
    reg.Register<FishFarm2>("FishFarm2");
    reg.Register<FishFarm3>("FishFarm3");
    reg.Register<FishFarm4>("FishFarm4");
    reg.Register<FishFarm5>("FishFarm5");
    reg.Register<FingerInput>("FingerInput");
}
