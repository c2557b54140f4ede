/*
 * Drives the guide screen and its manager without the rest of the game, to check which taps count,
 * when a step is stored as done and when it is dropped. Taps are sent as game events through the
 * shared EventCenter, and the world here hands them out before each frame. Progress is read from
 * the guide's counters, its overlays and the stored preferences. Because the event centre, the
 * screen manager and the runner outlive a single world, the tests reset or destroy them
 * themselves.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "framework/EventCenter.h"
#include "framework/UIManager.h"
#include "game/GameEvents.h"
#include "game/OpenArgs.h"
#include "game/PlayerPrefs.h"
#include "model/FishRunner.h"
#include "model/UserData.h"
#include "screens/GuideMgr.h"
#include "screens/GuideUI.h"
#include "screens/GuideUIButton.h"
#include "screens/WelcomeUI.h"
#include "tests/app/AppTestSupport.h"

namespace {

// A guide screen built in code: four overlays, each with its button, backdrop, "Image" and "hand".
struct GuideWorld {
    // Declared before the world, so the store exists before the guide is built and is still there
    // while the world is torn down.
    apptest::PrefsFixture prefs;
    engine::World world;
    GuideUI* guide = nullptr;
    engine::GameObject* overlays[4] = {};
    // Only the first two steps have a picture to point out.
    engine::GameObject* pictures[2] = {};

    GuideWorld()
    {
        // The event centre is shared by the whole process; events left by an earlier test would
        // reach this guide.
        framework::EventCenter::Instance().Reset();
        engine::GameObject* root = world.CreateGameObject("GuideUI");
        // Kept inactive until all the references below are set, so GuideUI never becomes active
        // with some of them missing.
        root->SetActive(false);
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* o = world.CreateGameObject("Step" + std::to_string(i + 1), root);
            o->AddComponent<engine::Image>();
            o->AddComponent<GuideUIButton>();
            world.CreateGameObject("Image", o);
            world.CreateGameObject("hand", o);
            overlays[i] = o;
        }
        for (int i = 0; i < 2; ++i) pictures[i] = world.CreateGameObject("Spot", overlays[i]);
        guide = root->AddComponent<GuideUI>();
        guide->guideUI1 = overlays[0];
        guide->guideUI2 = overlays[1];
        guide->guideUIReach4_1 = overlays[2];
        guide->guideUIReach4_2 = overlays[3];
        guide->guideImage1 = pictures[0];
        guide->guideImage2 = pictures[1];
        root->SetActive(true);
    }
    ~GuideWorld()
    {
        world.Clear();
        framework::EventCenter::Instance().Reset();
    }
    void Open(int step)
    {
        GuideArgs args;
        args.Step = step;
        guide->Open(args);
    }
    // Frames of 0.05 s; the queued game events are handed out each frame, as the game manager does.
    void Run(float seconds)
    {
        // The small margin keeps rounding in the float sum from adding a frame: 0.05 s gives
        // exactly one frame and 0.5 s gives ten.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
            // Comes before the step, so a tap queued by Tap is delivered within the single frame
            // that Tap runs.
            framework::EventCenter::Instance().BoardcastEvent(framework::BoardcastType::All);
            world.Step(0.05f);
        }
    }
    // Raises the event that a tap on the water or on the ground would cause, then runs one frame,
    // so two taps never share a frame.
    void Tap(bool water)
    {
        if (water)
            framework::EventCenter::Instance().TriggerEvent(std::make_shared<ClickFarmWaterEvent>(nullptr, nullptr));
        else
            framework::EventCenter::Instance().TriggerEvent(std::make_shared<ClickFarmGroundEvent>(nullptr, nullptr));
        Run(0.05f);
    }
    // Steps count from 1, the array from 0. The backdrop is the overlay's own Image, which can be
    // switched off while the overlay stays active.
    bool Backdrop(int step) { return overlays[step - 1]->GetComponent<engine::Image>()->Enabled(); }
};

struct TapCase {
    const char* what;
    int step;
    float waitBefore;  // seconds after opening before the taps
    int groundTaps, waterTaps;
    // The counter after all the taps. It is 0 for a finished step, since finishing sets it back.
    int counted;
    bool done;
};

TEST(GuideTaps, CountingFollowsTheStepAndItsGrowInTime)
{
    // Each tap takes 0.05 s. Two taps after 1.3 s end at 1.4 s and count nothing, while after 1.6
    // s the first tap counts. Five counted taps finish a step, and only taps on its own surface
    // count.
    const TapCase cases[] = {
        {"taps while the hand grows in", 1, 0.5f, 3, 0, 0, false},
        {"taps just before the hand has grown in", 1, 1.3f, 2, 0, 0, false},
        {"water taps just before the hand has grown in", 2, 1.3f, 0, 2, 0, false},
        {"one counted tap keeps the backdrop", 1, 1.6f, 1, 0, 1, false},
        {"four counted taps", 1, 1.6f, 4, 0, 4, false},
        {"the fifth counted tap finishes", 1, 1.6f, 5, 0, 0, true},
        {"water taps do not count in step 1", 1, 1.6f, 0, 6, 0, false},
        {"ground taps do not count in step 2", 2, 1.6f, 6, 0, 0, false},
        {"step 2 finishes on water taps", 2, 1.6f, 0, 5, 0, true},
    };
    for (const TapCase& c : cases) {
        // A new world and preference store for each case, so neither counters nor stored steps
        // carry over.
        GuideWorld w;
        w.Open(c.step);
        w.Run(c.waitBefore);
        for (int i = 0; i < c.groundTaps; ++i) w.Tap(false);
        for (int i = 0; i < c.waterTaps; ++i) w.Tap(true);
        const int counted = c.step == 1 ? w.guide->step1ClickCount : w.guide->step2ClickCount;
        EXPECT_EQ(counted, c.counted) << c.what;
        EXPECT_EQ(PlayerPrefs::GetInt(GuideMgr::GuideKey(c.step)), c.done ? 1 : 0) << c.what;
        EXPECT_EQ(w.overlays[c.step - 1]->ActiveSelf(), !c.done) << c.what;
        if (!c.done) {
            // The second counted tap removes both backdrop and picture: with 1 counted they stay,
            // with 4 they are gone while the overlay itself is still shown.
            EXPECT_EQ(w.Backdrop(c.step), c.counted < 2) << c.what;
            EXPECT_EQ(w.pictures[c.step - 1]->ActiveSelf(), c.counted < 2) << c.what;
        }
        // The flag holds for as long as the step runs and drops when it finishes.
        EXPECT_EQ(w.guide->ShouldFixeCrame, !c.done) << c.what;
    }
}

TEST(GuideTaps, QuittingFinishesAStepOnlyWithTwoCountedTaps)
{
    // All three stay below the five taps that finish a step, so only the quit can store it: 1 tap
    // leaves 0, while 2 and 3 store 1.
    for (int taps : {1, 2, 3}) {
        GuideWorld w;
        w.Open(2);
        w.Run(1.6f);
        for (int i = 0; i < taps; ++i) w.Tap(true);
        w.world.PostQuit();
        // An empty step lets the world act on the posted quit. The preference is read before the
        // world is cleared, so clearing cannot be what stored it.
        w.world.Step(0);
        EXPECT_EQ(PlayerPrefs::GetInt("has_show_guide_2"), taps >= 2 ? 1 : 0) << taps;
    }
}

TEST(GuideTaps, ALevelAboveOneFinishesStepOneOnceTwoTapsCounted)
{
    std::ifstream in(std::string(POND_SOURCE_ROOT) + "/content/config/config.json");
    std::stringstream text;
    text << in.rdbuf();
    // The guide looks at the user's level, which needs a runner built from the game's config.
    FishRunner& runner = FishRunner::CreateFromJson(text.str());
    {
        // The inner block ends the guide's world before the runner is destroyed.
        GuideWorld w;
        w.Open(1);
        w.Run(1.6f);
        // The level rises while step 1 is already running. That alone does not finish it: the
        // first tap leaves it open and the second stores it, well before the usual five.
        runner.userData->AddExp(1e12);
        ASSERT_TRUE(runner.userData->UpgradeLevel());
        w.Tap(false);
        EXPECT_EQ(PlayerPrefs::GetInt("has_show_guide_1"), 0) << "one counted tap";
        w.Tap(false);
        EXPECT_EQ(PlayerPrefs::GetInt("has_show_guide_1"), 1);
        EXPECT_FALSE(w.guide->OnStartGameGuide);
    }
    FishRunner::DestroyInstance();
}

TEST(GuideTaps, AnotherStepAbandonsTheRunningOneAndAStepOutOfRangeShowsNothing)
{
    GuideWorld w;
    w.Open(1);
    w.Run(1.6f);
    w.Tap(false);
    w.Tap(false);
    w.Open(2);  // a fish-low guide over a running step 1
    w.Run(1.6f);
    // Together with the two taps already counted these would finish step 1 if it were still
    // running; step 2 ignores ground taps.
    for (int i = 0; i < 5; ++i) w.Tap(false);
    EXPECT_EQ(PlayerPrefs::GetInt("has_show_guide_1"), 0) << "the abandoned step is not stored";
    EXPECT_TRUE(w.overlays[1]->ActiveSelf()) << "ground taps cannot end step 2";
    // One below and one above the valid steps 1 to 4; the overlay of step 2 must go as well.
    for (int step : {0, 5}) {
        w.Open(step);
        for (auto* o : w.overlays) EXPECT_FALSE(o->ActiveSelf()) << step;
    }
}

TEST(GuideMgrKeys, AStoredStepNeverShowsAgain)
{
    apptest::PrefsFixture prefs;
    framework::UIManager::ResetState();
    engine::World world;
    engine::GameObject* root = world.CreateGameObject("UIRoot");
    auto* screens = root->AddComponent<framework::UIManager>();
    // The screens asked for; none is made, so each ask reaches the loader.
    std::vector<std::string> asked;
    struct Loader {
        std::vector<std::string>* asked;
        framework::UIManager::Template Load(const std::string& name)
        {
            asked->push_back(name);
            return nullptr;
        }
    } loader{&asked};
    // The loader is a local object bound by address, so the world is cleared below while it still
    // exists.
    screens->OnLoadUIEvent +=
        engine::Callback<framework::UIManager::Template(const std::string&)>(&loader, &Loader::Load);
    auto* mgr = world.CreateGameObject("GuideMgr")->AddComponent<GuideMgr>();
    // Only 0 means not done; other values, even -1, count as done.
    const std::pair<int, bool> stored[] = {{0, false}, {1, true}, {2, true}, {-1, true}};
    for (auto [value, done] : stored) {
        mgr->SetGuideComplete(1, value);
        EXPECT_EQ(mgr->HasGuideComplete(1), done) << value;
        asked.clear();
        mgr->ShowGuide(1);
        // An unfinished step asks for the guide screen once, a finished one asks for nothing.
        EXPECT_EQ(asked, done ? std::vector<std::string>{} : std::vector<std::string>{"GuideUI"}) << value;
    }
    EXPECT_EQ(GuideMgr::GuideKey(3), "has_show_guide_3");
    world.Clear();
    framework::UIManager::ResetState();
    framework::EventCenter::Instance().Reset();
}

}  // namespace
