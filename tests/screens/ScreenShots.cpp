// Panels the program opens only from a tap on a farm object, from the flying gold pack, or never: each opens at the
// game's real size in its states, and with POND_SCREENSHOT_DIR set its pictures are saved there (tools/shots.py
// asks for them beside the program's own).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ScreenTestWorld.h"
#include "app/OpenArgs.h"
#include "app/GameMgr.h"
#include "app/PlayerPrefs.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Widgets.h"
#include "model/FishField.h"
#include "model/UserData.h"
#include "scene/ControllerBoard.h"
#include "scene/Farm.h"
#include "screens/FarmLevelUpUI.h"
#include "screens/FishGrowSpeedUpUI.h"
#include "screens/FishLevelUpUI.h"
#include "screens/GoldPackUI.h"
#include "screens/GuideMgr.h"
#include "screens/NewFarmUI.h"
#include "screens/UpgradeOfferUI.h"
#include "screens/UserLevelUpUI.h"
#include "tests/screens/GameWorld.h"

namespace {

TEST(ScreenShots, FishPanel)
{
    screentest::ScreenWorld w(1080, 1920);
    auto& user = *w.Runner().userData;
    FishField& field = w.Runner().CurrentField();
    w.Open<FishLevelUpUI>("FishLevelUpUI", FishLevelUpArgs(&field));
    w.ShotIfAsked("panel_fish_locked");
    // One level short of the third kind: the first buyable, the second unlockable, the third by videos.
    while (user.UserLevel() < field.fishTypes[2].needLevel - 1) {
        user.AddExp(1e15);
        ASSERT_TRUE(user.UpgradeLevel());
    }
    user.money(1e30);
    w.Run(0.1f);
    w.ShotIfAsked("panel_fish_buyable");
    while (field.fishTypes[0].levels.Next()) ASSERT_TRUE(field.fishTypes[0].levels.UpgradeByMoney());
    user.money(0);
    w.Run(0.1f);
    w.ShotIfAsked("panel_fish_full");
    EXPECT_TRUE(w.Screens().IsUIActive("FishLevelUpUI"));
}

TEST(ScreenShots, FarmGrowthAndFarmLevel)
{
    screentest::ScreenWorld w(1080, 1920);
    w.Runner().userData->money(0);
    w.Open<FishGrowSpeedUpUI>("FishGrowSpeedUpUI");
    w.ShotIfAsked("panel_growth_short");
    w.Runner().userData->money(1e12);
    w.ShotIfAsked("panel_growth_buyable");
    auto& speeds = w.Runner().CurrentField().createSpeeds;
    while (speeds.Next()) ASSERT_TRUE(speeds.UpgradeByMoney());
    w.ShotIfAsked("panel_growth_max");
    w.Screens().Hide("FishGrowSpeedUpUI");
    w.Run(0.3f);
    w.Open<FarmLevelUpUI>("FarmLevelUI");
    w.ShotIfAsked("panel_farmlevel");
}

TEST(ScreenShots, UpgradeOffersAndNewFarm)
{
    screentest::ScreenWorld w(1080, 1920);
    for (const char* name : {"SpeedUpgradeUI", "SeatsUpgradeUI", "PriceUpgradeUI"}) {
        auto* offer = w.Open<UpgradeOfferUI>(name);
        w.Run(2.1f);
        w.ShotIfAsked(std::string("panel_") + name);
        offer->closeBtn->Press();
        w.Run(0.3f);
        EXPECT_FALSE(w.Screens().IsUIActive(name));
    }
    w.Open<NewFarmUI>("NewFarmUI");
    w.ShotIfAsked("panel_NewFarmUI");
}

// The level-up screen with tickets (a level the program reaches only after long play) and the gold pack.
TEST(ScreenShots, LevelUpTicketsAndGoldPack)
{
    screentest::ScreenWorld w(1080, 1920);
    w.Runner().IsSpecialUser(true);
    auto* screen = w.Open<UserLevelUpUI>("UserLevelUpUI", UserLevelUpArgs(5e9, 0, 3));
    w.ShotIfAsked("panel_levelup_tickets");
    screen->OnCloseBtn();
    w.Run(0.3f);
    w.Open<GoldPackUI>("GoldPackUI");
    w.ShotIfAsked("panel_goldpack");
    EXPECT_TRUE(w.Screens().IsUIActive("GoldPackUI"));
}

// Guide step 4 runs inside the fish panel, which opens from the boss board on the farm.
TEST(ScreenShots, GuideStep4)
{
    const char* dir = std::getenv("POND_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set POND_SCREENSHOT_DIR to take the picture";
    engine::BackendSettings settings;
    settings.width = 1080;
    settings.height = 1920;
    std::string error;
    auto backend = engine::HeadlessBackend::Create(settings, &error);
    ASSERT_TRUE(backend) << error;
    apptest::PrefsFixture prefs;
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    for (int step = 1; step <= 2; ++step) PlayerPrefs::SetInt(GuideMgr::GuideKey(step), 1);
    screentest::GameWorld w(prefs, 1, backend.get());
    ASSERT_TRUE(w.Started());
    w.Run(3);
    GuideMgr::Instance()->ShowGuide(3);
    w.Run(1.0f);
    Farm* farm = GameMgr::Instance()->GetFarm(1);
    ASSERT_NE(farm, nullptr);
    farm->OnFingerClick(farm->controllerBoard->GetTransform()->Position());
    w.Run(2.0f);
    w.Frame();
    ASSERT_TRUE(backend->SaveScreenshot(std::string(dir) + "/guide4.png", &error)) << error;
}

}  // namespace
