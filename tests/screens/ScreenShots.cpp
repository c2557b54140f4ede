// Panels the program opens only from a tap on a farm object, from the flying gold pack, after long play, or never: each opens at the
// game's real size in its states, and with POND_SCREENSHOT_DIR set its pictures are saved there (tools/shots.py
// asks for them beside the program's own).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ScreenTestWorld.h"
#include "app/GameMgr.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Widgets.h"
#include "game/OpenArgs.h"
#include "game/PlayerPrefs.h"
#include "model/FishField.h"
#include "model/FishRunner.h"
#include "model/UserData.h"
#include "scene/ControllerBoard.h"
#include "scene/Farm.h"
#include "screens/FarmLevelUpUI.h"
#include "screens/FishGrowSpeedUpUI.h"
#include "screens/FishLevelUpUI.h"
#include "screens/GoldPackUI.h"
#include "screens/GuideMgr.h"
#include "screens/NewFarmUI.h"
#include "screens/ThankUI.h"
#include "screens/UpgradeOfferUI.h"
#include "screens/UserLevelUpUI.h"
#include "tests/engine/render/HeadlessScreen.h"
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

// The thank-you note follows a rating that the store page takes over at once.
TEST(ScreenShots, ThankYou)
{
    screentest::ScreenWorld w(1080, 1920);
    w.Open<ThankUI>("ThankUI");
    w.ShotIfAsked("panel_thanks");
}

// Guide steps 2 to 4 wait for the farm's fish to run low, a level-up screen to close at level 4 and the boss
// board's tap; here each is started the way those moments start it.
TEST(ScreenShots, GuideSteps2To4)
{
    const char* dir = std::getenv("POND_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set POND_SCREENSHOT_DIR to take the pictures";
    std::string error;
    auto backend = rendertest::MakeHeadlessScreen(1080, 1920);
    ASSERT_TRUE(backend);
    apptest::PrefsFixture prefs;
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    PlayerPrefs::SetInt(GuideMgr::GuideKey(1), 1);
    // User level 3, where step 4's fish can be unlocked, with the money for it.
    PlayerPrefs::SetString("l2", "money");
    PlayerPrefs::SetString("l3", "money");
    PlayerPrefs::SetString("money", "100000");
    screentest::GameWorld w(prefs, 1, backend.get());
    ASSERT_TRUE(w.Started());
    w.Run(3);
    auto shot = [&](const std::string& name) {
        w.Frame();
        ASSERT_TRUE(backend->SaveScreenshot(std::string(dir) + "/" + name + ".png", &error)) << error;
    };
    for (int step = 2; step <= 3; ++step) {
        w.Screens().HideAll();
        w.Screens().Open("MainUI");
        GuideMgr::Instance()->ShowGuide(step);
        w.Run(2.0f);
        shot("guide" + std::to_string(step));
    }
    // Step 4 opens in the fish panel that step 3's board tap brings, once step 3 has gone.
    w.Screens().Hide("GuideUI");
    w.Run(0.5f);
    w.Screens().Open("FishLevelUpUI", FishLevelUpArgs(&FishRunner::Instance()->CurrentField()));
    w.Run(0.5f);
    GuideMgr::Instance()->ShowGuide(4);
    w.Run(2.0f);
    shot("guide4");
}

}  // namespace
