/*
 * Packs a small content folder with the packer and loads the result through the resource manager.
 * The manifest bundle has to come in first and its manifest object be handed over, because the
 * later loads take their dependency lists from it. One task then loads a bundle without
 * dependencies, and another loads a bundle that needs two more, one of which needs the other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Asset.h"
#include "tests/support/Bundles.h"
#include "tests/support/Files.h"
#include "tools/packer/Packer.h"

using namespace framework;
using namespace pondtest;

// Content packed by the packer, loaded the way the application starts: the manifest bundle first, then each
// bundle with its dependencies; unloaded at the end.
TEST_F(BundleTest, PackedContentLoadsWithItsDependenciesAndUnloads)
{
    std::filesystem::path content = dir.Path() / "content";
    WriteText(content / "manifest.json", R"({"bundles": [
        {"name": "config"},
        {"name": "font"},
        {"name": "tex-ui", "dependencies": ["font"]},
        {"name": "prefab", "dependencies": ["tex-ui", "font"]}]})");
    WriteText(content / "config" / "config.json", R"({"version": 1})");
    WriteText(content / "font" / "notes.txt", "font notes");
    WriteText(content / "tex-ui" / "labels.txt", "labels");
    WriteText(content / "prefab" / "readme.txt", "prefab text");
    packer::PackOptions options;
    options.content = content;
    options.out = dir.Path() / "StreamingAssets";
    packer::PackResult packed = packer::Pack(options);
    ASSERT_TRUE(packed.Ok()) << (packed.errors.empty() ? packed.writeError : packed.errors[0].Text());

    // One folder serves as both main and fallback location, so Init gets it twice, with a closing
    // slash.
    std::string folder = (options.out / "AssetBundle").string() + "/";
    Manager().Init(folder, folder);
    Manager().LoadOneBundle("AssetBundle");
    ResourceManager::SetAssetBundleManifestObject(
        Manager().GetAsset<engine::AssetBundleManifest>("AssetBundle", "AssetBundleManifest"));

    engine::Task<> config = Manager().LoadBundleAsync("config");
    ASSERT_TRUE(RunUntilDone(config));
    config.Result();
    // The asset goes by the file name without its extension: config.json is asked for as config.
    EXPECT_EQ(Manager().GetAsset<engine::TextAsset>("config", "config")->Text(), R"({"version": 1})");

    engine::Task<> prefab = Manager().LoadBundleAsync("prefab");
    ASSERT_TRUE(RunUntilDone(prefab));
    prefab.Result();
    EXPECT_EQ(Manager().RefCountOf("font"), 1);  // once per load, however many bundles need it
    EXPECT_EQ(Manager().GetAsset<engine::TextAsset>("prefab", "readme")->Text(), "prefab text");
    EXPECT_EQ(Manager().GetAsset<engine::TextAsset>("tex-ui", "labels")->Text(), "labels");

    // Unloading prefab also lets go of tex-ui and font, so the manifest bundle, loaded once by
    // itself, is what remains with its count of 1.
    for (const char* bundle : {"config", "prefab"}) Manager().UnloadBundle(bundle);
    EXPECT_EQ(Manager().DebugString(), "assetbundle:1\n");
}
