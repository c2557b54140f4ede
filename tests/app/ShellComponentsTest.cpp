/*
 * Tests the application shell in small in-process worlds: the loading screen, the object pool, the
 * game manager, the debug panel and the command line. Components are added to objects by hand, and
 * World::Step advances them by a chosen time, so waits and fades are counted in frames instead of
 * real time. The event centre, the FishRunner instance and the time scale are shared by the whole
 * process, so the fixtures reset what they touch. Several tests depend on whether FishRunner
 * exists, since the manager treats it as the sign that the game has started.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/DebugInputClosure.h"
#include "app/GameEntry.h"
#include "app/GameMgr.h"
#include "app/LoadingUI.h"
#include "app/ProgramOptions.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "framework/EventCenter.h"
#include "game/EntryPort.h"
#include "game/GameEvents.h"
#include "game/GamePort.h"
#include "game/MainScreenPort.h"
#include "game/ObjectPool.h"
#include "model/FishRunner.h"
#include "model/LocalData.h"
#include "scene/Farm.h"

namespace {

using apptest::ShippedConfig;

TEST(LoadingBar, WalksTwoAFrameThenOneInTheLastTen)
{
    std::vector<int> values;
    int v = 0;
    while (v < 20) values.push_back(v = LoadingUI::StepProgress(v, 20));
    // The step depends on the distance left: at 8 of 20 there are 12 to go and the bar moves by
    // two, at 10 there are 10 to go and it moves by one.
    EXPECT_EQ(values, (std::vector<int>{2, 4, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(LoadingUI::StepProgress(80, 80), 80);
    // A target below the current value pulls the bar straight back to it.
    EXPECT_EQ(LoadingUI::StepProgress(90, 20), 20);
    int frames = 0;
    for (v = 80; v < 100; ++frames) v = LoadingUI::StepProgress(v, 100);
    // Five steps of two reach 90, then ten steps of one reach 100.
    EXPECT_EQ(frames, 15);
    EXPECT_EQ(LoadingUI::ProgressText(42), "42%");
}

TEST(LoadingScreen, CompletesOnceAndFadesOutInHalfASecond)
{
    engine::World world;
    auto* go = world.CreateGameObject("LoadingUI");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* loading = go->AddComponent<LoadingUI>();
    // The screen picks up the CanvasGroup on its own object without being given it; the group is
    // added first.
    EXPECT_EQ(loading->canvasGroup, group);
    int completed = 0;
    loading->OnLoadingComplete.Add([&] {
        ++completed;
        // Hiding starts from inside the completion callback, so the event must cope with a handler
        // that acts on the screen raising it.
        loading->HideLoadingUI();
    });
    loading->SetTargetProgress(100);
    int frames = 0;
    // Walking from 0 to 100 takes 55 steps, 45 by two and 10 by one. The cap only keeps a bar that
    // never completes from hanging the test.
    while (completed == 0 && frames < 1000) {
        world.Step(0.01f);
        ++frames;
    }
    ASSERT_EQ(completed, 1);
    // The fade takes half a second from the completion: still showing at 0.45 s, gone by 0.55 s.
    for (int i = 0; i < 45; ++i) world.Step(0.01f);
    EXPECT_TRUE(go->ActiveSelf()) << "the fade ended early";
    EXPECT_LT(group->alpha, 1.0f) << "the fade has begun";
    for (int i = 0; i < 10; ++i) world.Step(0.01f);
    EXPECT_FALSE(go->ActiveSelf()) << "the fade ended late";
    EXPECT_LE(group->alpha, 0.05f);
    // A further second of frames shows that completion is not raised again after the fade.
    for (int i = 0; i < 100; ++i) world.Step(0.01f);
    EXPECT_EQ(completed, 1);
}

TEST(ObjectPoolTest, ParksFirstInFirstOutAndIgnoresBadInput)
{
    engine::World world;
    auto* pool = ObjectPool::Instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetTransform()->Position().y, 100.0f);
    auto* a = world.CreateGameObject("a");
    auto* b = world.CreateGameObject("b");
    pool->Set("Key", a);
    pool->Set("Key", b);
    // An empty key and a null object are both ignored. Had the null been queued, the third Get
    // below could not be told from an empty queue, but the order of a and b would still hold.
    pool->Set("", a);
    pool->Set("Key", nullptr);
    EXPECT_FALSE(a->ActiveSelf());
    // Parking switches the object off, moves it far to the left and makes it a child of the pool.
    // Get switches it on again.
    EXPECT_EQ(a->GetTransform()->Position().x, -1000.0f);
    EXPECT_EQ(a->Parent(), pool->GetGameObject());
    EXPECT_EQ(pool->Get("Key"), a);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(pool->Get("Key"), b);
    EXPECT_EQ(pool->Get("Key"), nullptr);
    EXPECT_EQ(pool->Get("Never"), nullptr);

    // An object destroyed while parked is skipped, never handed out.
    pool->Set("Key", a);
    pool->Set("Key", b);
    world.Destroy(a);
    // Destroy only marks the object; it is gone after ProcessDestroys. The pool's queue still has
    // a's place in front of b at that point, and Get has to pass over it.
    world.ProcessDestroys();
    EXPECT_EQ(pool->Get("Key"), b);
    EXPECT_EQ(pool->Get("Key"), nullptr);
}

TEST(RandomCircle, StaysInsideTheRadiusAndKeepsZ)
{
    for (int i = 0; i < 200; ++i) {
        auto p = Tools::RandomCricle({1, 2, 3}, 5);
        // The small excess over 5 allows for float rounding at the rim.
        EXPECT_LE(std::hypot(p.x - 1, p.y - 2), 5.0001f);
        EXPECT_EQ(p.z, 3);
    }
    auto p = Tools::RandomCricle({1, 2, 3}, 0);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
}

// Handlers left in the event centre by another test would be called here, and this test's handlers
// capture its locals, so the centre is reset on both sides. The destructor body runs before the
// members are destroyed, which means FishRunner goes while the world and the preferences still
// exist.
class GameMgrTest : public ::testing::Test {
protected:
    GameMgrTest() { framework::EventCenter::Instance().Reset(); }
    ~GameMgrTest() override
    {
        framework::EventCenter::Instance().Reset();
        FishRunner::DestroyInstance();
    }
    apptest::PrefsFixture prefs;
    apptest::LogCapture log;
    engine::World world;
};

TEST_F(GameMgrTest, NothingHappensBeforeTheGameHasStarted)
{
    auto* mgr = GameMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    int starts = 0;
    framework::EventCenter::Instance().RegisterEventHandler(
        GameConst::OnGameStartEventId, framework::EventHandler([&](framework::IEvent*) { ++starts; }));
    // CheckGuide asks for the start event. With no FishRunner the request must stay pending
    // instead of being used up, so it still reads true after five frames.
    mgr->CheckGuide = true;
    engine::PointerEventData tap;
    tap.position = {540, 960};
    mgr->OnFingeerClick(tap);
    mgr->OnClickSpeedBtn();
    for (int i = 0; i < 5; ++i) world.Step(0.02f);
    EXPECT_EQ(starts, 0) << "the tutorial's start event waits for the game";
    EXPECT_TRUE(mgr->CheckGuide);
    EXPECT_EQ(mgr->speedUp(), 1.0f);
    // Minus one is the idle value: the button press has not started its timer.
    EXPECT_EQ(mgr->Speed().speedBtnTimeRemaining, -1);
}

TEST_F(GameMgrTest, LosingFocusSavesOnceTheModelExists)
{
    GameMgr::Instance();
    int saves = 0;
    // Replaces the save function with a counter, so the test sees the request without writing
    // anything.
    LocalData::Save = [&] { ++saves; };
    world.PostFocusChange(false);
    world.Step(0.02f);
    EXPECT_EQ(saves, 0) << "no model yet";
    // Focus is given back first so that the next loss is a real change. Each change is posted and
    // then followed by a step before the count is read.
    world.PostFocusChange(true);
    world.Step(0.02f);
    FishRunner::CreateFromJson(ShippedConfig());
    world.PostFocusChange(false);
    world.Step(0.02f);
    EXPECT_EQ(saves, 1);
}

TEST_F(GameMgrTest, FishDollarBurstWithoutTheMainScreenRegistersNothing)
{
    auto* mgr = GameMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    mgr->playFishTicketBoomEffect(3);
    // Accepts either no timer at all or a finished one. The requested count is recorded even
    // though no burst runs.
    EXPECT_FALSE(mgr->timer.IsValid() && !mgr->timer.IsDone());
    EXPECT_EQ(mgr->maxCount, 3);
}

TEST_F(GameMgrTest, FarmsRegisterOnceAndTheHighestFarmIsKept)
{
    auto* mgr = GameMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    auto* one = world.CreateGameObject("FishFarm1")->AddComponent<FishFarm1>();
    auto* two = world.CreateGameObject("FishFarm2")->AddComponent<FishFarm2>();
    // Both farms have already registered themselves on being added, so this repeat and the null
    // below leave the count at 2.
    mgr->RegisterFarm(one);
    mgr->RegisterFarm(nullptr);
    EXPECT_EQ(mgr->FarmCount(), 2);
    EXPECT_EQ(mgr->GetFarm(2), two);
    EXPECT_EQ(mgr->GetFarm(3), nullptr);
    EXPECT_EQ(mgr->GetMaxUnlockFarmID(2), 2);
    // The answer is a running maximum: after 2 was reported, asking with 1 still gives 2.
    EXPECT_EQ(mgr->GetMaxUnlockFarmID(1), 2);
    EXPECT_TRUE(mgr->RemoveFarm(two));
    EXPECT_FALSE(mgr->RemoveFarm(two));
}

// The scene and the screens see the manager, the entry and the farms only through the game floor's ports: each
// port must find the one object behind it while it lives, and nothing once it is gone.
TEST_F(GameMgrTest, ThePortsFindWhatIsBehindThemOnlyWhileItLives)
{
    GamePort* port = GamePort::Current();
    ASSERT_NE(port, nullptr);
    // The cast matters because a base subobject may sit at another address than the whole object;
    // both sides must be compared as GamePort pointers.
    EXPECT_EQ(port, static_cast<GamePort*>(GameMgr::Instance()));
    auto* farm = world.CreateGameObject("FishFarm3")->AddComponent<FishFarm3>();
    EXPECT_EQ(port->Farms(), (std::vector<FarmPort*>{farm}));
    EXPECT_EQ(port->FarmCount(), 1);

    EXPECT_EQ(EntryPort::Current(), nullptr);
    engine::GameObject* entryObject = world.CreateGameObject("Entry");
    auto* entry = entryObject->AddComponent<GameEntry>();
    EXPECT_EQ(EntryPort::Current(), static_cast<EntryPort*>(entry));
    world.Destroy(entryObject);
    // The port is cleared when the entry is really destroyed, which happens here and not at the
    // Destroy call.
    world.ProcessDestroys();
    EXPECT_EQ(EntryPort::Current(), nullptr);

    // No screens: no main screen to tell.
    EXPECT_EQ(MainScreenPort::Shown(), nullptr);
}

// Wires the debug panel by hand, with one input field shared by the closure's buttons and the
// entry's own. The model must exist first, as the tests read its userData. The time scale is
// global and is set back to 1 for the tests that follow.
class DebugPanelTest : public ::testing::Test {
protected:
    DebugPanelTest()
    {
        runner = &FishRunner::CreateFromJson(ShippedConfig());
        auto* go = world.CreateGameObject("Entry");
        entry = go->AddComponent<GameEntry>();
        input = world.CreateGameObject("Input")->AddComponent<engine::InputField>();
        entry->inputField = input;
        closure.entry = entry;
    }
    ~DebugPanelTest() override
    {
        engine::Time::SetTimeScale(1);
        FishRunner::DestroyInstance();
    }
    apptest::PrefsFixture prefs;
    apptest::LogCapture log;
    engine::World world;
    FishRunner* runner = nullptr;
    GameEntry* entry = nullptr;
    engine::InputField* input = nullptr;
    DebugInputClosure closure;
};

TEST_F(DebugPanelTest, InputThatIsNotANumberChangesNothing)
{
    UserData& user = *runner->userData;
    const double money = user.money(), dollar = user.Dollar();
    const int ticket = user.Ticket(), level = user.UserLevel();
    // Besides plain text, the list holds forms a lenient number parser would accept: a numeric
    // prefix (12x), nan, inf, and 1e999, which overflows a double.
    for (const std::string bad : {"", "abc", "1.5.2", "12x", "nan", "inf", "1e999"}) {
        input->SetText(bad);
        closure.OnAddExpClick();
        closure.OnAddMoneyClick();
        closure.OnAddDollarClick();
        entry->OnAddTicketClick();
        entry->OnLevelUpClick();
        entry->OnSetTimeScaleClick();
    }
    // A valid number, but tickets and levels take whole numbers only, so both handlers refuse it.
    input->SetText("2.5");
    entry->OnAddTicketClick();
    entry->OnLevelUpClick();
    EXPECT_EQ(user.money(), money);
    EXPECT_EQ(user.Dollar(), dollar);
    EXPECT_EQ(user.Ticket(), ticket);
    EXPECT_EQ(user.UserLevel(), level);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // Seven bad texts through six handlers give 42 reports, and 2.5 adds two more, 44 in all.
    EXPECT_EQ(log.Count("Input Error"), 7 * 6 + 2);
}

TEST_F(DebugPanelTest, AmountsAddAndSubtractAndLevelUpsRunAsAsked)
{
    UserData& user = *runner->userData;
    const double money = user.money();
    // Spaces around the number are allowed.
    input->SetText(" 250 ");
    closure.OnAddMoneyClick();
    EXPECT_DOUBLE_EQ(user.money(), money + 250);
    input->SetText("-50");
    closure.OnAddMoneyClick();
    EXPECT_DOUBLE_EQ(user.money(), money + 200);
    input->SetText("3");
    entry->OnAddTicketClick();
    EXPECT_EQ(user.Ticket(), 3);

    const int level = user.UserLevel();
    // Zero is valid input that raises no level, and 2 raises exactly two.
    input->SetText("0");
    entry->OnLevelUpClick();
    EXPECT_EQ(user.UserLevel(), level);
    input->SetText("2");
    entry->OnLevelUpClick();
    EXPECT_EQ(user.UserLevel(), level + 2);
}

TEST_F(DebugPanelTest, TimeScaleOnlyWithinItsRange)
{
    struct Case {
        std::string text;
        float expected;
    };
    // The rows build on each other. A refused text leaves the scale as it was, so -1 and 1000
    // expect the 0 set by the row before them; reordering the rows changes those expectations.
    // Both 0 and 100 are accepted.
    const Case cases[] = {{"2", 2}, {"0", 0}, {"-1", 0}, {"1000", 0}, {"100", 100}, {"0.5", 0.5f}};
    for (const auto& c : cases) {
        input->SetText(c.text);
        entry->OnSetTimeScaleClick();
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.expected) << c.text;
    }
}

TEST(ProgramOptionsTest, ValuesAndErrors)
{
    ProgramOptions o;
    std::string error;
    ASSERT_TRUE(
        ProgramOptions::Parse({"--headless", "--frames", "30", "--data-dir", "/d", "--assets", "/a", "--host", "h.json",
                               "--input", "i.json", "--screenshot", "s.png", "--size", "720x1280", "--seed", "9"},
                              o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.frames, 30);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(*o.seed, 9u);
    // The same object is parsed into again. Frames and seconds together are an error, as a row
    // below shows, so the 30 frames from the first call must not count against this one.
    ASSERT_TRUE(ProgramOptions::Parse({"--seconds", "2.5"}, o, error));
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);

    // Covers a missing value, numbers out of range or malformed, an unknown option, an empty path,
    // and options that do not fit together or cannot stand alone.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "x"},
        {"--seconds", "-1"},
        {"--seconds", "inf"},
        {"--size", "100"},
        {"--size", "0x0"},
        {"--seed", "-3"},
        {"--what"},
        {"--frames", "2", "--seconds", "1"},
        {"--screenshot", "a.png"},
        {"--data-dir", ""},
    };
    for (const auto& args : bad) {
        EXPECT_FALSE(ProgramOptions::Parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
        // The message has to fit on a single line.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
