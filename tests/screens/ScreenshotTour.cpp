/*
 * Drives one game from its first start through the welcome pages, the guide steps and the other
 * screens, and saves a picture at chosen moments. The order matters: the level, money and tickets
 * that one part sets stay for the parts after it. Later parts hide every screen and open the main
 * one again, so that no earlier screen stays underneath. With no target folder the test is skipped
 * before a backend is made.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/OpenArgs.h"
#include "app/PlayerPrefs.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/ui/Widgets.h"
#include "model/UserData.h"
#include "screens/GuideMgr.h"
#include "screens/HighPraiseUI.h"
#include "screens/SlotMachineUI.h"
#include "tests/screens/GameWorld.h"

namespace {

// Not a check: with POND_SCREENSHOT_DIR set, saves a 1080 x 1920 picture of every screen and guide step there.
TEST(ScreenshotTour, EveryScreenAndGuideStep)
{
    const char* dir = std::getenv("POND_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set POND_SCREENSHOT_DIR to take the pictures";
    engine::BackendSettings settings;
    settings.width = 1080;
    settings.height = 1920;
    std::string error;
    auto backend = engine::HeadlessBackend::Create(settings, &error);
    ASSERT_TRUE(backend) << error;
    apptest::PrefsFixture prefs;
    // The world borrows the backend through a raw pointer, so the backend is declared first and,
    // as locals go in reverse order, outlives it.
    screentest::GameWorld w(prefs, 1, backend.get());
    // Steps one frame before saving, so the picture holds the latest state. The ASSERT returns
    // from this lambda alone: a failed save fails the test, but the tour goes on.
    auto shot = [&](const std::string& name) {
        w.Frame();
        ASSERT_TRUE(backend->SaveScreenshot(std::string(dir) + "/" + name + ".png", &error)) << error;
    };
    ASSERT_TRUE(w.RunUntil([&] { return w.Screens().Current() && w.Screens().Current()->Name() == "WelcomeUI"; }, 5));
    w.Run(0.5f);
    // The picture comes before the tap, so the third tap leaves the last page and lets GuideUI
    // appear.
    for (int page = 1; page <= 3; ++page) {
        shot("welcome" + std::to_string(page));
        w.world.Input().Tap({540, 320});
        w.Run(0.3f);
    }
    ASSERT_TRUE(w.RunUntil([&] { return w.Screens().Current()->Name() == "GuideUI"; }, 4));
    w.Run(2.0f);
    shot("guide1");
    for (int step = 2; step <= 4; ++step) {
        w.Screens().HideAll();
        w.Screens().Open("MainUI");
        UserData& player = *FishRunner::Instance()->userData;
        // The boss board stands from user level 3; step 4 shows over the fish panel the board opens.
        while (step >= 3 && player.UserLevel() < 3) {
            player.AddExp(1e12);
            // Leaves the loop when a level is refused, which would otherwise repeat without end.
            if (!player.UpgradeLevel()) break;
        }
        if (step == 4) {
            player.AddMoney(1e9);
            w.Screens().HideAll();
            w.Screens().Open("MainUI");
            w.Screens().Open("FishLevelUpUI", FishLevelUpArgs(FishRunner::Instance()->fields.At(0)));
            w.Run(1.0f);
        }
        GuideMgr::Instance()->ShowGuide(step);
        w.Run(2.0f);
        shot("guide" + std::to_string(step));
    }
    w.Screens().HideAll();
    w.Screens().Open("MainUI");
    UserData& user = *FishRunner::Instance()->userData;
    user.Ticket(0);
    w.Screens().Open("SlotMachineUI");
    w.Run(1.0f);
    shot("slot-noticket");
    user.Ticket(12);
    user.Dollar(3.25);
    w.Run(0.3f);
    shot("slot-idle");
    w.Screens().Current()->GetGameObject()->GetComponent<SlotMachineUI>()->OnPlayBtn();
    // The pauses pick the phase: 0.45 s after the press for the tickets, 2.45 s for the reels.
    w.Run(0.45f);
    shot("slot-tickets");
    w.Run(2.0f);
    shot("slot-spin");
    w.RunUntil([&] { return w.Screens().Current()->Name() == "SlotMachineAwardUI"; }, 12);
    w.Run(2.2f);
    shot("award-turn");
    // The drawn prize makes way for set ones, so that the next two pictures show the same amounts
    // in each run.
    w.Screens().HideTop();
    w.Screens().Open("SlotMachineAwardUI", SlotMachineAwardArgs(std::string("money"), 12500));
    w.Run(2.2f);
    shot("award-money");
    w.Screens().HideTop();
    w.Screens().Open("SlotMachineAwardUI", SlotMachineAwardArgs(std::string("dollar"), 0.5));
    w.Run(0.5f);
    shot("award-dollar");
    w.Screens().HideAll();
    w.Screens().Open("MainUI");
    w.Screens().Open("ExchangeCardUI");
    w.Run(0.3f);
    shot("cards");
    w.Screens().Open("CardUI", CardArgs(6));
    w.Run(0.3f);
    shot("card6");
    w.Screens().HideAll();
    w.Screens().Open("MainUI");
    w.Screens().Open("SettingUI");
    w.Run(0.3f);
    shot("settings");
    w.Screens().HideAll();
    w.Screens().Open("MainUI");
    w.Screens().Open("HighPraiseUI");
    w.Run(0.2f);
    w.Screens().Current()->GetGameObject()->GetComponent<HighPraiseUI>()->SelectStar(2);
    w.Run(3.2f);
    shot("rating");
    w.Screens().HideAll();
    w.Screens().Open("MainUI");
    w.Screens().Open("ThankUI");
    w.Run(0.3f);
    shot("thanks");
}

}  // namespace
