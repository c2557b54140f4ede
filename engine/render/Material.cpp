/*
 * Looks up a material's named values, with the caller's fallback for absent keys.
 */
#include "engine/render/Material.h"

namespace engine {

float Material::GetFloat(const std::string& key, float fallback) const
{
    auto it = floats.find(key);
    return it == floats.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& key, Color fallback) const
{
    auto it = colors.find(key);
    return it == colors.end() ? fallback : it->second;
}

std::shared_ptr<Material> Material::Default()
{
    // Every caller gets this same object, so a value set on it shows everywhere.
    static std::shared_ptr<Material> m = std::make_shared<Material>();
    return m;
}

}  // namespace engine
