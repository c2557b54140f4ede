// The farm's two boards in the farm world: the stock board's words and fish-low events as the stock changes, and
// the boss board's level gate, tap box and notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/GameConst.h"
#include "model/FishField.h"
#include "model/LevelItem.h"
#include "model/UserData.h"
#include "scene/ControllerBoard.h"
#include "scene/NoticeBoard.h"
#include "tests/scene/PackedFarmTest.h"

namespace {

using scenetest::FarmWorld;

void UserLevelUpTo(UserData& user, int level)
{
    for (int i = 0; i < user.expLevels.Count(); ++i) user.expLevels.At(i)->isOpen = i < level;
}

TEST_F(FarmWorld, TheStockBoardSaysLowInRedAndFullInWhiteAndRaisesFishLowOnEveryLowChange)
{
    ASSERT_NE(farm->noticeBoard(), nullptr);
    engine::WorldText* words = farm->noticeBoard()->full;
    ASSERT_NE(words, nullptr);
    field->seats.Current()->maxFishNum = 25;
    struct Step {
        int fish;
        const char* shown;  // "" when hidden
        int lowEvents;
    };
    // Only the farm's frame runs, not the model, so the stock stays where the step puts it.
    const Step steps[] = {
        {3, "LOW", 1},   {3, "LOW", 0},   {5, "LOW", 1}, {6, "", 0},    {21, "", 0},
        {22, "FULL", 0}, {25, "FULL", 0}, {4, "LOW", 1}, {4, "LOW", 0}, {0, "LOW", 1},
    };
    for (const Step& s : steps) {
        field->fishNum = s.fish;
        world.Step(1.0f / 30);
        const std::string shown = words->GetGameObject()->ActiveSelf() ? words->text : "";
        EXPECT_EQ(shown, s.shown) << s.fish;
        if (shown == "LOW") {
            EXPECT_EQ(words->color, (engine::Color{1, 0, 0, 1})) << s.fish;
        }
        if (shown == "FULL") {
            EXPECT_EQ(words->color, engine::Color::White()) << s.fish;
        }
        const auto events = TakeEvents({GameConst::OnFarmFishLowEventId});
        EXPECT_EQ(static_cast<int>(events.size()), s.lowEvents) << s.fish;
        for (const auto& e : events) EXPECT_EQ(e.second, farm) << "the event names its farm";
    }
}

TEST_F(FarmWorld, TheBossBoardTakesTapsFromLevelThreeInItsBoxAndShowsItsNoticeFromLevelFour)
{
    WatchScreens();
    ControllerBoard* boss = farm->controllerBoard;
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(boss->Skeleton, nullptr);
    ASSERT_NE(boss->noticeGo, nullptr);
    Run(0.1f);
    const engine::Vector3 at = boss->GetTransform()->Position();
    struct Level {
        int level;
        bool money;
        bool figure, taps, notice;
    };
    const Level levels[] = {
        {2, true, false, false, false},
        {3, true, true, true, false},
        {4, true, true, true, true},
        {4, false, true, true, false},  // nothing to unlock or upgrade
    };
    for (const Level& l : levels) {
        UserLevelUpTo(*runner->userData, l.level);
        runner->userData->money(l.money ? 1e12 : 0);
        world.Step(1.0f / 30);
        EXPECT_EQ(boss->Skeleton->GetGameObject()->ActiveSelf(), l.figure) << l.level;
        EXPECT_EQ(boss->noticeGo->ActiveSelf(), l.notice) << l.level << " money " << l.money;
        screenLoader.asked.clear();
        const bool consumed = farm->OnFingerClick(at);
        EXPECT_EQ(consumed && !screenLoader.asked.empty(), l.taps) << l.level;
        EXPECT_EQ(screenLoader.asked, l.taps ? std::vector<std::string>{"FishLevelUpUI"} : std::vector<std::string>{})
            << l.level;
    }
    // The tap box: 1.5 to either side and 1 above and below, the edges excluded.
    struct Tap {
        float dx, dy;
        bool hit;
    };
    const Tap taps[] = {{1.49f, 0.99f, true}, {-1.49f, -0.99f, true}, {1.5f, 0, false},
                        {-1.5f, 0, false},    {0, 1.0f, false},       {0, -1.0f, false}};
    for (const Tap& t : taps) {
        screenLoader.asked.clear();
        EXPECT_EQ(boss->IsClickHere(at + engine::Vector3{t.dx, t.dy, 0}), t.hit) << t.dx << "," << t.dy;
        EXPECT_EQ(screenLoader.asked.size(), t.hit ? 1u : 0u) << t.dx << "," << t.dy;
    }
    // A closed farm's board swallows the tap and opens nothing.
    field->isOpen = false;
    screenLoader.asked.clear();
    EXPECT_TRUE(boss->IsClickHere(at));
    EXPECT_TRUE(screenLoader.asked.empty());
    field->isOpen = true;
}

}  // namespace
