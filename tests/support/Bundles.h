#pragma once
// Bundles written with the engine's bundle writer, and a test fixture whose world carries the framework's resource
// manager over two temporary bundle folders.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/core/MainThread.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "framework/AssetBundleHelper.h"
#include "framework/AssetBundleLoader.h"
#include "framework/ResourceManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"

namespace pondtest {

struct BundleSpec {
    std::string name;
    std::vector<std::pair<std::string, std::string>> texts;  // asset name, text
    bool scenes = false;
};

// A bundle of text assets, in `folder`.
void WriteBundle(const std::filesystem::path& folder, const BundleSpec& spec);
// The manifest bundle with the direct dependencies of each bundle, as the packer writes it.
void WriteManifest(const std::filesystem::path& folder,
                   const std::vector<std::pair<std::string, std::vector<std::string>>>& deps);

// Steps `world` until `done` holds; the loads themselves run on the engine's loading thread. False after `limit`.
bool StepUntil(engine::World& world, const std::function<bool()>& done, std::chrono::milliseconds limit);

// Clears what the framework's loaders keep between worlds (caches, queues, the main-thread queue).
void ResetLoaders();

class BundleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Made on first use over `main` and `sub`.
    framework::ResourceManager& Manager();
    // Loads the manifest bundle and hands the manifest to the resource manager, as the application does.
    void UseManifest();

    template <class T>
    bool RunUntilDone(const engine::Task<T>& task, std::chrono::seconds limit = std::chrono::seconds(20))
    {
        return StepUntil(
            world, [&task] { return task.IsCompleted(); }, limit);
    }

    TempDir dir;
    std::filesystem::path main, sub;
    engine::World world;
    engine::GameObject* holder = nullptr;
    framework::ResourceManager* manager = nullptr;
    LogCapture log;
};

}  // namespace pondtest
