/*
 * Tests what the level-up screen shows and pays, and that the gold pack credits its money once.
 * Each test opens a screen in a ScreenWorld with a chosen award, presses its buttons or calls
 * their handlers, lets time run, and compares the user's money, dollars and tickets with values
 * read beforehand. One opening can be collected once: the close button pays the plain award, the
 * video three times the money plus the dollars or tickets. The host records the requests for a
 * video, and the test itself decides when that video completes.
 */
#include <gtest/gtest.h>

#include "ScreenTestWorld.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/OpenArgs.h"
#include "model/Buff.h"
#include "model/NumberFormatter.h"
#include "model/UserData.h"
#include "screens/GoldPackUI.h"
#include "screens/UserLevelUpUI.h"

namespace {

// GoogleTest builds a new fixture for each TEST_F, so no money, level or open screen carries over
// from one test to the next.
class LevelUpScreensTest : public ::testing::Test {
protected:
    UserData& User() { return *w.Runner().userData; }
    UserLevelUpUI* OpenLevelUp(double money, double dollars, std::int32_t tickets)
    {
        return w.Open<UserLevelUpUI>("UserLevelUpUI", UserLevelUpArgs(money, dollars, tickets));
    }
    screentest::ScreenWorld w;
};

TEST(UserLevelUpInterstitial, SpecialAlwaysNormalFromLevelFiveOnHalfTheDraws)
{
    // The cases sit on both sides of the limits: at level 5 a draw of 0.49 is wanted and 0.5 is
    // not, and level 4 is refused even at 0. A special user gets it whatever the level and draw.
    struct Case {
        bool special;
        int level;
        float draw;
        bool wanted;
    } cases[] = {
        {true, 1, 1.0f, true},   {true, 7, 0.9f, true},    {false, 4, 0.0f, false}, {false, 5, 0.49f, true},
        {false, 5, 0.5f, false}, {false, 12, 1.0f, false}, {false, 12, 0.0f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserLevelUpUI::WantsInterstitial(c.special, c.level, c.draw), c.wanted)
            << c.special << " " << c.level << " " << c.draw;
}

TEST_F(LevelUpScreensTest, OpenShowsTheAwardTheBonusAndOnlyTheRowsOfTheUserMode)
{
    auto* screen = OpenLevelUp(1234.5, 0.25, 0);
    EXPECT_EQ(screen->moneyText->text(), NumberFormatter::Format(1234.5, 2));
    // The bonus is twice the award, 2 x 1234.5 = 2469, which together with the award makes the
    // threefold sum a video pays.
    EXPECT_EQ(screen->BonusCoinText->text(), NumberFormatter::Format(2469.0, 2));
    EXPECT_EQ(screen->dollorTextText->text(), "$ 0.25");
    // Dollars of 0.25 were passed and their text is filled in, yet the row stays hidden: the
    // user's mode decides, not the amount alone.
    for (auto* row : {screen->DollorTxtObj, screen->DollorImageObj, screen->TicketTxtObj, screen->TicketImageObj})
        EXPECT_FALSE(row->ActiveSelf()) << "a normal user sees neither row";
    EXPECT_EQ(w.Tracked("dial-level-up,1234.50;"), 1u);
    screen->OnCloseBtn();
    w.Run(0.5f);

    w.Runner().IsSpecialUser(true);
    // In doubles 0.07 * 100 comes out slightly above 7, and the text must still read "$ 7" without
    // a tail of decimals.
    screen = OpenLevelUp(10, 0.07 * 100, 0);
    EXPECT_EQ(screen->dollorTextText->text(), "$ 7");
    EXPECT_TRUE(screen->DollorTxtObj->ActiveSelf());
    EXPECT_TRUE(screen->DollorImageObj->ActiveSelf());
    EXPECT_FALSE(screen->TicketTxtObj->ActiveSelf());
    screen->OnCloseBtn();
    w.Run(0.5f);

    screen = OpenLevelUp(10, 0, 3);
    EXPECT_FALSE(screen->DollorTxtObj->ActiveSelf());
    EXPECT_TRUE(screen->TicketTxtObj->ActiveSelf());
    EXPECT_TRUE(screen->TicketImageObj->ActiveSelf());
    EXPECT_EQ(screen->TicketTxtObj->GetComponentInChildren<engine::Text>(true)->text(), "3");
}

TEST_F(LevelUpScreensTest, CloseButtonPaysOnceAndALateVideoPaysNothingMore)
{
    w.Runner().IsSpecialUser(true);
    const double award = User().LevelAward();
    const double before = User().money();
    const double dollarsBefore = User().Dollar();
    auto* screen = OpenLevelUp(award, 0.5, 0);
    screen->videoButton->onClick.Invoke();  // the video is asked for...
    w.Run(1.1f);
    ASSERT_EQ(w.host.CountOf("showRewardBasedVideo"), 1u);
    // The first argument depends on the user: 12 here for a special user, 13 for a normal one in
    // the next test.
    EXPECT_EQ(std::get<std::int32_t>(w.host.CallsTo("showRewardBasedVideo")[0].args[0]), 12);
    screen->closeBtn->onClick.Invoke();  // ...but the player collects once meanwhile
    w.Run(0.3f);
    EXPECT_FALSE(w.Screens().IsUIActive("UserLevelUpUI"));
    EXPECT_DOUBLE_EQ(User().money(), before + award);
    // The completion arrives after the award was collected, so it must add neither money nor
    // dollars.
    w.host.Push("WatchRewardVideoComplete");
    w.Run(0.3f);
    EXPECT_DOUBLE_EQ(User().money(), before + award) << "paid once";
    EXPECT_DOUBLE_EQ(User().Dollar(), dollarsBefore) << "the dollars were given up";
    EXPECT_EQ(w.Tracked("level-up-dollar"), 0u);
}

TEST_F(LevelUpScreensTest, VideoPaysThreeTimesWithTheTicketsAndTheCloseButtonThenPaysNothing)
{
    w.Runner().IsSpecialUser(true);
    const double award = User().LevelAward();
    const double before = User().money();
    const std::int32_t tickets = User().Ticket();
    auto* screen = OpenLevelUp(award, 0, 4);
    screen->videoButton->onClick.Invoke();
    w.CompleteVideo();
    EXPECT_FALSE(w.Screens().IsUIActive("UserLevelUpUI"));
    EXPECT_DOUBLE_EQ(User().money(), before + 3 * award);
    // Only the money is multiplied; the 4 tickets are added as they are.
    EXPECT_EQ(User().Ticket(), tickets + 4);
    EXPECT_TRUE(screen->Claimed());
    // Hiding the screen keeps the object alive, which is why the pointer can still be used here.
    screen->OnCloseBtn();  // a stale tap on the hidden screen
    EXPECT_DOUBLE_EQ(User().money(), before + 3 * award);

    // A normal user's video point.
    w.Runner().IsSpecialUser(false);
    screen = OpenLevelUp(award, 0, 0);
    EXPECT_FALSE(screen->Claimed()) << "every open may be collected once";
    screen->videoButton->onClick.Invoke();
    w.Run(1.1f);
    // The count includes the special user's video above, so this request is the second and sits at
    // index 1.
    ASSERT_EQ(w.host.CountOf("showRewardBasedVideo"), 2u);
    EXPECT_EQ(std::get<std::int32_t>(w.host.CallsTo("showRewardBasedVideo")[1].args[0]), 13);
}

TEST_F(LevelUpScreensTest, VideoWithDollarsTracksThemAndCreditsThemToASpecialUser)
{
    w.Runner().IsSpecialUser(true);
    const double dollars = User().Dollar();
    auto* screen = OpenLevelUp(User().LevelAward(), 1.5, 0);
    screen->videoButton->onClick.Invoke();
    w.CompleteVideo();
    // Dollars are credited once, not three times: an offer of 1.5 adds 1.5.
    EXPECT_DOUBLE_EQ(User().Dollar(), dollars + 1.5);
    EXPECT_EQ(w.Tracked("level-up-dollar,1.50;"), 1u);
}

TEST_F(LevelUpScreensTest, OpenedWithoutItsAwardItPaysNothing)
{
    const double before = User().money();
    auto* screen = w.Open<UserLevelUpUI>("UserLevelUpUI");
    EXPECT_TRUE(w.log.Contains("UserLevelUpUI opened without its award"));
    // Both ways of collecting are called directly, so neither can pay an award that was never
    // given.
    screen->OnVideoSuccess();
    screen->OnCloseBtn();
    w.Run(0.3f);
    EXPECT_FALSE(w.Screens().IsUIActive("UserLevelUpUI")) << "the close button still closes";
    EXPECT_DOUBLE_EQ(User().money(), before);
}

TEST_F(LevelUpScreensTest, MilestoneIntrosFollowTheCollectAtLevelsThreeAndFour)
{
    auto raiseTo = [this](int level) {
        while (User().UserLevel() < level) {
            User().AddExp(1e15);
            // ASSERT needs a function returning void and leaves only this lambda, so a refused
            // upgrade ends the loop but not the test.
            ASSERT_TRUE(User().UpgradeLevel());
        }
    };
    auto& events = framework::EventCenter::Instance();
    raiseTo(3);
    auto* screen = OpenLevelUp(User().LevelAward(), 0, 0);
    // Counted before collecting, so events already in the queue do not matter; only the one added
    // later does.
    const std::size_t queued = events.QueuedCount();
    screen->OnCloseBtn();
    w.Run(1.4f);
    EXPECT_EQ(events.QueuedCount(), queued) << "the guide waits 1.5 s";
    w.Run(0.2f);
    EXPECT_EQ(events.QueuedCount(), queued + 1);

    // Level 4 of a special user: a first free spin when the guide has not ended and no ticket is held.
    w.Runner().IsSpecialUser(true);
    raiseTo(4);
    User().Ticket(0);
    screen = OpenLevelUp(User().LevelAward(), 0, 0);
    screen->OnCloseBtn();
    // 1.9 s and then 0.2 s more put the two checks on either side of a 2 s wait.
    w.Run(1.9f);
    EXPECT_EQ(User().Ticket(), 0);
    w.Run(0.2f);
    EXPECT_EQ(User().Ticket(), 1);
    screen = OpenLevelUp(User().LevelAward(), 0, 0);
    // Set after the screen opened but before collecting, so the tickets held at opening cannot be
    // what decides.
    User().Ticket(2);
    screen->OnCloseBtn();
    w.Run(2.2f);
    EXPECT_EQ(User().Ticket(), 2) << "a held ticket gets no free one";
}

TEST_F(LevelUpScreensTest, GoldPackShowsTheBuffMoneyAndCreditsItOnClaim)
{
    auto* buff = w.Runner().buffs->moneyCase.get();
    const double before = User().money();
    auto* screen = w.Open<GoldPackUI>("GoldPackUI");
    EXPECT_EQ(screen->goldText->text(), NumberFormatter::Format(buff->Money(), 3));
    const double money = buff->Money();
    // With a sum of 0 the credit checks below would pass even if nothing were paid.
    ASSERT_GT(money, 0);
    screen->claimBtn->onClick.Invoke();
    w.Run(0.3f);
    EXPECT_FALSE(w.Screens().IsUIActive("GoldPackUI"));
    EXPECT_DOUBLE_EQ(User().money(), before + money);
    screen->OnClaimBtn();  // a second tap on the way out
    EXPECT_DOUBLE_EQ(User().money(), before + money);
}

}  // namespace
