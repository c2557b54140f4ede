#pragma once
// Real bundle files for the resource tests, written with the engine's bundle writer into a temporary folder,
// and a world carrying the resource manager.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/core/MainThread.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "framework/AssetBundleHelper.h"
#include "framework/AssetBundleLoader.h"
#include "framework/ResourceManager.h"
#include "tests/framework/TestSupport.h"

namespace framework::test {

struct BundleSpec {
    std::string name;
    std::vector<std::pair<std::string, std::string>> texts;  // asset name, text
    bool scenes = false;
};

inline void WriteBundle(const std::filesystem::path& folder, const BundleSpec& spec)
{
    engine::BundleWriter writer(spec.name, spec.scenes);
    int n = 0;
    for (const auto& [name, text] : spec.texts)
        writer.AddText(name, engine::AssetType::Text, "assets/" + std::to_string(n++) + ".txt", text);
    std::filesystem::create_directories(folder);
    writer.Write(folder / spec.name);
}

// Direct dependencies per bundle, as the packer writes them.
inline void WriteManifest(const std::filesystem::path& folder,
                          const std::vector<std::pair<std::string, std::vector<std::string>>>& deps)
{
    std::vector<engine::AssetBundleManifest::Entry> entries;
    for (const auto& [name, list] : deps) entries.push_back({name, list});
    engine::AssetBundleManifest manifest(entries);
    engine::BundleWriter writer(engine::kManifestBundleName);
    writer.AddText(engine::kManifestAssetName, engine::AssetType::Manifest, "AssetBundleManifest.json",
                   manifest.ToJson().dump());
    std::filesystem::create_directories(folder);
    writer.Write(folder / engine::kManifestBundleName);
}

class BundleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AssetBundleHelper::ClearCaches();
        AssetBundleLoader::Reset();
        AssetsLoader::Reset();
        engine::MainThread::Clear();
        main = dir.path / "main";
        sub = dir.path / "sub";
        std::filesystem::create_directories(main);
        std::filesystem::create_directories(sub);
    }
    void TearDown() override
    {
        holder = nullptr;
        world.Clear();
        AssetBundleHelper::ClearCaches();
        AssetBundleLoader::Reset();
        AssetsLoader::Reset();
        engine::MainThread::Clear();
    }

    ResourceManager& Manager()
    {
        if (!holder) {
            holder = world.CreateGameObject("ResourceManager");
            manager = holder->AddComponent<ResourceManager>();
            manager->Init(main.string() + "/", sub.string() + "/");
        }
        return *manager;
    }

    // Loads the manifest bundle and hands the manifest to the resource manager, as the application does.
    void UseManifest()
    {
        Manager().LoadOneBundle("AssetBundle");
        ResourceManager::SetAssetBundleManifestObject(
            Manager().GetAsset<engine::AssetBundleManifest>("AssetBundle", "AssetBundleManifest"));
    }

    // Steps frames until the task completes; the loads themselves run on the engine's loading thread.
    template <class T>
    bool RunUntilDone(const engine::Task<T>& task, std::chrono::seconds limit = std::chrono::seconds(20))
    {
        auto until = std::chrono::steady_clock::now() + limit;
        while (!task.IsCompleted()) {
            if (std::chrono::steady_clock::now() > until) return false;
            world.Step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    TempDir dir;
    std::filesystem::path main, sub;
    engine::World world;
    engine::GameObject* holder = nullptr;
    ResourceManager* manager = nullptr;
    LogCapture log;
};

// The message of the exception `fn` throws, or "" when it throws none.
template <class F>
std::string FailureOf(F&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace framework::test
