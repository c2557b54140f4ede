// The offline reward's tickets and what the host is told when it is collected, in the running game.
#include <gtest/gtest.h>

#include "MainScreenWorld.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "model/NumberText.h"
#include "model/UserData.h"
#include "screens/OfflineRewardUI.h"

using screenstest::HostEvents;
using screenstest::MainScreenWorld;
using screenstest::Occurrences;
using screenstest::UserHost;

namespace {

void PastTheTutorial()
{
    PlayerPrefs::SetString("money", "1000000000");
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    for (int step = 1; step <= 4; ++step) PlayerPrefs::SetInt("has_show_guide_" + std::to_string(step), 1);
    PlayerPrefs::SetInt("FishKingFirstShow", 1);
}

}  // namespace

// Two hours away earn getTicketMaxInterval-spaced tickets; a special user is paid k times them with the money, a
// normal user none, while the collect event reports k x tickets for both.
TEST(OfflineRewardWorld, TicketsArePaidTimesTheMultiplierToSpecialUsersOnly)
{
    // k also picks the button: 1 collects with the close button, 3 with the video button.
    struct Case {
        bool special;
        int k;
    } cases[] = {{true, 1}, {true, 3}, {false, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "special " << c.special << ", k " << c.k);
        MainScreenWorld w(PastTheTutorial, UserHost(c.special));
        ASSERT_NE(w.Main(), nullptr);
        ASSERT_EQ(w.Runner().IsSpecialUser(), c.special);
        w.Run(2);
        UserData& user = *w.Runner().userData;
        w.Pause(7200);
        auto* offline = dynamic_cast<OfflineRewardUI*>(w.Screens().GetUI("OfflineRewardUI"));
        ASSERT_NE(offline, nullptr);
        ASSERT_TRUE(w.Screens().IsUIActive("OfflineRewardUI"));
        ASSERT_TRUE(offline->Award().has_value());
        const std::int32_t tickets = offline->Award()->ticket;
        // The expected count comes from the same user data, so the test holds no fixed number of
        // tickets.
        ASSERT_EQ(tickets, user.OfflineTickets(7200));
        // With 0 tickets, paid and unpaid would look the same and the checks below would prove
        // nothing.
        ASSERT_GT(tickets, 1);
        EXPECT_EQ(offline->TicketTextObj->ActiveSelf(), c.special);
        // Award and balance are read before the press, because the press leads to the payment.
        const double money = offline->Award()->money;
        const std::int32_t ticketsBefore = user.Ticket();

        if (c.k == 1)
            offline->closeBtn->Press();
        else
            offline->videoButton->Press();
        // The video button pays only after its advert, so the wait allows up to 10 s.
        ASSERT_TRUE(w.RunUntil([&] { return !w.Screens().IsUIActive("OfflineRewardUI"); }, 10));
        w.Run(0.5);

        const std::int32_t paid = c.special ? c.k * tickets : 0;
        EXPECT_EQ(user.Ticket() - ticketsBefore, paid);
        const std::string events = HostEvents(w);
        // The closing semicolon keeps a count of 1 from matching 12. A normal user gets no
        // tickets, so no such event may appear.
        EXPECT_EQ(Occurrences(events, "get-ticket," + std::to_string(c.k * tickets) + ";"), c.special ? 1 : 0);
        // Fields in order: multiplier, special flag, tickets times k, money times k with two
        // decimals. With k 3 and 4 tickets, a normal user's event still says 12 although 0 are
        // paid.
        const std::string collect = "get-offline," + std::to_string(c.k) + "," + (c.special ? "1" : "0") + "," +
                                    std::to_string(c.k * tickets) + "," + NumberText::Fixed(money * c.k, 2) + ";";
        EXPECT_EQ(Occurrences(events, collect), 1) << events;
        // Counting the bare prefix also catches a second collect event that carries other values.
        EXPECT_EQ(Occurrences(events, "get-offline,"), 1);
    }
}
