/*
 * Drives the headless game through its main screen and checks the player's money, upgrade levels,
 * labels, positions and open screens after each action. Every test builds its own MainScreenWorld,
 * whose constructor runs the given callback on the stored preferences and then steps frames until
 * the main screen exists or 30 seconds of game time have passed, which is why the tests first
 * assert that Main() is not null. From there a test presses buttons or calls screen methods, and
 * moves time on with Frame, Run or Pause. The game's singletons and clock are shared by the whole
 * process and reset in the world's destructor, so two worlds must not live at once; loops build
 * one per pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "MainScreenWorld.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/LocalStorageMgr.h"
#include "game/ObjectPool.h"
#include "model/Buff.h"
#include "model/FishField.h"
#include "model/LocalData.h"
#include "model/NumberFormatter.h"
#include "model/Timers.h"
#include "model/UserData.h"
#include "screens/MainUIRules.h"
#include "screens/OfflineRewardUI.h"
#include "screens/OnlineRewardUI.h"

using screenstest::MainScreenWorld;
using screenstest::VideoRequests;

namespace {

// Passed as the constructor's callback, so it writes its values before the game loads them.
// Unqualified calls in this file reach this function and not screenstest::RichPlayer, because only
// MainScreenWorld and VideoRequests are brought in from that namespace.
void RichPlayer()
{
    PlayerPrefs::SetString("money", "1000000000");
    PlayerPrefs::SetString("l2", "money");
    PlayerPrefs::SetString("l3", "money");
    // Past the tutorial: no welcome or guide screen over the main screen.
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    // Writes the keys has_show_guide_1 to has_show_guide_4. A guide left unmarked could cover the
    // main screen and disturb the screen counts the tests compare.
    for (int step = 1; step <= 4; ++step) PlayerPrefs::SetInt("has_show_guide_" + std::to_string(step), 1);
}

// Changes how the host answers a video request and leaves the other settings at their defaults.
engine::DesktopHostSettings Host(engine::DesktopHostSettings::VideoOutcome outcome)
{
    engine::DesktopHostSettings s;
    s.videoOutcome = outcome;
    return s;
}

}  // namespace

// Runs the same purchase check on the three upgrade families, one after another in one world, so
// the money and levels left by one family are the starting point of the next.
TEST(MainScreenWorld, EachUpgradeButtonBuysExactlyOneLevelAndShowsTheNextCost)
{
    MainScreenWorld w(RichPlayer);
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    w.Run(1);
    FishField& field = w.Runner().CurrentField();
    // The item and index are held as lambdas because both change with a purchase: every call asks
    // the field again, so f.next() means the following level once the button has been pressed.
    struct Family {
        const char* name;
        engine::Button* button;
        engine::Text* count;
        std::function<LevelItem*()> next;
        std::function<int()> index;
    } families[] = {
        {"seats", main->SeatBtn, main->SeatCount, [&] { return static_cast<LevelItem*>(field.seats.Next()); },
         [&] { return field.seats.CurrentIndex(); }},
        {"price", main->PriceBtn, main->PriceCount, [&] { return static_cast<LevelItem*>(field.additions.Next()); },
         [&] { return field.additions.CurrentIndex(); }},
        {"speed", main->SpeedBtn, main->SpeedCount, [&] { return static_cast<LevelItem*>(field.catchSpeeds.Next()); },
         [&] { return field.catchSpeeds.CurrentIndex(); }},
    };
    UserData& user = *w.Runner().userData;
    for (auto& f : families) {
        ASSERT_NE(f.button, nullptr) << f.name;
        ASSERT_TRUE(f.button->IsInteractable()) << f.name;
        EXPECT_EQ(f.count->text(), NumberFormatter::Format(f.next()->cost, 2)) << f.name;
        // The cost has to be copied before the press. Afterwards f.next() is already the level
        // after the bought one, and its cost would be compared with the wrong deduction.
        const double cost = f.next()->cost;
        const int before = f.index();
        const double money = user.money();
        f.button->Press();
        EXPECT_EQ(f.index(), before + 1) << f.name;
        // No frame runs between reading the money and this check, so income from the running farm
        // cannot disturb the exact comparison.
        EXPECT_DOUBLE_EQ(user.money(), money - cost) << f.name;
        w.Frame();
        EXPECT_EQ(f.count->text(), NumberFormatter::Format(f.next()->cost, 2)) << f.name;
    }
}

// Starts with a balance of 1 and no guide flags; the world itself sets WelcomeGuide before the
// callback runs. Both the button's state and the click handler have to refuse the purchase.
TEST(MainScreenWorld, APurchaseWithoutTheMoneyChangesNothing)
{
    MainScreenWorld w([] { PlayerPrefs::SetString("money", "1"); });
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    w.Run(0.5);
    FishField& field = w.Runner().CurrentField();
    const int before = field.seats.CurrentIndex();
    EXPECT_FALSE(main->SeatBtn->IsInteractable());
    main->OnSeatBtnClick();  // even past the button's state
    EXPECT_EQ(field.seats.CurrentIndex(), before);
    // The exact 1 also relies on nothing having been earned in the half second before.
    EXPECT_DOUBLE_EQ(w.Runner().userData->money(), 1);
}

// Plays the offer through with a video that succeeds, one that fails and one that does not answer.
// Each outcome gets a new world, and with it an empty data folder, so the request count starts
// from zero.
TEST(MainScreenWorld, TheEarningBoostOfferIsTakenThroughAVideoAndItsCountdownRuns)
{
    using Outcome = engine::DesktopHostSettings::VideoOutcome;
    for (Outcome outcome : {Outcome::Success, Outcome::Fail, Outcome::Never}) {
        MainScreenWorld w(RichPlayer, Host(outcome));
        MainUI* main = w.Main();
        ASSERT_NE(main, nullptr);
        w.Run(2);
        // The offer has to be on screen after the two seconds above; without it the presses below
        // would test nothing.
        ASSERT_TRUE(main->EarnIsShow);
        EXPECT_TRUE(main->EarningUpBig->ActiveInHierarchy());
        EXPECT_FLOAT_EQ(main->EarningUpBigRTF->AnchoredPosition().x, 0);
        ASSERT_TRUE(main->EarningUpBigBtn->IsInteractable());
        main->EarningUpBigBtn->Press();
        main->EarningUpBigBtn->Press();  // a second tap while the video loads asks for nothing
        w.Run(8);
        // Counts the request in the host's event file, so it shows what reached the host and not
        // just what the screen believes. Two presses must leave one entry, whatever the outcome.
        EXPECT_EQ(VideoRequests(w), 1) << static_cast<int>(outcome);
        PriceAdditionBuff& boost = *w.Runner().buffs->priceAddition;
        if (outcome == Outcome::Success) {
            ASSERT_TRUE(boost.IsActive());
            EXPECT_FLOAT_EQ(main->EarningUpLittleRTF->AnchoredPosition().x, 0);
            const std::string first = main->countdownText->text();
            w.Run(2);
            EXPECT_NE(main->countdownText->text(), first);
            // The label and the timer are read with no frame in between, so both describe the same
            // moment of the countdown.
            EXPECT_EQ(main->countdownText->text(), MainUIRules::MinutesSeconds(boost.timer.countDown));
            EXPECT_EQ(main->addTimeText->text(), MainUIRules::BoostLengthText(boost.coverTime));
        } else {
            EXPECT_FALSE(boost.IsActive()) << static_cast<int>(outcome);
            // The game stays usable: no mask left, the upgrades still buy.
            w.Run(10);
            // A count of 1 means the main screen alone is open. By now 18 seconds have passed
            // since the presses, so a loading mask that outlives a failed or unanswered video
            // would show up here.
            EXPECT_EQ(w.Screens().Count(), 1);
            const int before = w.Runner().CurrentField().seats.CurrentIndex();
            main->SeatBtn->Press();
            EXPECT_EQ(w.Runner().CurrentField().seats.CurrentIndex(), before + 1);
        }
    }
}

// With k = 1 the reward is closed and paid once; with k = 3 it is claimed through a video and paid
// threefold. Both paths then share the checks that a collected reward cannot be paid again.
TEST(MainScreenWorld, TheOfflineRewardOpensAfterAPauseAndPaysOnceOrThreeTimes)
{
    for (int k : {1, 3}) {
        MainScreenWorld w(RichPlayer);
        ASSERT_NE(w.Main(), nullptr);
        w.Run(2);
        UserData& user = *w.Runner().userData;
        // Pause moves the clock by two hours between two frames without stepping the game through
        // them, so the farm earns nothing in the ordinary way meanwhile.
        w.Pause(7200);
        auto* offline = dynamic_cast<OfflineRewardUI*>(w.Screens().GetUI("OfflineRewardUI"));
        ASSERT_NE(offline, nullptr) << k;
        ASSERT_TRUE(w.Screens().IsUIActive("OfflineRewardUI"));
        ASSERT_TRUE(offline->Award().has_value());
        // Computed from the user's own rate for 7200 seconds, before any collecting, and used as
        // the reference for the screen's amount, its label and the payment.
        const double award = user.OfflineMoney(7200);
        EXPECT_GT(award, 0);
        EXPECT_DOUBLE_EQ(offline->Award()->money, award);
        EXPECT_EQ(offline->moneyText->text(), NumberFormatter::Format(award, 2));
        const double before = user.money();
        if (k == 1) {
            offline->closeBtn->Press();
            EXPECT_DOUBLE_EQ(user.money(), before + award);
        } else {
            offline->videoButton->Press();
            offline->closeBtn->Press();  // waits for the video: pays nothing now
            EXPECT_DOUBLE_EQ(user.money(), before);
            w.Run(7);
            // The farm keeps earning during the 7 seconds of the video, so the total is checked as
            // a range. With an award of 100, the balance must rise by at least 300 and by less
            // than 350: a single or a fourfold payment falls outside.
            EXPECT_GE(user.money(), before + 3 * award);
            EXPECT_LT(user.money(), before + 3.5 * award);
        }
        const double paid = user.money();
        // The screen may still exist until the next frame, so a second press and a late video
        // answer can both reach it. Neither may change the balance.
        offline->closeBtn->Press();
        offline->CollectReward(3);  // a late answer after the collect
        EXPECT_DOUBLE_EQ(user.money(), paid);
        w.Frame();
        EXPECT_FALSE(w.Screens().IsUIActive("OfflineRewardUI"));
        // The return from the advert opened nothing more.
        w.Run(2);
        EXPECT_EQ(w.Screens().Count(), 1);
    }
}

// The cases at 58 and 62 seconds enclose the shortest absence that opens the reward. The negative
// ones set the clock back by a day and by a year, which must not count as an absence.
TEST(MainScreenWorld, OfflineRewardEdgesOfTheClock)
{
    struct Case {
        double away;
        bool opens;
    } cases[] = {{58, false}, {62, true}, {-86400, false}, {-365.0 * 86400, false}, {365.0 * 86400, true}};
    for (const auto& c : cases) {
        MainScreenWorld w(RichPlayer);
        ASSERT_NE(w.Main(), nullptr);
        w.Run(2);
        w.Pause(c.away);
        EXPECT_EQ(w.Screens().IsUIActive("OfflineRewardUI"), c.opens) << c.away;
        if (!c.opens) continue;
        auto* offline = dynamic_cast<OfflineRewardUI*>(w.Screens().GetUI("OfflineRewardUI"));
        ASSERT_NE(offline, nullptr);
        // Lower bound of the payment, capped at 7200 seconds. For 62 seconds the award may lie
        // between the rates for 62 and 7200; for a year, 31536000 is capped to 7200, both bounds
        // meet and the award must equal that rate.
        const auto seconds = static_cast<std::int32_t>(c.away > 7200 ? 7200 : c.away);
        // A year away pays no more than the longest absence the rates know.
        EXPECT_LE(offline->Award()->money, w.Runner().userData->OfflineMoney(7200)) << c.away;
        EXPECT_GE(offline->Award()->money, w.Runner().userData->OfflineMoney(seconds)) << c.away;
    }
}

TEST(MainScreenWorld, FocusLostInTheFirstMomentStoresNoLeaveTime)
{
    // The short step keeps the start inside the first 0.8 seconds. If starting took 100 frames,
    // they would use about 0.17 seconds of game time at 1/600 but 1.67 at 1/60. A null callback is
    // skipped by the constructor.
    MainScreenWorld w(nullptr, {}, 1.0 / 600);
    ASSERT_NE(w.Main(), nullptr);
    ASSERT_LE(engine::Time::CurrentTimeAsDouble(), 0.8) << "the game took too long to start for this check";
    // Zero serves as the marker for "nothing stored", so it has to be written before exitGame is
    // called; a time stored earlier would hide the result.
    LocalStorageMgr::Instance()->SetTime(0);
    w.Main()->exitGame();
    EXPECT_EQ(LocalStorageMgr::Instance()->GetTime(), 0) << "a focus loss in the first 0.8 s stores nothing";
    w.Run(1);
    w.Main()->exitGame();
    EXPECT_NE(LocalStorageMgr::Instance()->GetTime(), 0) << "later it stores the leave time";
}

TEST(MainScreenWorld, OnlineEntryOpensTheCountdownWhileTheAwardIsNotReady)
{
    MainScreenWorld w(RichPlayer);
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    w.Run(1);
    // A precondition: the same button is being tested for the waiting state, so an award that is
    // already available would make the rest meaningless.
    ASSERT_FALSE(w.Runner().onlineAwards->CanGetAward());
    EXPECT_TRUE(main->CutTimeCoinTxt->GetGameObject()->ActiveSelf());
    main->OnlineBtn->Press();
    w.Run(0.5);
    auto* online = dynamic_cast<OnlineRewardUI*>(w.Screens().GetUI("OnlineRewardUI"));
    ASSERT_NE(online, nullptr);
    EXPECT_TRUE(w.Screens().IsUIActive("OnlineRewardUI"));
    EXPECT_EQ(online->TitleTxt->text(), "Lots of coins");
    // The expected text is built from the remaining time at this moment, not from a fixed number,
    // so the check does not depend on how long the start took.
    EXPECT_EQ(online->CutTimeTxt->text(), MainUIRules::MinutesSeconds(w.Runner().onlineAwards->RestTime()));
    EXPECT_TRUE(online->OKBtn->IsInteractable());
    online->OKBtn->Press();
    w.Run(0.5);
    EXPECT_FALSE(w.Screens().IsUIActive("OnlineRewardUI"));
}

// Checks the list behind the two edge arrows: removing an absent entry does nothing, duplicates
// are kept, and the arrows follow the list at the next frame.
TEST(MainScreenWorld, NoticePositionsAndArrows)
{
    MainScreenWorld w(RichPlayer);
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    main->RemoveNoticePos(1, 1);  // never added
    EXPECT_TRUE(main->NoticePos.empty());
    main->AddNoticePos(-30, 2);
    main->AddNoticePos(-30, 5);
    main->AddNoticePos(30, 1);
    main->AddNoticePos(-30, 2);
    w.Frame();
    // Three entries share the smallest x of -30, with y values 2, 5 and 2 in order of adding.
    EXPECT_EQ(main->MinNotPos.y, 2);  // on equal x the first added decides
    EXPECT_TRUE(main->NoticeLeft->ActiveSelf());
    EXPECT_TRUE(main->NoticeRight->ActiveSelf());
    EXPECT_FLOAT_EQ(main->NoticeLeft->GetTransform()->LocalPosition().y, 300);
    // The list was (-30,2), (-30,5), (30,1), (-30,2). Removing one match leaves (-30,5), (30,1),
    // (-30,2): three entries, with the later duplicate still at the back.
    main->RemoveNoticePos(-30, 2);
    ASSERT_EQ(main->NoticePos.size(), 3u);
    EXPECT_EQ(main->NoticePos.back().y, 2);  // only the first equal one went
    // Emptying the list directly is enough, since the frame that follows hides both arrows from
    // its contents.
    main->NoticePos.clear();
    w.Frame();
    EXPECT_FALSE(main->NoticeLeft->ActiveSelf());
    EXPECT_FALSE(main->NoticeRight->ActiveSelf());
}

// Calls AdaptScreen with two sizes on either side of the tall-screen limit. At 1080 x 2150 the
// layout stays; at 1080 x 2160 the seat button moves up by 120 and the coin image down by 120.
TEST(MainScreenWorld, TallScreenLayout)
{
    MainScreenWorld w(RichPlayer);
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    auto* seat = dynamic_cast<engine::RectTransform*>(main->SeatBtn->GetTransform());
    ASSERT_NE(seat, nullptr);
    // Both positions are taken before the first call, because AdaptScreen moves the same objects
    // and the expected values are offsets from the start.
    const float seatY = seat->AnchoredPosition().y;
    const float coinY = main->coinImgRtf->AnchoredPosition().y;
    main->AdaptScreen(1080, 2150);
    EXPECT_FLOAT_EQ(seat->AnchoredPosition().y, seatY);
    main->AdaptScreen(1080, 2160);
    EXPECT_FLOAT_EQ(seat->AnchoredPosition().y, seatY + 120);
    EXPECT_FLOAT_EQ(main->coinImgRtf->AnchoredPosition().y, coinY - 120);
    EXPECT_FLOAT_EQ(main->MaxDistance, 5.4f);
}

TEST(MainScreenWorld, SpecialUserLayoutAndMissedDollarNotice)
{
    engine::DesktopHostSettings host;
    host.testFlags = {"dollar"};
    MainScreenWorld w(RichPlayer, host);
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    w.Run(1);
    // The layout checks below hold for a special user, so the effect of the test flag is confirmed
    // first.
    ASSERT_TRUE(w.Runner().IsSpecialUser());
    EXPECT_TRUE(main->DollerImgRtf->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(main->LuckDrawBtn->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(main->SlotMachineBtn->GetGameObject()->ActiveSelf());  // waits for its first slide-in
    EXPECT_FLOAT_EQ(main->coinImgRtf->AnchoredPosition().x, 185);
    main->ShowNotCollectDollarNotice(0.07);
    EXPECT_TRUE(main->NoCollectDollorNotice->ActiveSelf());
    EXPECT_EQ(main->NoCollectDollorText->text(), "You missed $0.07 this time. Try CLAIM ALL next time.");
    w.Run(2.6);
    EXPECT_FALSE(main->NoCollectDollorNotice->ActiveSelf());

    // The slot-machine button's first appearance, once.
    LocalData::Set("CanGetTicket", std::int32_t{0});
    // With CanGetTicket at 0 the button slides in and the flag becomes 1 by the end of the slide.
    // The second call further down finds the flag set and must leave the button where it is.
    main->ShowSlotMachineBtn();
    EXPECT_TRUE(main->SlotMachineBtn->GetGameObject()->ActiveSelf());
    w.Run(1.1);
    EXPECT_EQ(LocalData::Get("CanGetTicket", std::int32_t{0}), 1);
    auto* slot = dynamic_cast<engine::RectTransform*>(main->SlotMachineBtn->GetTransform());
    ASSERT_NE(slot, nullptr);
    const engine::Vector2 at = slot->AnchoredPosition();
    main->ShowSlotMachineBtn();
    w.Frame();
    EXPECT_FLOAT_EQ(slot->AnchoredPosition().x, at.x);

    // Flying dollars of a ticket burst end in the pool.
    auto* pool = ObjectPool::Instance();
    ASSERT_NE(pool, nullptr);
    // The pool may already hold some of these objects, so the check is relative: with 5 before, 7
    // are expected once both flights, one for each value of the flag, have returned theirs.
    const std::size_t pooled = pool->Count("Fish-Doller");
    main->ShowFishDoller({0, 0, 0}, false);
    main->ShowFishDoller({0, 0, 0}, true);
    w.Run(1.4);
    EXPECT_EQ(pool->Count("Fish-Doller"), pooled + 2);

    // The third upgrade asks for the rating screen; the settings button opens the settings.
    for (int i = 0; i < 3; ++i) main->SpeedBtn->Press();
    main->OnSettingBtnClick();
    w.Run(0.5);
    EXPECT_TRUE(w.Screens().IsUIActive("HighPraiseUI"));
    EXPECT_TRUE(w.Screens().IsUIActive("SettingUI"));
    // The three are the main screen, the rating screen and the settings, so neither request
    // replaced another screen.
    EXPECT_EQ(w.Screens().Count(), 3);
    EXPECT_NE(w.Main(), nullptr);
}

// Sets the states on the buffs directly and checks where the matching item on the main screen
// comes to rest.
TEST(MainScreenWorld, BuffItemsSlideByTheBuffsStates)
{
    MainScreenWorld w([] {
        RichPlayer();
        PlayerPrefs::SetInt("FishKingFirstShow", 1);  // the guide is over
    });
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    w.Run(1);
    BuffSystem& buffs = *w.Runner().buffs;
    // The wanted position is where the item rests after its slide. It is left empty for the money
    // case's show state, which is checked by its movement instead.
    struct Case {
        Buff* buff;
        engine::RectTransform* rect;
        std::string state;
        engine::Vector2 want;
    } cases[] = {
        {buffs.superMan.get(), main->FishKingTransform, Buff::BuffShow, {0, -450}},
        {buffs.superMan.get(), main->FishKingTransform, Buff::BuffHide, {400, -450}},
        {buffs.rainbow.get(), main->GoldFishBoomTransform, Buff::BuffShow, {0, -630}},
        {buffs.rainbow.get(), main->GoldFishBoomTransform, Buff::BuffHide, {400, -630}},
        {buffs.moneyCase.get(), main->GoldPackTransform, Buff::BuffShow, {}},  // flies: below
        {buffs.moneyCase.get(), main->GoldPackTransform, Buff::BuffHide, {804, 70}},  // at once, and stays
        {buffs.priceAddition.get(), main->EarningUpLittleRTF, Buff::BuffHide, {-300, -460}},
    };
    // The order of the table matters: all cases share one world, and each hide that follows a show
    // of the same buff starts from the position that show left behind.
    for (const auto& c : cases) {
        c.buff->ChangeState(c.state);
        if (c.buff->type == Buff::MoneyCase && c.state == Buff::BuffShow) {
            // The money case enters from beyond a side and crosses the screen.
            const engine::Vector2 from = c.rect->AnchoredPosition();
            // Half of the 1080 wide screen is 540, so an x beyond that on either side starts
            // outside the visible width. The 960 below is half of the 1920 height.
            EXPECT_GT(std::abs(from.x), 540.0f);
            w.Run(1.1);
            const engine::Vector2 now = c.rect->AnchoredPosition();
            EXPECT_LT(std::abs(now.x), std::abs(from.x));
            EXPECT_LE(std::abs(now.y), 960.0f);
            continue;
        }
        // Checked here before any frame runs, so a slide to the hidden place would fail. The
        // common checks after 1.1 seconds then confirm that the item has not moved again.
        if (c.buff->type == Buff::MoneyCase && c.state == Buff::BuffHide) {
            EXPECT_FLOAT_EQ(c.rect->AnchoredPosition().x, c.want.x);
            EXPECT_FLOAT_EQ(c.rect->AnchoredPosition().y, c.want.y);
        }
        w.Run(1.1);
        EXPECT_FLOAT_EQ(c.rect->AnchoredPosition().x, c.want.x) << c.buff->type << " " << c.state;
        EXPECT_FLOAT_EQ(c.rect->AnchoredPosition().y, c.want.y) << c.buff->type << " " << c.state;
    }
}

// Leaves FishKingFirstShow unset, unlike the test above. The same state change must then keep the
// item at x = 400, its hidden position, instead of bringing it to 0.
TEST(MainScreenWorld, AFishKingOfferBeforeItsFirstShowStaysAway)
{
    MainScreenWorld w([] { PlayerPrefs::SetString("money", "1000"); });  // level 1: no guide yet
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    w.Run(1);
    w.Runner().buffs->superMan->ChangeState(Buff::BuffShow);
    w.Run(1.1);
    EXPECT_FLOAT_EQ(main->FishKingTransform->AnchoredPosition().x, 400);
}

// Follows the guide from panel to farm button to final button, checking on both sides of each
// delay that the next step is neither early nor missing.
TEST(MainScreenWorld, TheSecondFarmGuideChain)
{
    MainScreenWorld w(RichPlayer);
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    main->ShowFarmLevel10Guide();
    EXPECT_TRUE(main->Level10Panel->ActiveSelf());
    ASSERT_TRUE(main->LevelJumpButton->IsInteractable());
    main->LevelJumpButton->Press();
    EXPECT_FALSE(main->LevelJumpButton->GetGameObject()->ActiveSelf());
    // The farm button may appear between 0.4 and 0.6 seconds after the jump: still hidden here,
    // shown after the next 0.2.
    w.Run(0.4);
    EXPECT_FALSE(main->Farm2Button->GetGameObject()->ActiveSelf());
    w.Run(0.2);
    ASSERT_TRUE(main->Farm2Button->GetGameObject()->ActiveSelf());
    main->Farm2Button->Press();
    EXPECT_FALSE(main->Level10Panel->ActiveSelf());
    EXPECT_FALSE(main->Farm2Button->GetGameObject()->ActiveSelf());
    // The last guide is visible 1.6 seconds after the farm button's press while its button is
    // still locked; it must be unlocked by 3.1 seconds.
    w.Run(1.6);
    EXPECT_TRUE(main->Level10GuideGo->ActiveSelf());
    EXPECT_FALSE(main->Level10ButtonGo->interactable());
    w.Run(1.5);
    ASSERT_TRUE(main->Level10ButtonGo->interactable());
    main->Level10ButtonGo->Press();
    EXPECT_FALSE(main->Level10GuideGo->ActiveSelf());
    // The press must also remove its own listener, so that pressing the button again cannot run
    // the guide's last step twice.
    EXPECT_EQ(main->Level10ButtonGo->onClick.ListenerCount(), 0u);
}
