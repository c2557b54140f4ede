/*
 * Reads the farm templates and the start scene as plain JSON and checks the component types they
 * name against the component registry. EachComponent walks an object tree and passes each object
 * name and type key to a visitor. For the farms the visitor also builds the component through its
 * factory, while for the scene it looks at the registered type only.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "scene/Farm.h"
#include "scene/FingerInput.h"
#include "tests/support/Content.h"

namespace {

nlohmann::json ReadJson(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// Every component named in `object` and its children, with the object's name.
void EachComponent(const nlohmann::json& object,
                   const std::function<void(const std::string& object, const std::string& type)>& visit)
{
    // An absent key falls back to an empty array or string, so an object without components adds
    // no visits, and a component without a type is still visited, with an empty key.
    for (const auto& c : object.value("components", nlohmann::json::array()))
        visit(object.value("name", ""), c.value("type", ""));
    for (const auto& child : object.value("children", nlohmann::json::array())) EachComponent(child, visit);
}

// The registry key a template names must make that very class: a farm template "FishFarmN" makes the farm
// whose number is N, and the start scene's touch catcher is the touch catcher.
TEST(SceneRegistration, FarmTemplatesMakeTheFarmOfTheirNumber)
{
    RegisterAllComponents();
    const auto& registry = engine::ComponentRegistry::Instance();
    for (int n = 1; n <= 5; ++n) {
        const std::string name = "FishFarm" + std::to_string(n);
        const nlohmann::json doc = ReadJson(pondtest::ContentDir() / "prefab" / (name + ".template.json"));
        EXPECT_EQ(doc.value("name", ""), name);
        int farms = 0;
        EachComponent(doc, [&](const std::string& object, const std::string& type) {
            // A failed ASSERT returns from the lambda only, so the walk goes on to the next
            // component.
            const engine::ComponentTypeInfo* info = registry.Find(type);
            ASSERT_NE(info, nullptr) << object << ": " << type;
            EXPECT_EQ(info->name, type);
            std::unique_ptr<engine::Component> made = info->factory();
            ASSERT_NE(made, nullptr) << type;
            // typeid on a reference gives the class of the object actually made, so a factory that
            // builds a base or sibling class fails even when the name matches.
            const engine::Component& madeComponent = *made;
            EXPECT_EQ(std::type_index(typeid(madeComponent)), info->type) << type << " makes another type";
            if (auto* farm = dynamic_cast<Farm*>(made.get())) {
                ++farms;
                EXPECT_EQ(farm->farmId(), n) << name << " names " << type;
                EXPECT_EQ(object, name) << "the farm sits on the template's root";
            }
        });
        // The cast also counts classes derived from Farm, so a template with two farms of
        // different classes fails, as does one with none.
        EXPECT_EQ(farms, 1) << name;
    }
    int catchers = 0;
    EachComponent(ReadJson(pondtest::ContentDir() / "Game.scene.json"),
                  [&](const std::string&, const std::string& type) {
                      const engine::ComponentTypeInfo* info = registry.Find(type);
                      ASSERT_NE(info, nullptr) << type;
                      if (type == "FingerInput") {
                          ++catchers;
                          EXPECT_EQ(info->type, std::type_index(typeid(FingerInput)));
                      }
                  });
    EXPECT_EQ(catchers, 1) << "one touch catcher in the start scene";
}

}  // namespace
