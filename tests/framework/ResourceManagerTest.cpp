/*
 * Checks how the resource manager loads, counts and unloads asset bundles, using bundle files
 * written to a main and a fallback folder. Many tests begin with UseManifest, which loads the
 * manifest bundle and hands over the dependency lists; without it a bundle loads alone.
 * Dependencies go in before the bundle that needs them, and a count per bundle rises with a load
 * and falls with an unload until the bundle and its assets are dropped. Failures are compared by
 * their exact text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Asset.h"
#include "framework/PathHelper.h"
#include "tests/support/Bundles.h"

using namespace framework;
using namespace pondtest;

namespace {

class ResourceManagerTest : public BundleTest {
protected:
    void SetUp() override
    {
        BundleTest::SetUp();
        // "a" depends on "b" and "c", "b" on "c"; "lone" on nothing; "scn" is a bundle of scenes.
        WriteBundle(sub, {"a", {{"Alpha", "a text"}, {"Same", "first"}, {"Same", "second"}}});
        WriteBundle(sub, {"b", {{"Beta", "b text"}}});
        WriteBundle(sub, {"c", {{"Gamma", "c text"}}});
        WriteBundle(sub, {"scn", {{"Level", "scene"}}, true});
        // lone exists in both folders with different text, so the text read back tells which file
        // was opened.
        WriteBundle(sub, {"lone", {{"Solo", "in sub"}}});
        WriteBundle(main, {"lone", {{"Solo", "in main"}}});
        // A load of a therefore runs c, then b, then a, since b itself needs c; several tests
        // below rely on that order.
        WriteManifest(sub, {{"c", {}}, {"b", {"c"}}, {"a", {"b", "c"}}, {"scn", {}}, {"lone", {}}});
    }

    // Gives a marker when the asset is there but is not text; an asset that is not found still
    // fails inside GetAsset.
    std::string TextOf(const std::string& bundle, const std::string& asset)
    {
        auto text = Manager().GetAsset<engine::TextAsset>(bundle, asset);
        return text ? text->Text() : "<not text>";
    }
};

}  // namespace

TEST_F(ResourceManagerTest, ManifestBundleKeepsItsNameOnDiskAndIsCountedNotReloaded)
{
    UseManifest();
    ASSERT_NE(ResourceManager::AssetBundleManifestObject(), nullptr);
    std::filesystem::remove(sub / "AssetBundle");  // a second load must not need the file
    Manager().LoadOneBundle("AssetBundle");
    // UseManifest counted one load and the call above a second: 1 + 1 = 2.
    EXPECT_EQ(Manager().DebugString(), "assetbundle:2\n");
    EXPECT_NE(Manager().GetAsset<engine::AssetBundleManifest>("AssetBundle", "AssetBundleManifest"), nullptr);
}

TEST_F(ResourceManagerTest, DependenciesLoadFirstAndCountsFollowEachLoadAndUnload)
{
    UseManifest();
    // A and a name the same bundle, so these two calls count twice on one entry, and on b and c
    // through the dependencies.
    ASSERT_NE(Manager().LoadBundle("A"), nullptr);
    Manager().LoadBundle("a");
    for (const char* name : {"a", "b", "c"}) EXPECT_EQ(Manager().RefCountOf(name), 2) << name;
    EXPECT_EQ(TextOf("a", "Alpha"), "a text");
    EXPECT_EQ(TextOf("c", "Gamma"), "c text");

    Manager().UnloadBundle("a");
    for (const char* name : {"a", "b", "c"}) EXPECT_EQ(Manager().RefCountOf(name), 1) << name;
    // Held across the last unload to show that a kept pointer stays valid while the asset behind
    // it is marked unloaded.
    auto kept = Manager().GetAsset("b", "Beta");
    ASSERT_NE(kept, nullptr);
    Manager().UnloadBundle("a");
    for (const char* name : {"a", "b", "c"}) EXPECT_FALSE(Manager().IsLoaded(name)) << name;
    EXPECT_TRUE(kept->IsUnloaded());
    EXPECT_EQ(FailureOf([&] { Manager().GetAsset("b", "Beta"); }), "not found asset: b Beta");
    EXPECT_EQ(Manager().DebugString(), "assetbundle:1\n");
}

TEST_F(ResourceManagerTest, AssetsAreFoundByBundleInAnyCaseAndByExactName)
{
    UseManifest();
    Manager().LoadBundle("a");
    struct Case {
        const char* bundle;
        const char* asset;
        const char* failure;  // "" when found
    } cases[] = {
        {"a", "Alpha", ""},
        {"A", "Alpha", ""},
        {"a", "alpha", "not found asset: a alpha"},
        {"PREFAB", "MainUi", "not found asset: PREFAB MainUi"},
    };
    // The failure text repeats the names as the caller typed them: PREFAB stays in capitals
    // although the lookup ignores case.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bundle) + " " + c.asset);
        EXPECT_EQ(FailureOf([&] { Manager().GetAsset(c.bundle, c.asset); }), c.failure);
    }
    EXPECT_EQ(TextOf("a", "Same"), "second");  // the last of a name wins
    // Another type: null, no failure.
    EXPECT_EQ(Manager().GetAsset<engine::AssetBundleManifest>("a", "Alpha"), nullptr);
}

TEST_F(ResourceManagerTest, MainFolderFirstThenFallbackThenTheFixedFailure)
{
    UseManifest();
    Manager().LoadBundle("lone");
    EXPECT_EQ(TextOf("lone", "Solo"), "in main");
    EXPECT_EQ(FailureOf([&] { Manager().LoadOneBundle("Nowhere"); }), "assets bundle not found: Nowhere");
    // sub does hold a file named a, yet a name with path parts fails with the same text as a
    // missing bundle.
    EXPECT_EQ(FailureOf([&] { Manager().LoadOneBundle("../sub/a"); }), "assets bundle not found: ../sub/a");
    EXPECT_FALSE(Manager().IsLoaded("../sub/a"));
}

TEST_F(ResourceManagerTest, UnloadOfABundleThatIsNotLoadedChangesNoCount)
{
    UseManifest();
    Manager().LoadOneBundle("a");  // without its dependencies
    // Unloading goes through the dependencies too and fails at c, which was not loaded, before it
    // reaches a; hence a keeps its count of 1.
    EXPECT_EQ(FailureOf([&] { Manager().UnloadBundle("A"); }), "not found assetBundle: c");
    EXPECT_EQ(Manager().RefCountOf("a"), 1);
    EXPECT_EQ(FailureOf([&] { Manager().UnloadBundle("never"); }), "not found assetBundle: never");
}

TEST_F(ResourceManagerTest, SceneBundleIsCountedButCachesNothing)
{
    UseManifest();
    Manager().LoadBundle("scn");
    EXPECT_EQ(Manager().RefCountOf("scn"), 1);
    EXPECT_EQ(FailureOf([&] { Manager().GetAsset("scn", "Level"); }), "not found asset: scn Level");
}

TEST_F(ResourceManagerTest, EditorModeReadsNothing)
{
    Manager().IsEditorMode = true;
    EXPECT_EQ(Manager().LoadBundle("a"), nullptr);
    EXPECT_FALSE(Manager().IsLoaded("a"));
    EXPECT_EQ(FailureOf([&] { Manager().GetAsset("a", "Alpha"); }), "not found asset: a Alpha");
}

TEST_F(ResourceManagerTest, DependencyListsAskedForBeforeTheManifestDoNotStick)
{
    Manager().LoadBundle("a");  // no manifest yet: "a" alone
    EXPECT_FALSE(Manager().IsLoaded("b"));
    UseManifest();
    Manager().LoadBundle("a");
    // a was loaded once alone and once with the manifest, 1 + 1 = 2. b and c joined at the second
    // load; an empty list remembered from the first would have left them at 0.
    EXPECT_EQ(Manager().RefCountOf("a"), 2);
    EXPECT_EQ(Manager().RefCountOf("b"), 1);
    EXPECT_EQ(Manager().RefCountOf("c"), 1);
}

TEST_F(ResourceManagerTest, CycleFailsBeforeAnyBundleLoads)
{
    WriteBundle(sub, {"x", {}});
    WriteBundle(sub, {"y", {}});
    WriteManifest(sub, {{"x", {"y"}}, {"y", {"x"}}});
    UseManifest();
    // x needs y and y needs x, so no order can put dependencies first. The failure comes before
    // either is loaded, which leaves nothing to undo.
    EXPECT_EQ(FailureOf([&] { Manager().LoadBundle("x"); }), "包有循环依赖，请重新标记: y x");
    EXPECT_FALSE(Manager().IsLoaded("x"));
    EXPECT_FALSE(Manager().IsLoaded("y"));
}

TEST_F(ResourceManagerTest, AsyncLoadWaitsForTheFilesAndCompletesAtOnceWhenAllAreLoaded)
{
    UseManifest();
    engine::Task<> first = Manager().LoadBundleAsync("a");
    EXPECT_FALSE(first.IsCompleted());
    ASSERT_TRUE(RunUntilDone(first));
    first.Result();
    EXPECT_EQ(TextOf("b", "Beta"), "b text");
    for (const char* name : {"a", "b", "c"}) EXPECT_EQ(Manager().RefCountOf(name), 1) << name;

    engine::Task<> again = Manager().LoadBundleAsync("A");
    EXPECT_TRUE(again.IsCompleted());
    for (const char* name : {"a", "b", "c"}) EXPECT_EQ(Manager().RefCountOf(name), 2) << name;
}

TEST_F(ResourceManagerTest, OverlappingAsyncLoadsOfOneBundleReadItOnce)
{
    UseManifest();
    engine::Task<> one = Manager().LoadOneBundleAsync("lone");
    // Asked for before a frame has run, so the first request is still under way; both calls count,
    // giving 2.
    engine::Task<> two = Manager().LoadOneBundleAsync("lone");
    ASSERT_TRUE(RunUntilDone(one));
    ASSERT_TRUE(RunUntilDone(two));
    two.Result();
    EXPECT_EQ(Manager().RefCountOf("lone"), 2);
}

TEST_F(ResourceManagerTest, AsyncFailureStopsAtThatBundleAndKeepsTheEarlierOnes)
{
    UseManifest();
    std::filesystem::remove(sub / "b");
    engine::Task<> task = Manager().LoadBundleAsync("a");
    ASSERT_TRUE(RunUntilDone(task));
    EXPECT_EQ(FailureOf([&] { task.Result(); }), "assets bundle not found: b");
    // The order is c, b, a: c is in before b fails and keeps its count, and a is not reached.
    EXPECT_EQ(Manager().RefCountOf("c"), 1);
    EXPECT_FALSE(Manager().IsLoaded("a"));

    engine::Task<> missing = Manager().LoadOneBundleAsync("Missing");
    ASSERT_TRUE(RunUntilDone(missing));
    // The asynchronous load gives the name in lower case in its failure, where LoadOneBundle above
    // keeps Nowhere as typed.
    EXPECT_EQ(FailureOf([&] { missing.Result(); }), "assets bundle not found: missing");
}

TEST_F(ResourceManagerTest, CreationHookAddsTheLoadersAndTheDefaultFolders)
{
    ResourceManager& m = Manager();
    EXPECT_EQ(ResourceManager::Instance, &m);
    EXPECT_FALSE(m.IsEditorMode);
    EXPECT_NE(holder->GetComponent<AssetBundleLoader>(), nullptr);
    EXPECT_NE(holder->GetComponent<AssetsLoader>(), nullptr);
    // This one gets no Init call, so it shows the folders that are set on creation.
    auto* other = world.CreateGameObject("other")->AddComponent<ResourceManager>();
    EXPECT_EQ(other->MainResourcePath(), PathHelper::AppHotfixResPath());
    EXPECT_EQ(other->SubResourcePath(), PathHelper::AppResPath());
}

TEST_F(ResourceManagerTest, DisposeUnloadsEverything)
{
    UseManifest();
    Manager().LoadBundle("a");
    auto alpha = Manager().GetAsset("a", "Alpha");
    ASSERT_NE(alpha, nullptr);
    Manager().Dispose();
    EXPECT_EQ(Manager().DebugString(), "");
    EXPECT_TRUE(alpha->IsUnloaded());
    EXPECT_EQ(FailureOf([&] { Manager().GetAsset("a", "Alpha"); }), "not found asset: a Alpha");
    Manager().LoadBundle("a");  // loads again from the file
    EXPECT_EQ(TextOf("a", "Alpha"), "a text");
}
