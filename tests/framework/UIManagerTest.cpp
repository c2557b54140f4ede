/*
 * Exercises the screen manager in a world without a window, with templates built in memory.
 * Opening a name asks a hook for its template, makes or reuses an instance, stacks it and gives it
 * a sorting order; hiding closes it through a handshake and moves it to a pool. The probe screens
 * write those calls into the journal, which tests compare along with events, load counts and the
 * log. The manager's state is static, so the fixture resets it before and after a test. The last
 * test adds drawing to see pictures released and decoded again.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MainThread.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/ImageLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/UI.h"
#include "framework/UIManager.h"
#include "tests/framework/TestScreens.h"
#include "tests/support/LogCapture.h"

using namespace framework;
using namespace framework::test;
using namespace pondtest;

namespace {

// Builds the JSON a template file would hold: a name, and a components array with one object per
// type, such as a single object of type TipScreen for TipUI.
std::shared_ptr<engine::ObjectTemplate> MakeTemplate(const std::string& name, const std::vector<std::string>& types)
{
    nlohmann::json components = nlohmann::json::array();
    for (const auto& type : types) components.push_back({{"type", type}});
    return engine::ObjectTemplate::Parse({{"name", name}, {"components", components}}, "prefab:" + name);
}

class UIManagerTest : public ::testing::Test {
protected:
    // Component types go in before the templates are parsed. The layers and the camera are in
    // place before the manager is added, which gets no reference to them and finds them itself.
    void SetUp() override
    {
        RegisterTestComponents();
        UIManager::ResetState();
        engine::MainThread::Clear();
        journal.clear();
        heldCloses.clear();
        holdCloses = false;
        throwOnClose = false;
        templates["MainUI"] = MakeTemplate("MainUI", {"MainScreen", "Canvas"});
        templates["PopUI"] = MakeTemplate("PopUI", {"PopScreen", "Canvas", "CanvasGroup"});
        templates["OtherPopUI"] = MakeTemplate("OtherPopUI", {"OtherPopScreen", "Canvas"});
        // No Canvas here: a tip does without one, while the popup without one in a later test is
        // refused.
        templates["TipUI"] = MakeTemplate("TipUI", {"TipScreen"});

        root = world.CreateGameObject("UIRoot");
        root->AddComponent<engine::Canvas>();
        for (const char* layer : {"Full", "Popup", "Tips"}) world.CreateGameObject(layer, root)->AddComponent<Layer>();
        camera = world.CreateGameObject("UI Camera", root)->AddComponent<engine::Camera>();
        manager = root->AddComponent<UIManager>();
        manager->OnLoadUIEvent += engine::Callback<UIManager::Template(const std::string&)>(this, &UIManagerTest::Load);
    }
    void TearDown() override
    {
        heldCloses.clear();
        world.Clear();
        UIManager::ResetState();
        engine::MainThread::Clear();
    }

    // The synchronous hook. Counting calls per name shows whether the manager kept a template; an
    // unknown name gives null, which the manager takes as a failed load.
    UIManager::Template Load(const std::string& name)
    {
        ++loads[name];
        auto it = templates.find(name);
        return it == templates.end() ? nullptr : it->second;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
    }
    // Empties the journal as it returns it, so the next call shows just what happened since.
    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

    engine::World world;
    engine::GameObject* root = nullptr;
    UIManager* manager = nullptr;
    engine::Camera* camera = nullptr;
    std::map<std::string, UIManager::Template> templates;
    std::map<std::string, int> loads;
    LogCapture log;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(UIManagerTest, LayerRootsAndCachedComponents)
{
    EXPECT_EQ(manager->fullLayer()->layerName(), "UI_Full");
    EXPECT_EQ(manager->popupLayer()->layerName(), "UI_Popup");
    EXPECT_EQ(manager->tipsLayer()->layerName(), "UI_Tips");
    EXPECT_EQ(UIManager::rootCanvas(), root->GetComponent<engine::Canvas>());
    EXPECT_EQ(UIManager::Instance, manager);
    EXPECT_EQ(UIManager::uiCamera(), camera);

    manager->Open("MainUI");
    manager->Open("PopUI");
    UI* main = manager->GetUI("MainUI");
    ASSERT_NE(main, nullptr);
    UI* pop = manager->GetUI("PopUI");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(main->CanvasGroup(), nullptr);
    EXPECT_NE(pop->CanvasGroup(), nullptr);
    EXPECT_EQ(main->cacheTransform(), main->GetTransform());
}

TEST_F(UIManagerTest, ScreensStackWithSortingOrdersAndCoverCalls)
{
    std::vector<std::string> opened;
    struct Watcher {
        std::vector<std::string>* out;
        void On(const std::string& name) { out->push_back(name); }
    } watcher{&opened};
    manager->OnUIOpenEvent += engine::Callback<void(const std::string&)>(&watcher, &Watcher::On);

    manager->Open("MainUI");  // the synchronous hook: open when Open returns
    EXPECT_EQ(manager->Count(), 1);
    manager->Open("PopUI", 7);
    manager->Hide("PopUI");
    manager->Open("OtherPopUI");
    // The covered screen hears of it before the new one opens. Hiding PopUI uncovers MainUI and
    // frees order 2, which OtherPopUI then takes.
    EXPECT_EQ(
        TakeJournal(),
        (Lines{"Open MainUI order=1 active in Full", "BeCovered MainUI", "Open PopUI args=7 order=2 active in Popup",
               "Close PopUI", "DeCovered MainUI", "BeCovered MainUI", "Open OtherPopUI order=2 active in Popup"}));
    EXPECT_EQ(opened, (Lines{"MainUI", "PopUI", "OtherPopUI"}));
    EXPECT_EQ(manager->Count(), 2);
    EXPECT_EQ(manager->Current(), manager->GetUI("OtherPopUI"));

    // Hidden: pooled, inactive, still under its layer root, and the same instance comes back.
    EXPECT_EQ(manager->PooledCount("PopUI"), 1u);
    manager->Hide("OtherPopUI");
    TakeJournal();
    manager->Open("PopUI");
    UI* pop = manager->GetUI("PopUI");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(manager->PooledCount("PopUI"), 0u);
    // Both the template and the instance were kept, so the hook ran once over two opens, and one
    // PopScreen exists in the world.
    EXPECT_EQ(loads["PopUI"], 1);
    EXPECT_EQ(pop->GetGameObject()->Parent(), manager->popupLayer()->GetGameObject());
    EXPECT_EQ(world.FindObjectsOfType<PopScreen>(true).size(), 1u);
}

TEST_F(UIManagerTest, OpenOfTheTopDoesNothingAndALowerNameStacksASecondInstance)
{
    manager->Open("MainUI");
    manager->Open("PopUI");
    TakeJournal();
    for (const UIArgs& args : {UIArgs{}, UIArgs{1}, UIArgs{std::string("other")}}) manager->Open("PopUI", args);
    EXPECT_TRUE(TakeJournal().empty());

    manager->Open("MainUI");  // shown, but not on top: a second instance
    EXPECT_EQ(manager->Count(), 3);
    EXPECT_EQ(world.FindObjectsOfType<MainScreen>().size(), 2u);
    UI* upper = manager->GetUI("MainUI");
    EXPECT_EQ(TakeJournal(), (Lines{"BeCovered PopUI", "Open MainUI order=3 active in Full"}));

    manager->Hide("PopUI");  // not on top: ignored
    EXPECT_EQ(manager->Count(), 3);
    // Hide of any instance of a Full screen hides the top one of its name.
    std::vector<MainScreen*> mains = world.FindObjectsOfType<MainScreen>();
    UI* lower = mains[0] == upper ? mains[1] : mains[0];
    manager->Hide(lower);
    EXPECT_EQ(manager->Count(), 2);
    EXPECT_FALSE(upper->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(lower->GetGameObject()->ActiveSelf());
}

// Hide takes the screen off the stack and into the pool at once, but the object stays visible
// until its Close source is answered. An open in between reuses that object, so the old answer
// must no longer hide it.
TEST_F(UIManagerTest, LateHandshakeDoesNotHideAScreenShownAgainMeanwhile)
{
    manager->Open("MainUI");
    manager->Open("PopUI");
    holdCloses = true;
    manager->Hide("PopUI");
    UI* pop = world.FindObjectOfType<PopScreen>(true);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->GetGameObject()->ActiveSelf());  // closing: still shown until the handshake
    manager->Open("PopUI");  // the same pooled instance, shown again
    EXPECT_EQ(manager->GetUI("PopUI"), pop);
    ASSERT_EQ(heldCloses.size(), 1u);
    heldCloses[0].SetResult(true);
    Frames(2);
    EXPECT_TRUE(pop->GetGameObject()->ActiveSelf());

    // Without a re-open the late true hides it; false leaves it shown.
    manager->Hide("PopUI");
    // Sources are numbered by Close call: 0 for the first Hide of PopUI, 1 for the second, 2 for
    // MainUI.
    heldCloses[1].SetResult(true);
    Frames(2);
    EXPECT_FALSE(pop->GetGameObject()->ActiveSelf());
    manager->Hide("MainUI");
    UI* main = world.FindObjectOfType<MainScreen>(true);
    ASSERT_NE(main, nullptr);
    heldCloses[2].SetResult(false);
    Frames(2);
    EXPECT_TRUE(main->GetGameObject()->ActiveSelf());
    // Off the stack although still visible: the count does not depend on the answer.
    EXPECT_EQ(manager->Count(), 0);
}

// The asynchronous hook is preferred though SetUp has registered the synchronous one as well;
// otherwise PopUI would be open right after the first call.
TEST_F(UIManagerTest, AsyncHookOpensLaterWithTheFirstArgsAndDropsOpensMeanwhile)
{
    engine::TaskCompletionSource<UIManager::Template> pending;
    struct AsyncHook {
        engine::TaskCompletionSource<UIManager::Template>* source;
        int calls = 0;
        engine::Task<UIManager::Template> Load(const std::string&)
        {
            ++calls;
            return source->GetTask();
        }
    } hook{&pending};
    manager->OnLoadUIAsyncEvent +=
        engine::Callback<engine::Task<UIManager::Template>(const std::string&)>(&hook, &AsyncHook::Load);

    manager->Open("PopUI", 1);
    manager->Open("PopUI", 2);  // still loading: dropped with its args
    EXPECT_TRUE(manager->IsLoading("PopUI"));
    EXPECT_EQ(manager->Count(), 0);
    pending.SetResult(templates["PopUI"]);
    Frames(2);
    // The second open neither queued nor started a load, so its argument 2 does not appear in the
    // journal.
    EXPECT_EQ(hook.calls, 1);
    EXPECT_EQ(TakeJournal(), (Lines{"Open PopUI args=1 order=1 active in Popup"}));
    EXPECT_FALSE(manager->IsLoading("PopUI"));
}

TEST_F(UIManagerTest, AsyncHookThatCompletesAtOnceOpensWithinOpen)
{
    // FromResult gives a task that is already complete, so no frame is needed and the screen is
    // open when Open returns.
    manager->OnLoadUIAsyncEvent += engine::Callback<engine::Task<UIManager::Template>(const std::string&)>(
        [this](const std::string& name) { return engine::Task<UIManager::Template>::FromResult(Load(name)); });
    manager->Open("MainUI", 3);
    EXPECT_EQ(TakeJournal(), (Lines{"Open MainUI args=3 order=1 active in Full"}));
    EXPECT_FALSE(manager->IsLoading("MainUI"));
}

TEST_F(UIManagerTest, FailedLoadsAreLoggedAndTheNameCanBeTriedAgain)
{
    // The hook returns null. The name is not left marked as loading and the failure is not
    // remembered, so the next open of it asks the hook again.
    manager->Open("Missing");
    EXPECT_EQ(log.Count("can not find UI name : Missing"), 1);
    EXPECT_FALSE(manager->IsLoading("Missing"));
    templates["Missing"] = MakeTemplate("Missing", {"MainScreen", "Canvas"});
    manager->Open("Missing");
    EXPECT_EQ(loads["Missing"], 2);
    EXPECT_EQ(manager->Count(), 1);

    templates["NoScreen"] = MakeTemplate("NoScreen", {"Canvas"});
    std::size_t before = root->ChildCount();
    manager->Open("NoScreen");
    EXPECT_EQ(log.Count("not find component UI"), 1);
    // Destruction is put off until this call, so the children are counted after it.
    world.ProcessDestroys();
    EXPECT_EQ(root->ChildCount(), before);  // no orphan left under the manager

    templates["NoCanvas"] = MakeTemplate("NoCanvas", {"OtherPopScreen"});
    manager->Open("NoCanvas");
    EXPECT_EQ(log.Count("has no canvas"), 1);
    EXPECT_EQ(manager->Count(), 1);
    EXPECT_EQ(manager->GetUI("OtherPopUI"), nullptr);
}

TEST_F(UIManagerTest, DestroyedEntriesAreDroppedWhenHidingMeetsThem)
{
    manager->Open("MainUI");
    manager->Open("PopUI");
    manager->Open("OtherPopUI");
    // The game objects go without passing through the manager, so its stack keeps entries for
    // screens that no longer exist.
    world.Destroy(manager->GetUI("OtherPopUI")->GetGameObject());
    world.Destroy(manager->GetUI("PopUI")->GetGameObject());
    world.ProcessDestroys();
    TakeJournal();
    EXPECT_EQ(manager->Count(), 3);  // dead entries count until dropped
    EXPECT_FALSE(manager->IsUIActive("PopUI"));

    manager->Hide("MainUI");  // pops both dead entries, uncovers MainUI, then hides it
    EXPECT_EQ(TakeJournal(), (Lines{"DeCovered MainUI", "Close MainUI"}));
    EXPECT_EQ(manager->Count(), 0);

    manager->Open("MainUI");
    manager->Open("PopUI");
    manager->Open("OtherPopUI");
    world.Destroy(manager->GetUI("OtherPopUI")->GetGameObject());
    world.ProcessDestroys();
    // The limit stops the loop should a call not shorten the stack; how many entries one call
    // removes is left open.
    int guard = 0;
    while (manager->Count() > 1 && guard++ < 10) manager->HideTop();
    EXPECT_EQ(manager->Count(), 1);
    EXPECT_EQ(manager->Current(), manager->GetUI("MainUI"));
}

// A tip does not count on the stack, raises no open event and covers nothing. Without a Canvas its
// journal line has no order.
TEST_F(UIManagerTest, TipsLiveBesideTheStack)
{
    std::vector<std::string> opened;
    struct Watcher {
        std::vector<std::string>* out;
        void On(const std::string& name) { out->push_back(name); }
    } watcher{&opened};
    manager->OnUIOpenEvent += engine::Callback<void(const std::string&)>(&watcher, &Watcher::On);
    manager->Open("MainUI");
    manager->Open("TipUI");
    EXPECT_EQ(manager->Count(), 1);
    EXPECT_EQ(TakeJournal(), (Lines{"Open MainUI order=1 active in Full", "Open TipUI active in Tips"}));
    EXPECT_EQ(opened, (Lines{"MainUI"}));
    EXPECT_EQ(manager->GetUI("TipUI"), nullptr);  // the tips list is not searched

    UI* tip = world.FindObjectOfType<TipScreen>();
    ASSERT_NE(tip, nullptr);
    manager->Hide(tip);
    EXPECT_EQ(TakeJournal(), (Lines{"Close TipUI"}));
    EXPECT_FALSE(tip->GetGameObject()->ActiveSelf());
    manager->Open("TipUI");
    manager->HideAll();
    EXPECT_EQ(manager->Count(), 0);
    EXPECT_FALSE(tip->GetGameObject()->ActiveSelf());
}

// The handler runs inside MainUI's open and starts a second open from there. It has taken itself
// off first, so the event for PopUI does not come back to it and seen holds one name.
TEST_F(UIManagerTest, AHandlerMayRemoveItselfAndOpenAnotherScreenWhileNotified)
{
    struct Guide {
        UIManager* manager;
        std::vector<std::string> seen;
        void OnUIOpened(const std::string& name)
        {
            seen.push_back(name);
            if (name != "MainUI") return;
            // A newly made callback for the same object and method removes the registered one.
            manager->OnUIOpenEvent -= engine::Callback<void(const std::string&)>(this, &Guide::OnUIOpened);
            manager->Open("PopUI");
        }
    } guide{manager, {}};
    manager->OnUIOpenEvent += engine::Callback<void(const std::string&)>(&guide, &Guide::OnUIOpened);
    manager->Open("MainUI");
    EXPECT_EQ(guide.seen, (Lines{"MainUI"}));
    EXPECT_EQ(manager->Count(), 2);
    manager->OnUIOpenEvent -= engine::Callback<void(const std::string&)>(&guide, &Guide::OnUIOpened);  // absent
    EXPECT_EQ(manager->OnUIOpenEvent.Count(), 0u);
}

// Close works on a name: both pooled MainUI objects go, and the template is released once, not
// once per instance.
TEST_F(UIManagerTest, CloseDestroysPooledInstancesAndReleasesTheTemplateOnce)
{
    std::vector<std::string> unloaded, closed;
    struct Watcher {
        std::vector<std::string>* out;
        void On(const std::string& name) { out->push_back(name); }
    } onUnload{&unloaded}, onClose{&closed};
    manager->OnUnLoadUIEvent += engine::Callback<void(const std::string&)>(&onUnload, &Watcher::On);
    manager->OnUICloseEvent += engine::Callback<void(const std::string&)>(&onClose, &Watcher::On);
    manager->Open("MainUI");
    manager->Open("PopUI");
    manager->Open("MainUI");
    manager->HideAll();  // two MainUI instances and one PopUI in the pool
    EXPECT_EQ(manager->PooledCount("MainUI"), 2u);
    manager->Close("MainUI", true);
    world.ProcessDestroys();
    EXPECT_EQ(world.FindObjectsOfType<MainScreen>(true).size(), 0u);
    EXPECT_EQ(unloaded, (Lines{"MainUI"}));
    EXPECT_EQ(closed, (Lines{"MainUI"}));
    manager->Open("MainUI");  // loads the template again
    EXPECT_EQ(loads["MainUI"], 2);
    manager->CloseAll(false);
    EXPECT_EQ(manager->PooledCount("PopUI"), 0u);
}

TEST_F(UIManagerTest, AFailingCloseIsLoggedAndTheScreenIsStillPoppedAndPooled)
{
    manager->Open("MainUI");
    manager->Open("PopUI");
    // Close now throws before it answers its source, so the manager has to finish the hide without
    // a handshake.
    throwOnClose = true;
    manager->Hide("PopUI");
    Frames(1);
    EXPECT_EQ(log.Count("close failed in PopUI"), 1);
    EXPECT_EQ(manager->Count(), 1);
    EXPECT_EQ(manager->PooledCount("PopUI"), 1u);
}

// The stack and the template cache outlive the manager, while the Instance pointer is cleared with
// it. A new manager therefore starts with one entry for an object that is gone.
TEST_F(UIManagerTest, AManagerMadeAgainFindsTheStateAsItWas)
{
    manager->Open("MainUI");
    world.Destroy(root);
    world.ProcessDestroys();
    EXPECT_EQ(UIManager::Instance, nullptr);

    auto* again = world.CreateGameObject("UIRoot2");
    for (const char* layer : {"Full", "Popup", "Tips"}) world.CreateGameObject(layer, again)->AddComponent<Layer>();
    UIManager* second = again->AddComponent<UIManager>();
    EXPECT_EQ(second->Count(), 1);  // the old screen, destroyed with the old manager, is a dead entry
    EXPECT_EQ(second->GetUI("MainUI"), nullptr);
    second->Open("MainUI");  // the template is still cached: no hook is needed
    EXPECT_EQ(loads["MainUI"], 1);
    EXPECT_EQ(second->Count(), 2);
    // The count goes from 1 dead entry to 2 after the open, back to 1 after this hide, and to 0
    // once HideTop drops the dead one.
    second->Hide("MainUI");
    EXPECT_EQ(second->Count(), 1);
    second->HideTop();  // drops the dead entry
    EXPECT_EQ(second->Count(), 0);
}

// The hide event is raised while the screen being hidden is still on the stack, so a handler that
// opens another puts it on top of that one. The manager must then take PopUI out from under
// OtherPopUI.
TEST_F(UIManagerTest, AScreenOpenedWhileAnotherHidesIsNeitherUncoveredNorDroppedUnclosed)
{
    struct Chain {
        UIManager* manager;
        void OnHidden(const std::string& name)
        {
            if (name == "PopUI") manager->Open("OtherPopUI");
        }
    } chain{manager};
    manager->OnUIHideEvent += engine::Callback<void(const std::string&)>(&chain, &Chain::OnHidden);
    manager->Open("MainUI");
    manager->Open("PopUI");
    TakeJournal();

    manager->Hide("PopUI");
    // Order 3 because MainUI and PopUI are both still counted. MainUI gets no DeCovered, as
    // OtherPopUI lies over it once PopUI is out.
    EXPECT_EQ(TakeJournal(), (Lines{"Close PopUI", "BeCovered PopUI", "Open OtherPopUI order=3 active in Popup"}));
    EXPECT_EQ(manager->Count(), 2);
    EXPECT_EQ(manager->Current(), manager->GetUI("OtherPopUI"));

    // The same chain under HideAll: the screen it opens is hidden like the others, not just dropped.
    manager->HideAll();
    manager->Open("PopUI");
    TakeJournal();
    // Hiding PopUI opens OtherPopUI during the sweep, so HideAll has to deal with a screen that
    // was not on the stack when it started.
    manager->HideAll();
    Lines closes;
    for (const std::string& line : TakeJournal())
        if (line.rfind("Close ", 0) == 0) closes.push_back(line);
    EXPECT_EQ(closes, (Lines{"Close PopUI", "Close OtherPopUI"}));
    EXPECT_EQ(manager->Count(), 0);
    EXPECT_EQ(manager->PooledCount("OtherPopUI"), 1u);
    EXPECT_FALSE(world.FindObjectOfType<OtherPopScreen>(true)->GetGameObject()->ActiveSelf());
}

namespace {

// A PNG picture as a bundle holds it, decoded only when drawn.
std::shared_ptr<engine::Texture> BundlePicture(const std::string& name)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 32, 32, SDL_PIXELFORMAT_RGBA32);
    // EXPECT and not ASSERT: the ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(s);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
    // Tests run as processes side by side: the file is this process's alone.
    const auto file =
        std::filesystem::temp_directory_path() / ("pond-ui-" + std::to_string(getpid()) + "-" + name + ".png");
    const engine::ImageLibrary* image = engine::ImageLibrary::Get();
    // The pointers are tested first, so a missing image library or PNG writer fails the check
    // instead of being called.
    EXPECT_TRUE(image && image->SavePNG && image->SavePNG(s, file.c_str()) == 0);
    SDL_FreeSurface(s);
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The bytes are in memory by now; the texture is made from them, not from the file.
    std::filesystem::remove(file);
    auto t = engine::Texture::FromBytes(text.data(), text.size(), "pictures", name);
    engine::TextureRegistry::Add(t);
    return t;
}

// A canvas of its own under the screen, showing the picture in its middle.
void ShowOn(UI* screen, const std::shared_ptr<engine::Texture>& picture)
{
    engine::World& w = *screen->GetGameObject()->GetWorld();
    // The canvas hangs under the screen's object, so hiding the screen hides the picture along
    // with it.
    engine::GameObject* canvas = w.CreateGameObject("Canvas", screen->GetGameObject());
    canvas->AddComponent<engine::RectTransform>();
    auto* c = canvas->AddComponent<engine::Canvas>();
    c->overrideSorting = true;
    engine::GameObject* g = w.CreateGameObject("Picture", canvas);
    auto* rt = g->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({300, 200});
    g->AddComponent<engine::Image>()->sprite = engine::Sprite::FromTexture(picture);
}

}  // namespace

// Follows a picture through shown, hidden and shown again. IsResident tells whether it is held
// decoded, DrawDecodes how often drawing had to decode it.
TEST_F(UIManagerTest, APictureOnlyAHiddenScreenShowedIsReleasedAndDecodedAgainWhenShown)
{
    std::string error;
    auto backend = engine::HeadlessBackend::Create(engine::BackendSettings{}, &error);
    ASSERT_TRUE(backend) << error;
    // Nothing calls this object by name; made on the world, it draws when Frames steps it.
    // Declared after the backend, it is destroyed first, as it was given a plain pointer to it.
    engine::UISystem drawing(world, backend.get());
    auto mainPicture = BundlePicture("main"), popPicture = BundlePicture("pop");
    manager->Open("MainUI");
    manager->Open("PopUI");
    ShowOn(manager->GetUI("MainUI"), mainPicture);
    ShowOn(manager->GetUI("PopUI"), popPicture);
    Frames(2);
    ASSERT_TRUE(mainPicture->IsResident());
    ASSERT_TRUE(popPicture->IsResident());

    manager->Hide("PopUI");
    // Time for the hide to take effect and for a picture that is no longer drawn to be let go.
    Frames(3);
    EXPECT_FALSE(popPicture->IsResident()) << "the hidden screen's picture is kept";
    EXPECT_TRUE(mainPicture->IsResident());
    // A release followed by a new decode would leave the picture resident too, so the count is
    // needed to tell: it must still be 1.
    EXPECT_EQ(mainPicture->DrawDecodes(), 1) << "a picture still shown was released";

    // The pooled object comes back with the canvas and picture ShowOn gave it, so nothing is added
    // again.
    manager->Open("PopUI");
    Frames(1);
    EXPECT_TRUE(popPicture->IsResident());
    // One decode for the first showing and one after the release: 1 + 1 = 2.
    EXPECT_EQ(popPicture->DrawDecodes(), 2);
}
