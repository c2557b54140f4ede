/*
 * Writes small asset bundles to disk and gives bundle tests a world whose resource manager reads
 * them. A test writes its bundles and the manifest first, then loads them through Manager and
 * steps the world until the load task completes. Loader state outlives a single world, so the
 * fixture resets it both before and after each test.
 */
#include "tests/support/Bundles.h"

#include <thread>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/core/MainThread.h"
#include "framework/AssetBundleHelper.h"
#include "framework/AssetBundleLoader.h"

namespace pondtest {

void WriteBundle(const std::filesystem::path& folder, const BundleSpec& spec)
{
    engine::BundleWriter writer(spec.name, spec.scenes);
    int n = 0;
    // The running number keeps asset paths distinct whatever the asset names are: the first text
    // gets assets/0.txt, the second assets/1.txt.
    for (const auto& [name, text] : spec.texts)
        writer.AddText(name, engine::AssetType::Text, "assets/" + std::to_string(n++) + ".txt", text);
    std::filesystem::create_directories(folder);
    writer.Write(folder / spec.name);
}

void WriteManifest(const std::filesystem::path& folder,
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

bool StepUntil(engine::World& world, const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds succeeds without a step.
    // Each step advances the world by 1/60 s whatever the real time spent, and the sleep leaves
    // the loading thread room to work.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        world.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void ResetLoaders()
{
    framework::AssetBundleHelper::ClearCaches();
    framework::AssetBundleLoader::Reset();
    framework::AssetsLoader::Reset();
    engine::MainThread::Clear();
}

void BundleTest::SetUp()
{
    ResetLoaders();
    main = dir / "main";
    sub = dir / "sub";
    std::filesystem::create_directories(main);
    std::filesystem::create_directories(sub);
}

void BundleTest::TearDown()
{
    // Manager() tests this pointer, so it must not outlive the object that the world is about to
    // drop.
    holder = nullptr;
    world.Clear();
    ResetLoaders();
}

framework::ResourceManager& BundleTest::Manager()
{
    if (!holder) {
        holder = world.CreateGameObject("ResourceManager");
        manager = holder->AddComponent<framework::ResourceManager>();
        manager->Init(main.string() + "/", sub.string() + "/");
    }
    return *manager;
}

void BundleTest::UseManifest()
{
    // The manifest is itself an asset in a bundle, so that bundle has to be written before this
    // call and loaded before GetAsset.
    Manager().LoadOneBundle("AssetBundle");
    framework::ResourceManager::SetAssetBundleManifestObject(
        Manager().GetAsset<engine::AssetBundleManifest>("AssetBundle", "AssetBundleManifest"));
}

}  // namespace pondtest
