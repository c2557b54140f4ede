#pragma once
// A headless world over the build's packed content, set up the way the program starts: the headless backend and
// UI system, the engine's asset decoders, a resource manager over StreamingAssets/AssetBundle with the bundle
// manifest in place. Bundles then load through the framework, one awaited load each, as the game loads them.
// Component types are the caller's to register (RegisterAllComponents for the game's).
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "framework/ResourceManager.h"
#include "tests/support/Content.h"

namespace engine {
class Backend;
class UISystem;
}  // namespace engine

namespace pondtest {

class PackedWorld {
public:
    // Throws when `assets` holds no packed content or the headless backend cannot start.
    explicit PackedWorld(const std::filesystem::path& assets = PackedAssets());
    // The same with a backend of the given size (for screenshots at the game's real size).
    PackedWorld(const std::filesystem::path& assets, int width, int height);
    ~PackedWorld();
    PackedWorld(const PackedWorld&) = delete;
    PackedWorld& operator=(const PackedWorld&) = delete;

    engine::World& World() { return world_; }
    engine::Backend& Backend() { return *backend_; }
    framework::ResourceManager& Resources() { return *resources_; }

    // Loads `bundle` (and what it depends on) through the resource manager, stepping frames until it is in;
    // throws with the loader's reason when it fails or does not finish in time.
    void LoadBundle(const std::string& bundle);
    // Steps `frames` frames of 1/60 s.
    void Step(int frames = 1);

private:
    std::unique_ptr<engine::Backend> backend_;
    engine::World world_;
    std::unique_ptr<engine::UISystem> ui_;
    framework::ResourceManager* resources_ = nullptr;
};

}  // namespace pondtest
