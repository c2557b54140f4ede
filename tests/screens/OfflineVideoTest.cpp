// The offline reward's x3 video takes the focus away while it plays: the reward stays open through it, a failed
// video leaves both choices, and the reward is paid once.
#include <gtest/gtest.h>

#include "MainScreenWorld.h"
#include "engine/ui/Widgets.h"
#include "model/UserData.h"
#include "screens/OfflineRewardUI.h"

using screenstest::MainScreenWorld;
using screenstest::RichPlayer;

TEST(OfflineVideo, TheRewardStaysOpenThroughItsVideoAndIsPaidOnce)
{
    using Outcome = engine::DesktopHostSettings::VideoOutcome;
    for (Outcome outcome : {Outcome::Fail, Outcome::Success}) {
        const bool success = outcome == Outcome::Success;
        engine::DesktopHostSettings host;
        host.videoOutcome = outcome;
        MainScreenWorld w(RichPlayer, host);
        ASSERT_NE(w.Main(), nullptr);
        w.Run(2);
        w.Pause(7200);
        auto* offline = dynamic_cast<OfflineRewardUI*>(w.Screens().GetUI("OfflineRewardUI"));
        ASSERT_NE(offline, nullptr);
        ASSERT_TRUE(w.Screens().IsUIActive("OfflineRewardUI"));
        ASSERT_TRUE(offline->Award().has_value());
        const double award = offline->Award()->money;
        UserData& user = *w.Runner().userData;
        const double before = user.money();

        offline->videoButton->Press();
        w.Run(3);  // asked after 1 s, the loading window, then the advert's own window takes the focus
        EXPECT_TRUE(w.Screens().IsUIActive("OfflineRewardUI")) << success << ": open while its video plays";
        w.Run(4.5);  // the advert ends, the focus comes back, the result and the failed mask's second
        if (success) {
            EXPECT_FALSE(w.Screens().IsUIActive("OfflineRewardUI"));
            EXPECT_GE(user.money(), before + 3 * award);
            EXPECT_LT(user.money(), before + 3.5 * award);
        } else {
            ASSERT_TRUE(w.Screens().IsUIActive("OfflineRewardUI")) << "a failed video leaves the reward open";
            EXPECT_TRUE(offline->closeBtn->IsInteractable());
            EXPECT_TRUE(offline->videoButton->IsInteractable());
            EXPECT_LT(user.money(), before + award) << "nothing paid yet";
            offline->closeBtn->Press();
            EXPECT_GE(user.money(), before + award);
            EXPECT_LT(user.money(), before + 1.5 * award);
        }
        const double paid = user.money();
        offline->closeBtn->Press();
        offline->OnVideoSuccess();
        EXPECT_DOUBLE_EQ(user.money(), paid) << success << ": paid once";
        w.Frame();
        EXPECT_FALSE(w.Screens().IsUIActive("OfflineRewardUI"));
    }
}

TEST(OfflineVideo, LeavingTheGameWithoutAVideoStillPutsTheRewardAway)
{
    MainScreenWorld w(RichPlayer);
    ASSERT_NE(w.Main(), nullptr);
    w.Run(2);
    w.Pause(7200);
    ASSERT_TRUE(w.Screens().IsUIActive("OfflineRewardUI"));
    w.Pause(30);
    EXPECT_FALSE(w.Screens().IsUIActive("OfflineRewardUI"));
}
