#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "engine/core/ComponentRegistry.h"

namespace {

// Farm templates name these types; a type missing from the scene's registration fails every farm load.
TEST(SceneRegistration, EveryFarmTypeIsKnownByName)
{
    RegisterAllComponents();
    for (const char* name : {"FishFarm1", "FishFarm2", "FishFarm3", "FishFarm4", "FishFarm5", "FingerInput"})
        EXPECT_NE(engine::ComponentRegistry::Instance().Find(name), nullptr) << name;
}

}  // namespace
