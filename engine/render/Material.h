#pragma once
// A material: named floats and colours. The sprite renderer reads "_Progress" as a horizontal fill (0..1);
// other names (e.g. "_StencilComp") are stored for whoever asks.
#include <map>
#include <memory>
#include <string>

#include "engine/render/Color.h"

namespace engine {

class Material {
public:
    explicit Material(std::string name = "Sprites/Default") : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    void SetFloat(const std::string& key, float value) { floats[key] = value; }
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    bool HasFloat(const std::string& key) const { return floats.count(key) != 0; }
    void SetColor(const std::string& key, Color value) { colors[key] = value; }
    Color GetColor(const std::string& key, Color fallback = Color::White()) const;
    bool HasColor(const std::string& key) const { return colors.count(key) != 0; }

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    // The material every renderer starts with (shared until someone asks for its own instance).
    static std::shared_ptr<Material> Default();

private:
    std::string name;
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
};

}  // namespace engine
