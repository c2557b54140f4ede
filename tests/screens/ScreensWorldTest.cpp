/*
 * Plays whole screen flows in a started GameWorld: the first-run guide, a slot machine turn and
 * its prize, gift cards, rating and settings. Tests that skip the introduction write its flags
 * before building the world, so that the start-up finds them. They act by taps, button presses or
 * events raised through the shared EventCenter. Run and RunUntil let time pass, after which the
 * test reads the screen stack, PlayerPrefs, UserData and the calls recorded by the host.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/AudioMgr.h"
#include "game/GameEvents.h"
#include "game/LocalStorageMgr.h"
#include "game/OpenArgs.h"
#include "game/PlayerPrefs.h"
#include "model/DollarSystem.h"
#include "model/UserData.h"
#include "scene/Farm.h"
#include "screens/CardUI.h"
#include "screens/ExchangeCardUI.h"
#include "screens/GuideUI.h"
#include "screens/HighPraiseUI.h"
#include "screens/SettingUI.h"
#include "screens/SlotMachine.h"
#include "screens/SlotMachineAwardUI.h"
#include "screens/SlotMachineTable.h"
#include "screens/SlotMachineUI.h"
#include "screens/ThankUI.h"
#include "screens/ToggleCheck.h"
#include "screens/WelcomeUI.h"
#include "tests/screens/GameWorld.h"

namespace {

using screentest::GameWorld;

void Raise(std::shared_ptr<framework::IEvent> evt) { framework::EventCenter::Instance().TriggerEvent(std::move(evt)); }

TEST(ScreensWorld, AFirstStartRunsTheWelcomePagesThenTheFourGuideSteps)
{
    apptest::PrefsFixture prefs;
    GameWorld w(prefs);
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.RunUntil([&] { return w.Top<WelcomeUI>() != nullptr; }, 5));
    WelcomeUI* welcome = w.Top<WelcomeUI>();
    ASSERT_EQ(welcome->Dialogs.size(), 3u);
    for (int page = 0; page < 3; ++page) {
        // Exactly one of the three pages is visible, the one whose index equals page; each tap
        // turns to the next and the third ends the welcome.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(welcome->Dialogs[std::size_t(i)]->ActiveSelf(), i == page) << page;
        w.world.Input().Tap({540, 320});  // "Tap to continue"
        w.Run(0.1f);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("WelcomeGuide"), 1);
    EXPECT_EQ(w.Screens().Count(), 1);

    // Step 1: the ground, tapped through the overlay.
    ASSERT_TRUE(w.RunUntil([&] { return w.Top<GuideUI>() && w.Top<GuideUI>()->CurrentStep() == 1; }, 4));
    GuideUI* guide = w.Top<GuideUI>();
    EXPECT_TRUE(guide->guideUI1->ActiveSelf());
    w.Run(1.6f);
    for (int i = 0; i < 5; ++i) {
        w.world.Input().Tap({300, 700});  // ground left of the pond, clear of the buttons
        w.Run(0.1f);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("has_show_guide_1"), 1);
    EXPECT_EQ(w.Screens().Count(), 1);

    // Step 2: the fish run low on the first farm.
    Farm* farm = GameMgr::Instance()->GetFarm(1);
    ASSERT_NE(farm, nullptr);
    Raise(std::make_shared<FarmFishLowEvent>(farm, farm));
    // The null test has to come first in the condition: Top gives null until a guide is on top,
    // and CurrentStep would then be called on nothing.
    ASSERT_TRUE(w.RunUntil([&] { return w.Top<GuideUI>() && w.Top<GuideUI>()->CurrentStep() == 2; }, 1));
    w.Run(1.6f);
    for (int i = 0; i < 5; ++i) {
        // The water clicks are raised as events, so this step does not depend on where the pond
        // lies on the screen.
        Raise(std::make_shared<ClickFarmWaterEvent>(farm, farm));
        w.Run(0.1f);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("has_show_guide_2"), 1);
    Raise(std::make_shared<FarmFishLowEvent>(farm, farm));  // offered once per run
    // Time passes first so that a wrongly repeated guide could appear; a count of 1 then shows
    // that none did.
    w.Run(0.2f);
    EXPECT_EQ(w.Screens().Count(), 1);

    // Steps 3 and 4: the fish panel opens from the board, then a fish is unlocked.
    Raise(std::make_shared<Reach4UpUICloseEvent>(nullptr));
    ASSERT_TRUE(w.RunUntil([&] { return w.Top<GuideUI>() && w.Top<GuideUI>()->CurrentStep() == 3; }, 1));
    w.Screens().Hide("GuideUI");  // what the board does just before it opens the panel
    // Only the event is raised, no fish panel is opened. It must both store step 3 and bring up
    // step 4 at once, since no frame runs before the checks.
    w.Screens().OnUIOpenEvent.Raise("FishLevelUpUI");
    EXPECT_EQ(PlayerPrefs::GetInt("has_show_guide_3"), 1);
    ASSERT_NE(w.Top<GuideUI>(), nullptr);
    EXPECT_EQ(w.Top<GuideUI>()->CurrentStep(), 4);
    Raise(std::make_shared<ClickUnLockEvent>(nullptr));
    w.Run(0.2f);
    EXPECT_EQ(PlayerPrefs::GetInt("has_show_guide_4"), 1);
    EXPECT_EQ(w.Top<GuideUI>(), nullptr);
}

// The step ends while ThankUI covers the guide, so the guide is not the top screen at that moment.
// Its flag must be stored while it is still covered, and the guide must leave the stack after
// ThankUI is hidden, which leaves one screen.
TEST(ScreensWorld, AFinishedStepUnderAnotherScreenLeavesNoDeadGuideBehind)
{
    apptest::PrefsFixture prefs;
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    GameWorld w(prefs);
    ASSERT_TRUE(w.RunUntil([&] { return w.Top<GuideUI>() != nullptr; }, 4));
    w.Run(1.6f);
    for (int i = 0; i < 2; ++i) {
        w.world.Input().Tap({300, 700});  // ground left of the pond, clear of the buttons
        w.Run(0.1f);
    }
    w.Screens().Open("ThankUI");  // a screen over the guide (a level-up in the game)
    FishRunner::Instance()->userData->AddExp(1e12);
    ASSERT_TRUE(FishRunner::Instance()->userData->UpgradeLevel());
    w.Run(0.2f);
    EXPECT_EQ(PlayerPrefs::GetInt("has_show_guide_1"), 1);
    w.Screens().Hide("ThankUI");
    w.Run(0.2f);
    EXPECT_EQ(w.Screens().Count(), 1) << "the guide left the stack once it was on top again";
}

TEST(ScreensWorld, ASlotTurnSpendsTicketsStopsTheReelsAndOpensThePrize)
{
    apptest::PrefsFixture prefs;
    // Both introductions are marked as done before the world starts, so that no welcome page or
    // first guide step covers the screens under test.
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    PlayerPrefs::SetInt("has_show_guide_1", 1);
    GameWorld w(prefs);
    FishRunner& runner = *FishRunner::Instance();
    ASSERT_TRUE(runner.IsSpecialUser());
    UserData& user = *runner.userData;
    DollarSystem& dollars = *runner.dollarSystem;
    const int price = dollars.TicketPrice();
    ASSERT_GT(price, 0);

    user.Ticket(price - 1);
    w.Screens().Open("SlotMachineUI");
    auto* slot = w.Top<SlotMachineUI>();
    ASSERT_NE(slot, nullptr);
    w.Run(1.0f);
    EXPECT_FALSE(slot->playBtn->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(slot->noTicketButton->ActiveSelf());
    // Eight presses without a frame between them leave five effects, so the list has a limit of
    // five; after 0.6 seconds it must be empty again.
    for (int i = 0; i < 8; ++i) slot->OnNoTicketBtn();
    EXPECT_EQ(slot->noTicketClickEffectList.size(), 5u);
    slot->OnPlayBtn();  // too few tickets: nothing but the effect
    EXPECT_FALSE(slot->onPlay);
    EXPECT_EQ(user.Ticket(), price - 1);
    w.Run(0.6f);
    EXPECT_TRUE(slot->noTicketClickEffectList.empty());

    // One turn costs price, so these tickets leave exactly 3 after the press, whatever the
    // configured price is.
    user.Ticket(price + 3);
    w.Run(0.1f);
    ASSERT_TRUE(slot->playBtn->IsInteractable());
    slot->playBtn->Press();
    EXPECT_TRUE(slot->onPlay);
    EXPECT_EQ(user.Ticket(), 3);
    slot->playBtn->Press();  // a second press during the turn changes nothing
    EXPECT_EQ(user.Ticket(), 3);
    EXPECT_EQ(w.Tracked("use-slot-machine"), 0u) << "the reels start when the tickets land";
    ASSERT_TRUE(w.RunUntil([&] { return w.Top<SlotMachineAwardUI>() != nullptr; }, 12));
    EXPECT_EQ(w.Tracked("use-slot-machine"), 1u);
    for (SlotMachineTable* t : {slot->slotMachine->table0, slot->slotMachine->table1, slot->slotMachine->table2})
        EXPECT_FALSE(t->start);
    EXPECT_EQ(slot->slotMachine->count, 3);
    EXPECT_FALSE(slot->onPlay);
    EXPECT_EQ(PlayerPrefs::GetInt("SlotMachineGuide"), 1);
    EXPECT_TRUE(w.Screens().IsUIActive("SlotMachineUI")) << "the machine waits behind its prize";
}

// One way of leaving the prize screen. money and dollars are the expected gains, not balances. A
// money prize of 1000 pays 1000 on closing and 3000 after a video; a dollar prize of 0.5 pays
// nothing on closing and 0.5, not three times that, after a video.
struct PayCase {
    const char* type;
    double amount;
    bool video;
    double money, dollars;
};

TEST(ScreensWorld, ThePrizePaysOnceOrThreeTimesAfterAVideo)
{
    apptest::PrefsFixture prefs;
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    PlayerPrefs::SetInt("has_show_guide_1", 1);
    GameWorld w(prefs);
    UserData& user = *FishRunner::Instance()->userData;
    const PayCase cases[] = {
        {"money", 1000, false, 1000, 0}, {"money", 1000, true, 3000, 0}, {"dollar", 0.5, false, 0, 0},
        {"dollar", 0.5, true, 0, 0.5},   {"", 0, false, 0, 0},           {"", 0, true, 0, 0},
    };
    for (const PayCase& c : cases) {
        const double money = user.money(), dollars = user.Dollar();
        std::optional<std::string> type;
        // An empty type is handed over as an unset optional, which must pay nothing with or
        // without a video.
        if (*c.type) type = c.type;
        w.Screens().Open("SlotMachineAwardUI", SlotMachineAwardArgs(type, c.amount));
        auto* award = w.Top<SlotMachineAwardUI>();
        ASSERT_NE(award, nullptr) << c.type;
        EXPECT_FALSE(award->closeBtn->IsInteractable()) << "locked for two seconds";
        w.Run(2.2f);
        EXPECT_TRUE(award->closeBtn->IsInteractable());
        // Calls and balances carry over from case to case in this one world, so they are read
        // before the button is pressed and compared as increases.
        const std::size_t videos = w.host.CountOf("showRewardBasedVideo");
        const std::size_t tracked = w.Tracked("get-dollar");
        if (c.video) {
            award->videoButton->Press();
            // The request reaches the host only after a wait, so the answer is pushed after 1.1
            // seconds; the assertion makes sure that it was asked for.
            w.Run(1.1f);
            ASSERT_EQ(w.host.CountOf("showRewardBasedVideo"), videos + 1);
            w.host.Push("WatchRewardVideoComplete");
            w.Run(0.1f);
            w.host.Push("WatchRewardVideoComplete");  // a late second answer pays nothing more
            w.Run(0.1f);
        } else {
            award->closeBtn->Press();
            w.Run(0.1f);
        }
        EXPECT_EQ(w.Top<SlotMachineAwardUI>(), nullptr) << c.type << c.video;
        // The farms keep earning a little meanwhile.
        EXPECT_NEAR(user.money() - money, c.money, 100) << c.type << " video " << c.video;
        // Dollars are compared tightly, while money is allowed 100 of drift, still far less than
        // the gap between 1000 and 3000.
        EXPECT_DOUBLE_EQ(user.Dollar() - dollars, c.dollars) << c.type << " video " << c.video;
        EXPECT_EQ(w.Tracked("get-dollar") - tracked, c.dollars > 0 ? 1u : 0u) << c.type << " video " << c.video;
    }
}

TEST(ScreensWorld, GiftCardsTrackTheListOnceAndShowTheTappedCard)
{
    apptest::PrefsFixture prefs;
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    PlayerPrefs::SetInt("has_show_guide_1", 1);
    GameWorld w(prefs);
    for (int round = 0; round < 2; ++round) {
        w.Screens().Open("ExchangeCardUI");
        w.Run(0.1f);
        auto* list = w.Top<ExchangeCardUI>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->ItemParent->GetGameObject()->ChildCount(), 10u);
        // The first list is hidden so the second round opens it anew; the second stays up for the
        // card press below. Two openings must then give one Open_GiftCard.
        if (round == 0) w.Screens().Hide("ExchangeCardUI");
    }
    EXPECT_EQ(w.Tracked("Open_GiftCard"), 1u);
    engine::GameObject* sixth = w.Top<ExchangeCardUI>()->ItemParent->GetGameObject()->GetChild(6);
    sixth->GetComponent<engine::Button>()->Press();
    auto* card = w.Top<CardUI>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->title->text(), "$50 SEPHORA Gift Card");
    ASSERT_NE(card->showImage->sprite, nullptr);
    EXPECT_EQ(w.Tracked("Click_GiftCard"), 1u);
    const double dollars = FishRunner::Instance()->userData->Dollar();
    card->redeemBtn->Press();
    EXPECT_EQ(w.Top<CardUI>(), card);
    EXPECT_EQ(FishRunner::Instance()->userData->Dollar(), dollars);
    // Open is called on the screen itself, not through the manager, so the card already on top is
    // refilled in place and its old title must go.
    card->Open(CardArgs(10));  // no such card: an empty one, no crash
    EXPECT_EQ(card->title->text(), "");
}

// star is a zero-based index into starBtn and store tells whether the store page is expected.
// Index 3 lights four stars and still leads to ThankUI; index 4 lights all five and opens the
// store page.
struct RateCase {
    int star;
    bool store;
};

TEST(ScreensWorld, MoreThanThreeStarsOpenTheStorePageFewerTheThanks)
{
    apptest::PrefsFixture prefs;
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    PlayerPrefs::SetInt("has_show_guide_1", 1);
    GameWorld w(prefs);
    for (RateCase c : {RateCase{0, false}, RateCase{2, false}, RateCase{3, false}, RateCase{4, true}}) {
        // Every round starts without a stored rating and with an empty call list, so the counts of
        // 1 below belong to this round alone.
        PlayerPrefs::DeleteKey(LocalStorageMgr::USER_PRAISE_KEY);
        w.host.ClearCalls();
        w.Screens().Open("HighPraiseUI");
        auto* praise = w.Top<HighPraiseUI>();
        ASSERT_NE(praise, nullptr);
        EXPECT_FALSE(praise->rateBtn->IsInteractable());
        // Index 2 is pressed before the case's own star to show that a choice can be changed: for
        // star 0, stars 1 and 2 must go out again.
        praise->starBtn[2]->Press();
        for (int i = 0; i < 5; ++i) EXPECT_EQ(praise->stars[std::size_t(i)]->ActiveSelf(), i <= 2);
        praise->starBtn[std::size_t(c.star)]->Press();
        for (int i = 0; i < 5; ++i) EXPECT_EQ(praise->stars[std::size_t(i)]->ActiveSelf(), i <= c.star);
        praise->rateBtn->Press();
        w.Run(0.1f);
        EXPECT_EQ(w.Tracked("scorestar" + std::to_string(c.star)), 1u);
        EXPECT_EQ(PlayerPrefs::GetInt(LocalStorageMgr::USER_PRAISE_KEY), 1);
        EXPECT_EQ(w.host.CountOf("openStorePage"), c.store ? 1u : 0u) << c.star;
        EXPECT_EQ(w.Top<ThankUI>() != nullptr, !c.store) << c.star;
        if (!c.store) w.Top<ThankUI>()->thankBtn->Press();
        EXPECT_EQ(w.Screens().Count(), 1);
    }
    // The address comes from the settings store; a broken one falls back to the shipped page.
    PlayerPrefs::SetString(LocalStorageMgr::STORE_PAGE_SETTING, "https://example.org/pond");
    EXPECT_EQ(LocalStorageMgr::Instance()->StorePage(), "https://example.org/pond");
    PlayerPrefs::SetString(LocalStorageMgr::STORE_PAGE_SETTING, "file:///etc/passwd");
    EXPECT_EQ(LocalStorageMgr::Instance()->StorePage(), LocalStorageMgr::DefaultStorePage);
}

// True as soon as one music source plays; with no sources it is false.
bool MusicPlays()
{
    for (auto* source : framework::AudioMgr::Instance()->MusicSources())
        if (source->isPlaying()) return true;
    return false;
}

TEST(ScreensWorld, SettingsTakeEffectAtOnceAndSurviveARestart)
{
    apptest::PrefsFixture prefs;
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    PlayerPrefs::SetInt("has_show_guide_1", 1);
    {
        // The inner scope destroys this world before Reopen, so the second world has to get the
        // settings from the store.
        GameWorld w(prefs);
        EXPECT_TRUE(MusicPlays());
        w.Screens().Open("SettingUI");
        auto* settings = w.Top<SettingUI>();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->musicTxt->text(), "Music: On");
        EXPECT_FALSE(settings->versionInfo->GetGameObject()->ActiveSelf());
        settings->versionInfoBtn->Press();
        EXPECT_TRUE(settings->versionInfo->GetGameObject()->ActiveSelf());
        EXPECT_NE(settings->versionInfo->text().find("res: 1.0.0, script: "), std::string::npos);
        EXPECT_TRUE(settings->LoveGame->ActiveSelf()) << "a special user may rate";
        // Labels and handle are checked right after the presses, with no frame in between, so the
        // toggles must update them directly; the music is given 0.1 seconds to stop.
        for (ToggleCheck* t : {settings->MusicToggle, settings->SoundsToggle, settings->VibrationToggle})
            t->GetGameObject()->GetComponent<engine::Button>()->Press();
        EXPECT_EQ(settings->musicTxt->text(), "Music: Off");
        EXPECT_EQ(settings->SoundsTxt->text(), "Sounds: Off");
        EXPECT_EQ(settings->VibrationTxt->text(), "Vibration: Off");
        EXPECT_EQ(settings->MusicToggle->Handle->AnchoredPosition().x, -30.0f);
        EXPECT_FALSE(settings->MusicToggle->IsOnImg->ActiveSelf());
        w.Run(0.1f);
        EXPECT_FALSE(MusicPlays());
        w.host.ClearCalls();
        SDKWrapper::Instance()->HapticLight();
        EXPECT_EQ(w.host.CountOf("vibration"), 0u);
        settings->closeBtn->Press();
        w.Run(0.1f);
    }
    prefs.Reopen();
    GameWorld w(prefs);
    w.Run(0.2f);
    EXPECT_FALSE(MusicPlays());
    w.host.ClearCalls();
    SDKWrapper::Instance()->HapticLight();
    EXPECT_EQ(w.host.CountOf("vibration"), 0u) << "vibration stays off after a restart";
    w.Screens().Open("SettingUI");
    auto* settings = w.Top<SettingUI>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->musicTxt->text(), "Music: Off");
    EXPECT_EQ(settings->SoundsTxt->text(), "Sounds: Off");
    EXPECT_FALSE(settings->MusicToggle->isOn());
    // Turning the music on from the restored off state shows that a loaded setting can still be
    // changed and that playing resumes.
    settings->MusicToggle->GetGameObject()->GetComponent<engine::Button>()->Press();
    w.Run(0.1f);
    EXPECT_TRUE(MusicPlays());
}

}  // namespace
