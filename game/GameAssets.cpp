/*
 * Fetches bundle assets through the resource manager and converts them to templates, instances or
 * text. Instantiate builds on Template, and failures leave as exceptions, so callers get no null
 * template.
 */
#include "game/GameAssets.h"

#include <stdexcept>

#include "engine/assets/Asset.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "framework/ResourceManager.h"

namespace {

framework::ResourceManager& Resources()
{
    auto* rm = framework::ResourceManager::Instance;
    if (!rm) throw std::runtime_error("the resource manager is not running");
    return *rm;
}

}  // namespace

std::shared_ptr<engine::ObjectTemplate> GameAssets::Template(const std::string& bundle, const std::string& name)
{
    auto asset = Resources().GetAsset<engine::Asset>(bundle, name);
    // A ready template is shared as it is; a text asset is parsed into a new template on each
    // call. A null asset fails both casts and reaches the throw.
    if (auto t = std::dynamic_pointer_cast<engine::ObjectTemplate>(asset)) return t;
    if (auto text = std::dynamic_pointer_cast<engine::TextAsset>(asset)) {
        auto* world = engine::World::Current();
        // The second argument names the source, for example "effect:star01". Without a world the
        // parser gets a null asset resolver.
        auto parsed = engine::ObjectTemplate::ParseText(text->Text(), bundle + ":" + name,
                                                        world ? world->GetAssetResolver() : nullptr);
        parsed->SetName(name);
        return parsed;
    }
    throw std::runtime_error("asset " + bundle + ":" + name + " is not an object template");
}

engine::GameObject* GameAssets::Instantiate(const std::string& bundle, const std::string& name)
{
    // The template comes first, so a missing asset is reported even when there is no world.
    auto t = Template(bundle, name);
    auto* world = engine::World::Current();
    if (!world) throw std::runtime_error("no world to instantiate " + bundle + ":" + name + " in");
    engine::GameObject* go = world->Instantiate(*t);
    go->SetName(name);
    return go;
}

std::string GameAssets::Text(const std::string& bundle, const std::string& name)
{
    auto asset = Resources().GetAsset<engine::Asset>(bundle, name);
    if (auto text = std::dynamic_pointer_cast<engine::TextAsset>(asset)) return text->Text();
    throw std::runtime_error("asset " + bundle + ":" + name + " is not a text");
}
