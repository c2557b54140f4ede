#pragma once
// Content rule for the farm templates: every farm holds its three decorations as direct children ("IceCreamBar"
// and "SnackBar" with a CarBar, "Balloon" with a Balloon), each hidden until its decoration is bought. A farm
// that lacks one would never switch any of them (the farm switches its decorations only when all three are there).
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace farmrules {

// Problems of one template as (JSON place, message); none for templates that are not farms.
inline std::vector<std::pair<std::string, std::string>> CheckFarmDecorations(const std::string& templateName,
                                                                             const nlohmann::json& root)
{
    std::vector<std::pair<std::string, std::string>> problems;
    if (templateName.rfind("FishFarm", 0) != 0) return problems;
    const struct {
        const char* child;
        const char* component;
    } wanted[] = {{"IceCreamBar", "CarBar"}, {"SnackBar", "CarBar"}, {"Balloon", "Balloon"}};
    const nlohmann::json* children = root.contains("children") ? &root["children"] : nullptr;
    for (const auto& w : wanted) {
        bool found = false;
        if (children && children->is_array()) {
            for (std::size_t i = 0; i < children->size() && !found; ++i) {
                const nlohmann::json& child = (*children)[i];
                if (!child.is_object() || child.value("name", "") != w.child) continue;
                found = true;
                const std::string where = "/children/" + std::to_string(i);
                if (child.value("active", true))
                    problems.emplace_back(where + "/active",
                                          std::string("decoration \"") + w.child + "\" must start inactive");
                bool has = false;
                if (child.contains("components") && child["components"].is_array())
                    for (const auto& c : child["components"])
                        has = has || (c.is_object() && c.value("type", "") == w.component);
                if (!has)
                    problems.emplace_back(
                        where + "/components",
                        std::string("decoration \"") + w.child + "\" has no " + w.component + " component");
            }
        }
        if (!found) problems.emplace_back("/children", std::string("farm has no decoration \"") + w.child + "\"");
    }
    return problems;
}

}  // namespace farmrules
