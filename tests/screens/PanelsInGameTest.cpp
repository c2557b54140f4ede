// The spending panels in the whole game, headless: the farm's boards open theirs, and what the decoration shop
// buys stands on the farm with the camera on it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "GameWorld.h"
#include "app/GameMgr.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Widgets.h"
#include "game/OpenArgs.h"
#include "game/PlayerPrefs.h"
#include "model/Decor.h"
#include "model/FishField.h"
#include "model/FishRunner.h"
#include "model/UserData.h"
#include "scene/Balloon.h"
#include "scene/CameraController.h"
#include "scene/CarBar.h"
#include "scene/ControllerBoard.h"
#include "scene/Farm.h"
#include "scene/NoticeBoard.h"
#include "screens/DecorateUI.h"
#include "screens/FishGrowSpeedUpUI.h"
#include "screens/FishLevelUpUI.h"
#include "screens/GuideMgr.h"

namespace {

using screentest::GameWorld;
using screentest::StorePastWelcomeAndGuide;

float CameraX() { return CameraController::Instance()->GetTransform()->Position().x; }

// A player of level 18 with plenty of money, past the welcome and the guide.
void StoreProgress()
{
    StorePastWelcomeAndGuide();
    // Levels 2 to 18 each have their own key, l2 to l18; level 1 needs none.
    for (int level = 2; level <= 18; ++level) {
        std::string id = "l";
        id += std::to_string(level);
        PlayerPrefs::SetString(id, "money");
    }
    PlayerPrefs::SetString("money", "1e12");
}

// Buys two levels of each decoration through the shop's own buttons. The first purchase must close
// the shop, and for the three that stand on the farm it must show the object and bring the camera
// to it. The second must move the list to its next level.
TEST(PanelsInGame, EachDecorationBoughtStandsOnTheFarmAndTheCameraGoesToIt)
{
    apptest::PrefsFixture prefs;
    StoreProgress();
    // The progress is stored before the world is built, so the game starts with it.
    GameWorld w(prefs);
    ASSERT_TRUE(w.Started());
    Farm* farm = GameMgr::Instance()->GetFarm(1);
    ASSERT_NE(farm, nullptr);
    ASSERT_TRUE(farm->snackCar() && farm->iceCreamCar() && farm->balloon());
    // A reference into the farm's own field, so the lists in the table show each purchase as it
    // happens.
    DecorSet& decor = *farm->field->decoraters;
    w.Run(1);

    struct Case {
        const char* name;
        LevelList<DecorItem>* list;
        engine::GameObject* onFarm;  // null: the gear re-skins the seats instead
        // A pointer to member, because the shop is fetched again after each opening and the button
        // must be taken from that instance.
        engine::Button* DecorateUI::*button;
    } cases[] = {
        {"snack bar", &decor.snackBar, farm->snackCar()->GetGameObject(), &DecorateUI::SnackBarBtn},
        {"balloon", &decor.balloon, farm->balloon()->GetGameObject(), &DecorateUI::BalloonBtn},
        {"gear", &decor.gear, nullptr, &DecorateUI::GearBtn},
        {"ice-cream bar", &decor.iceCreamBar, farm->iceCreamCar()->GetGameObject(), &DecorateUI::IceCreamBarBtn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.onFarm) {
            EXPECT_FALSE(c.onFarm->ActiveSelf()) << "not bought yet";
        }
        // From the far side of the farm, so the camera's move shows.
        CameraController::Instance()->SetTargetPosition(farm->GetTransform()->Position().x);
        w.Screens().Open("DecorateUI", DecorateArgs(1));
        // The screen isn't relied on to be up in the same frame, so the test runs the game until
        // the shop is on top, for at most 2 s.
        ASSERT_TRUE(w.RunUntil([&] { return w.Top<DecorateUI>() != nullptr; }, 2));
        auto* shop = w.Top<DecorateUI>();
        w.Run(0.1f);
        engine::Button* buy = shop->*c.button;
        ASSERT_TRUE(buy->interactable());
        const float before = CameraX();
        buy->Press();
        // No frame runs between the press and this check: the purchase itself is immediate, and
        // only the closing and the camera get the half second that follows.
        EXPECT_TRUE((*c.list)[0].isOpen);
        w.Run(0.5f);
        EXPECT_FALSE(w.Screens().IsUIActive("DecorateUI"));
        if (c.onFarm) {
            EXPECT_TRUE(c.onFarm->ActiveSelf()) << "it stands on the farm";
            const float at = c.onFarm->GetTransform()->Position().x;
            EXPECT_NEAR(CameraX(), at, 0.01f) << "the camera went to it from " << before;
        }

        // The next level raises it in place: the bars' and the balloon's shop stays open, the gear's closes.
        w.Screens().Open("DecorateUI", DecorateArgs(1));
        ASSERT_TRUE(w.RunUntil([&] { return w.Top<DecorateUI>() != nullptr; }, 2));
        shop = w.Top<DecorateUI>();
        w.Run(0.1f);
        // Read before the press, since buying moves the list on and Next would then name a later
        // level.
        const DecorItem* second = c.list->Next();
        ASSERT_NE(second, nullptr);
        (shop->*c.button)->Press();
        EXPECT_EQ(c.list->Current(), second);
        w.Run(0.5f);
        // The three decorations with an object on the farm expect the shop still open; the gear,
        // with none, expects it closed.
        EXPECT_EQ(w.Screens().IsUIActive("DecorateUI"), c.onFarm != nullptr);
        if (c.onFarm) {
            EXPECT_TRUE(c.onFarm->ActiveSelf());
            // The shop left open is hidden by hand, so that the next case opens it afresh and its
            // wait can't be met by the old one.
            w.Screens().Hide("DecorateUI");
            w.Run(0.5f);
        }
    }
    // The bars follow their new level: the money they make comes from it.
    EXPECT_EQ(farm->snackCar()->CurrentItem(), decor.snackBar.Current());
    EXPECT_EQ(farm->iceCreamCar()->CurrentItem(), decor.iceCreamBar.Current());
}

// Reaches both panels by tapping the farm, not by opening them by name, and closes each with its
// own button before going on.
TEST(PanelsInGame, TheFarmsBoardsOpenTheFishPanelAndThePondGrowthPanel)
{
    apptest::PrefsFixture prefs;
    StoreProgress();
    GameWorld w(prefs);
    ASSERT_TRUE(w.Started());
    Farm* farm = GameMgr::Instance()->GetFarm(1);
    ASSERT_TRUE(farm && farm->controllerBoard && farm->noticeBoard());
    w.Run(1);

    const engine::Vector3 board = farm->controllerBoard->GetTransform()->Position();
    // The tap goes through the farm, which has to find the board at that point and report the tap
    // as taken.
    EXPECT_TRUE(farm->OnFingerClick(board));
    ASSERT_TRUE(w.RunUntil([&] { return w.Top<FishLevelUpUI>() != nullptr; }, 2));
    auto* fish = w.Top<FishLevelUpUI>();
    EXPECT_EQ(fish->currentField, farm->field) << "the panel works on the tapped farm";
    // One row for each fish type of this farm's field.
    EXPECT_EQ(fish->fishUpdateItems.size(), static_cast<std::size_t>(farm->field->fishTypes.Count()));
    fish->closeBtn->Press();
    w.Run(0.5f);
    EXPECT_FALSE(w.Screens().IsUIActive("FishLevelUpUI"));

    const engine::Vector3 notice = farm->noticeBoard()->GetTransform()->Position();
    // Here the notice board is asked directly, with a point 0.3 to the right of and 0.9 above its
    // origin. The call does more than test the hit: a true answer also opens the growth panel
    // awaited next.
    EXPECT_TRUE(farm->noticeBoard()->IsClickHere({notice.x + 0.3f, notice.y + 0.9f, 0}));
    ASSERT_TRUE(w.RunUntil([&] { return w.Top<FishGrowSpeedUpUI>() != nullptr; }, 2));
    w.Top<FishGrowSpeedUpUI>()->closeBtn->Press();
    w.Run(0.5f);
    EXPECT_FALSE(w.Screens().IsUIActive("FishGrowSpeedUpUI"));
    // A count of 1 shows that neither panel was left open underneath.
    EXPECT_EQ(w.Screens().Count(), 1) << "back to the main screen";
}

}  // namespace
