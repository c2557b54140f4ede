#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Bundles.h"
#include "tests/support/Pump.h"

using namespace framework;
using namespace pondtest;

namespace {

class AssetLoadersTest : public BundleTest {
protected:
    void SetUp() override
    {
        BundleTest::SetUp();
        for (int i = 0; i < 12; ++i) WriteBundle(sub, {"b" + std::to_string(i), {{"T", std::to_string(i)}}});
        loaders = world.CreateGameObject("loaders");
        bundleLoader = loaders->AddComponent<AssetBundleLoader>();
        assetsLoader = loaders->AddComponent<AssetsLoader>();
    }
    std::string File(int i) { return (sub / ("b" + std::to_string(i))).string(); }

    engine::GameObject* loaders = nullptr;
    AssetBundleLoader* bundleLoader = nullptr;
    AssetsLoader* assetsLoader = nullptr;
};

}  // namespace

TEST_F(AssetLoadersTest, TheEleventhLoadWarnsOnceAndStillLoads)
{
    std::vector<engine::Task<std::shared_ptr<engine::AssetBundle>>> tasks;
    for (int i = 0; i < 11; ++i) tasks.push_back(bundleLoader->LoadAsync(File(i)));
    EXPECT_EQ(log.Count("Over MaxAssetBundleLoaderCount"), 1);
    EXPECT_EQ(AssetBundleLoader::ActiveCount(), 11u);
    for (auto& t : tasks) ASSERT_TRUE(RunUntilDone(t));
    for (int i = 0; i < 11; ++i) ASSERT_NE(tasks[i].Result(), nullptr) << i;

    std::vector<engine::Task<engine::AssetList>> lists;
    for (int i = 0; i < 11; ++i) lists.push_back(assetsLoader->LoadAllAssetsAsync(tasks[i].Result()));
    EXPECT_EQ(log.Count("Over MaxAssetsLoaderCount"), 1);
    for (auto& l : lists) ASSERT_TRUE(RunUntilDone(l));
    EXPECT_EQ(lists[10].Result().size(), 1u);
}

TEST_F(AssetLoadersTest, FinishedLoadersGoIdleOneFrameLaterAndAreReused)
{
    auto one = bundleLoader->LoadAsync(File(0));
    ASSERT_TRUE(RunUntilDone(one));
    // Completed in this frame's walk; it goes idle only in the next one.
    EXPECT_EQ(AssetBundleLoader::ActiveCount(), 1u);
    world.Step(1.0f / 60);
    EXPECT_EQ(AssetBundleLoader::ActiveCount(), 0u);
    EXPECT_EQ(AssetBundleLoader::IdleCount(), 1u);

    auto two = bundleLoader->LoadAsync(File(1));
    auto three = bundleLoader->LoadAsync(File(2));
    EXPECT_EQ(AssetBundleLoader::MadeCount(), 2u);
    ASSERT_TRUE(RunUntilDone(two));
    ASSERT_TRUE(RunUntilDone(three));
    world.Step(1.0f / 60);
    EXPECT_EQ(AssetBundleLoader::IdleCount(), 2u);

    auto four = bundleLoader->LoadAsync(File(3));
    auto five = bundleLoader->LoadAsync(File(4));
    EXPECT_EQ(AssetBundleLoader::MadeCount(), 2u);
    ASSERT_TRUE(RunUntilDone(four));
    ASSERT_TRUE(RunUntilDone(five));
    EXPECT_EQ(five.Result()->Name(), "b4");
}

TEST_F(AssetLoadersTest, MissingFileGivesNoBundleAndNullBundleGivesNoAssets)
{
    auto missing = bundleLoader->LoadAsync((sub / "absent").string());
    ASSERT_TRUE(RunUntilDone(missing));
    EXPECT_EQ(missing.Result(), nullptr);
    auto empty = bundleLoader->LoadAsync("");
    ASSERT_TRUE(empty.IsCompleted());
    EXPECT_EQ(empty.Result(), nullptr);
    auto none = assetsLoader->LoadAllAssetsAsync(nullptr);
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_TRUE(none.Result().empty());
}

// A bundle's file, found or not, arrives through the main-thread queue alone, so the next step of a chain of
// small bundles goes on in the same frame's drain; only the frame's poll retires the loader.
TEST_F(AssetLoadersTest, ABundleArrivesWithoutWaitingForTheFramesPoll)
{
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "present" : "missing");
        AssetBundleLoader::Loader loader;
        auto opened = loader.LoadAsync(present ? File(5) : (sub / "absent").string());
        ASSERT_TRUE(pondtest::PumpUntil([&] { return opened.IsCompleted(); }, std::chrono::seconds(10)));
        EXPECT_EQ(opened.Result() != nullptr, present);
        EXPECT_TRUE(loader.IsLoading());
        loader.Update();
        EXPECT_FALSE(loader.IsLoading());
    }
}

// Loads run one after another within one frame (no poll between them) reuse the finished loader instead of
// making one per load and warning past the cap.
TEST_F(AssetLoadersTest, AChainOfLoadsWithinOneFrameNeedsOneLoader)
{
    for (int i = 0; i < 12; ++i) {
        auto opened = bundleLoader->LoadAsync(File(i));
        ASSERT_TRUE(pondtest::PumpUntil([&] { return opened.IsCompleted(); }, std::chrono::seconds(10)));
        ASSERT_NE(opened.Result(), nullptr) << i;
        auto list = assetsLoader->LoadAllAssetsAsync(opened.Result());
        ASSERT_TRUE(pondtest::PumpUntil([&] { return list.IsCompleted(); }, std::chrono::seconds(10)));
        EXPECT_EQ(list.Result().size(), 1u) << i;
    }
    EXPECT_EQ(AssetBundleLoader::MadeCount(), 1u);
    EXPECT_EQ(AssetsLoader::MadeCount(), 1u);
    EXPECT_EQ(log.Count("Over MaxAssetBundleLoaderCount"), 0);
    EXPECT_EQ(log.Count("Over MaxAssetsLoaderCount"), 0);
    // The polls still retire it: completed in one walk, idle in the next.
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    EXPECT_EQ(AssetBundleLoader::IdleCount(), 1u);
    EXPECT_EQ(AssetsLoader::IdleCount(), 1u);
}

// The list completes as soon as its request is done, through the main-thread queue alone, so whatever waits for
// it (the next bundle of a chain) goes on in that frame; only the frame's poll retires the loader.
TEST_F(AssetLoadersTest, AnAssetListArrivesWithoutWaitingForTheFramesPoll)
{
    auto bundle = engine::AssetBundle::Open(File(0));
    ASSERT_NE(bundle, nullptr);
    AssetsLoader::Loader loader;
    auto list = loader.LoadAllAssetsAsync(bundle);
    ASSERT_TRUE(pondtest::PumpUntil([&] { return list.IsCompleted(); }, std::chrono::seconds(10)));
    ASSERT_EQ(list.Result().size(), 1u);
    EXPECT_TRUE(loader.IsLoading());
    loader.Update();
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_EQ(list.Result().size(), 1u);

    // A refused bundle fails the same way, before the poll too.
    bundle->Unload(true);
    AssetsLoader::Loader second;
    auto failed = second.LoadAllAssetsAsync(bundle);
    ASSERT_TRUE(pondtest::PumpUntil([&] { return failed.IsCompleted(); }, std::chrono::seconds(10)));
    EXPECT_NE(failed.Exception(), nullptr);
}
