#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "framework/UI.h"
#include "tests/support/Content.h"

namespace {

// A screen opens by its template's name, the manager files it under the screen's Name(), and the template names
// the screen's type by its registry key: all three must agree, or the screen opens but is never found again.
TEST(ScreenRegistration, EveryScreenTemplateNamesAScreenThatAnswersToTheTemplatesName)
{
    RegisterAllComponents();
    const auto& registry = engine::ComponentRegistry::Instance();
    int screens = 0;
    for (const auto& entry : std::filesystem::directory_iterator(pondtest::ContentDir() / "prefab")) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".template.json";
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::ifstream in(entry.path());
        const nlohmann::json doc = nlohmann::json::parse(in);
        const std::string name = doc.value("name", "");
        EXPECT_EQ(name + suffix, file) << "a template is looked up by its file name";
        for (const auto& component : doc.value("components", nlohmann::json::array())) {
            const std::string type = component.value("type", "");
            const engine::ComponentTypeInfo* info = registry.Find(type);
            ASSERT_NE(info, nullptr) << file << ": " << type;
            EXPECT_EQ(info->name, type) << file;
            std::unique_ptr<engine::Component> made = info->factory();
            ASSERT_NE(made, nullptr) << type;
            EXPECT_EQ(std::type_index(typeid(*made)), info->type) << type << " makes another type";
            auto* screen = dynamic_cast<framework::UI*>(made.get());
            if (!screen) continue;
            ++screens;
            EXPECT_EQ(screen->Name(), name) << "the screen of " << file << " (type " << type << ")";
        }
    }
    EXPECT_GE(screens, 20) << "the screen templates were not found";
}

}  // namespace
