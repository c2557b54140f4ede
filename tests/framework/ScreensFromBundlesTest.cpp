/*
 * Opens screens whose templates come out of a bundle file, joining the resource manager and the
 * screen manager. The fixture writes two screen templates into bundle prefab and hooks a coroutine
 * into the screen manager; an open calls the hook, which awaits the bundle and then returns the
 * template by name. The two tests differ in whether the bundle is in before the open, which
 * decides if the screen appears inside the call or some frames later.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/assets/AssetDecoders.h"
#include "engine/assets/TemplateDecoder.h"
#include "engine/core/ObjectTemplate.h"
#include "framework/UIManager.h"
#include "tests/framework/TestScreens.h"
#include "tests/support/Bundles.h"

using namespace framework;
using namespace framework::test;
using namespace pondtest;

namespace {

// The application's way: screen templates live in bundle "prefab"; the asynchronous hook waits for the bundle
// (at once when it is loaded) and takes the template by the screen's name.
class ScreensFromBundlesTest : public BundleTest {
protected:
    void SetUp() override
    {
        BundleTest::SetUp();
        // The component types and the template decoder have to be known before the templates are
        // read from the bundle.
        RegisterTestComponents();
        engine::RegisterTemplateDecoder();
        UIManager::ResetState();
        journal.clear();

        engine::BundleWriter prefab("prefab");
        prefab.AddText("MainUI", engine::AssetType::Template, "assets/MainUI.template.json",
                       R"({"name": "MainUI", "components": [{"type": "MainScreen"}, {"type": "Canvas"}]})");
        prefab.AddText("PopUI", engine::AssetType::Template, "assets/PopUI.template.json",
                       R"({"name": "PopUI", "components": [{"type": "PopScreen"}, {"type": "Canvas"}]})");
        prefab.Write(sub / "prefab");
        WriteManifest(sub, {{"prefab", {}}});
        UseManifest();

        auto* root = world.CreateGameObject("UIRoot");
        for (const char* layer : {"Full", "Popup", "Tips"}) world.CreateGameObject(layer, root)->AddComponent<Layer>();
        screens = root->AddComponent<UIManager>();
        screens->OnLoadUIAsyncEvent += engine::Callback<engine::Task<UIManager::Template>(const std::string&)>(
            [this](const std::string& name) { return LoadUIAsync(name); });
    }
    void TearDown() override
    {
        // The screen manager's state is static and would carry over into the next test.
        UIManager::ResetState();
        BundleTest::TearDown();
        engine::AssetDecoders::Unregister(engine::AssetType::Template);
    }

    // Takes the name by value: the coroutine may outlive the caller's string while it waits for
    // the bundle.
    engine::Task<UIManager::Template> LoadUIAsync(std::string name)
    {
        co_await Manager().LoadBundleAsync("prefab");
        co_return Manager().GetAsset<engine::ObjectTemplate>("prefab", name);
    }

    UIManager* screens = nullptr;
};

}  // namespace

TEST_F(ScreensFromBundlesTest, WithPrefabLoadedTheFirstOpenShowsTheScreenAtOnce)
{
    engine::Task<> loaded = Manager().LoadBundleAsync("prefab");
    ASSERT_TRUE(RunUntilDone(loaded));
    loaded.Result();

    screens->Open("MainUI");
    EXPECT_EQ(screens->Count(), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Open MainUI order=1 active in Full"}));
    EXPECT_EQ(Manager().RefCountOf("prefab"), 2);  // one more per template load
}

TEST_F(ScreensFromBundlesTest, WithoutPrefabTheOpenFinishesOnceTheBundleIsIn)
{
    screens->Open("PopUI", 5);
    EXPECT_EQ(screens->Count(), 0);
    EXPECT_TRUE(screens->IsLoading("PopUI"));
    // The sleep gives file loading some real time between frames; the limit of 2000 rounds ends
    // the loop if the screen does not come.
    for (int i = 0; i < 2000 && screens->Count() == 0; ++i) {
        world.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"Open PopUI args=5 order=1 active in Popup"}));

    screens->Open("Absent");  // the bundle has no such asset: the hook fails, the open is dropped and logged
    EXPECT_EQ(log.Count("not found asset: prefab Absent"), 1);
    EXPECT_FALSE(screens->IsLoading("Absent"));
}
