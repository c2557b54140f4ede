#pragma once
// Templates and other assets of the loaded bundles, through the resource manager.
#include <memory>
#include <string>

namespace engine {
class GameObject;
class ObjectTemplate;
}  // namespace engine

struct GameAssets {
    // The object template `name` of `bundle`; throws "not found asset: <bundle> <name>" when it is missing.
    static std::shared_ptr<engine::ObjectTemplate> Template(const std::string& bundle, const std::string& name);
    // A new instance of that template in the current world, named like the template.
    static engine::GameObject* Instantiate(const std::string& bundle, const std::string& name);
    // The text of a text asset.
    static std::string Text(const std::string& bundle, const std::string& name);
};
