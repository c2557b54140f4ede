// Amounts from the store, however large, fit their boxes; the seat button counts the seats that are open.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MainScreenWorld.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "screens/MainUIRules.h"
#include "screens/SlotMachineUI.h"

using screenstest::MainScreenWorld;

TEST(ShownAmounts, DollarsAndTicketsTakeTheShortFormFromAThousandOn)
{
    struct Case {
        std::string shown, expected;
    };
    // Digits past the second decimal are cut, not rounded: 2147483647 is about 2.147 billion and
    // shows as 2.14b. The pairs 999.99 and 1000, 999 and 1000 stand on both sides of the change to
    // the short form; 1.7e308 lies near the largest double.
    const Case cases[] = {
        {MainUIRules::DollarText(999.99), "$999.99"},   {MainUIRules::DollarText(1000), "$1.00k"},
        {MainUIRules::DollarText(1e30), "$1.00N"},      {MainUIRules::DollarText(1.7e308), "$169.99!"},
        {MainUIRules::TicketText(999), "999"},          {MainUIRules::TicketText(1000), "1.00k"},
        {MainUIRules::TicketText(2147483647), "2.14b"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shown, c.expected);
}

TEST(ShownAmounts, TheScreensShowStoredExtremesShortAndTheOpenSeatCount)
{
    engine::DesktopHostSettings host;
    host.testFlags = {"dollar"};  // a special user: the dollar counter shows
    MainScreenWorld w(
        [] {
            PlayerPrefs::SetString("money", "1000");
            PlayerPrefs::SetString("Dollar", "1E+30");
            PlayerPrefs::SetString("Ticket", "2147483647");
            // Seats 1 and 16 are stored with a gap between them, so 2/16 proves that open seats
            // are counted, rather than the highest number taken.
            PlayerPrefs::SetString("f1-s1", "money");
            PlayerPrefs::SetString("f1-s16", "award");
            // Marks the four guide steps as shown, so that none opens over the main screen.
            for (int step = 1; step <= 4; ++step) PlayerPrefs::SetInt("has_show_guide_" + std::to_string(step), 1);
        },
        host);
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    w.Run(3);
    EXPECT_EQ(main->SeatLevel->text(), "2/16");
    EXPECT_EQ(main->TicketTxt->text(), "2.14b");
    // The main screen's text is held to a leading dollar sign and at most eight characters; the
    // slot screen below is checked for the exact form.
    EXPECT_EQ(main->DollerTxt->text().rfind("$", 0), 0u);
    EXPECT_LE(main->DollerTxt->text().size(), 8u) << main->DollerTxt->text();

    w.Screens().Open("SlotMachineUI");
    w.Run(1);
    auto* slot = dynamic_cast<SlotMachineUI*>(w.Screens().GetUI("SlotMachineUI"));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->dollarText->text(), "$1.00N");
    EXPECT_EQ(slot->currentCountText->text(), "2.14b");
}
