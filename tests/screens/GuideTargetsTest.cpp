/*
 * Starts the whole game and checks that the hand of each guide step points at the right thing, and
 * that a tap at that very point does what the step wants. Preferences are written before the game
 * world is made, so that it starts with the earlier steps done. A test then waits for its step,
 * lets the hand settle, measures the boxes on the screen and taps the fingertip returned by
 * ExpectPointsInto. The taps go through the world's input, so the point has to hit the real
 * ground, water, board or button.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/CameraTarget.h"
#include "game/GameEvents.h"
#include "game/OpenArgs.h"
#include "game/PlayerPrefs.h"
#include "model/UserData.h"
#include "scene/ControllerBoard.h"
#include "scene/Farm.h"
#include "screens/FishLevelUpUI.h"
#include "screens/FishUpdateItem.h"
#include "screens/GuideUI.h"
#include "screens/ScreenBox.h"
#include "tests/screens/GameWorld.h"

namespace {

void Raise(std::shared_ptr<framework::IEvent> evt) { framework::EventCenter::Instance().TriggerEvent(std::move(evt)); }

// A null object, or one without a RectTransform, gives a default rectangle instead of a crash.
engine::Rect BoxOf(engine::GameObject* o)
{
    auto* rt = o ? dynamic_cast<engine::RectTransform*>(o->GetTransform()) : nullptr;
    return rt ? screenbox::OfRect(*rt) : engine::Rect{};
}

// Gives null when the screen is not there.
engine::GameObject* ScreenOf(screentest::GameWorld& w, const char* name)
{
    framework::UI* ui = w.Screens().GetUI(name);
    return ui ? ui->GetGameObject() : nullptr;
}

std::vector<engine::Rect> MainTexts(screentest::GameWorld& w) { return screenbox::TextsUnder(ScreenOf(w, "MainUI")); }

// The other texts and buttons of the screen under a step (none of them on the target).
std::vector<engine::Rect> Around(engine::GameObject* screen, const engine::Rect& target)
{
    std::vector<engine::Rect> out = screenbox::TextsUnder(screen);
    for (const engine::Rect& r : screenbox::ButtonsUnder(screen)) out.push_back(r);
    // Whatever touches the target is dropped whole, or the target's own label and button would
    // count as things the hand must not cover.
    std::erase_if(out, [&](const engine::Rect& r) { return r.Overlaps(target); });
    return out;
}

// The shown step's hand points into `target` from beside it and leaves `labels` and the other texts and buttons
// of the screen (`around`) readable; its message box leaves the target free, and `around` too when `roomy`.
// Returns the fingertip.
engine::Vector2 ExpectPointsInto(GuideUI& guide, const engine::Rect& target, const std::vector<engine::Rect>& labels,
                                 const std::vector<engine::Rect>& around, bool roomy, const std::string& what)
{
    // Anything but steps 1 to 3 falls through to the fourth overlay, so callers make sure a step
    // is showing first.
    engine::GameObject* overlay = guide.CurrentStep() == 1 ? guide.guideUI1
        : guide.CurrentStep() == 2                         ? guide.guideUI2
        : guide.CurrentStep() == 3                         ? guide.guideUIReach4_1
                                                           : guide.guideUIReach4_2;
    EXPECT_NE(overlay, nullptr) << what;
    // The function returns a value, so the fatal ASSERT macros cannot be used here. It records the
    // failure and leaves with a zero point before a null is followed.
    if (!overlay) return {};
    engine::GameObject* hand = overlay->FindChild("hand");
    engine::GameObject* message = overlay->FindChild("Image");
    EXPECT_TRUE(hand && hand->ActiveInHierarchy()) << what;
    EXPECT_NE(message, nullptr) << what;
    if (!hand || !message) return {};
    // The fingertip is the position of the hand's transform, not the middle of its box; the box is
    // used only for what the hand covers.
    const engine::Vector3 tip3 = hand->GetTransform()->Position();
    const engine::Vector2 tip{tip3.x, tip3.y};
    EXPECT_TRUE(target.Contains(tip)) << what << ": the hand points at " << tip.x << "," << tip.y << ", not into "
                                      << target.x << "," << target.y << " " << target.width << "x" << target.height;
    const engine::Rect handBox = BoxOf(hand);
    for (const engine::Rect& label : labels)
        EXPECT_FALSE(handBox.Overlaps(label)) << what << ": the hand covers a label at " << label.x << "," << label.y;
    // Checked whether or not the screen is roomy: the message may never hide what the player has
    // to tap.
    EXPECT_FALSE(BoxOf(message).Overlaps(target)) << what << ": the message covers the target";
    for (const engine::Rect& r : around) {
        EXPECT_FALSE(handBox.Overlaps(r)) << what << ": the hand covers a text or button at " << r.x << "," << r.y;
        // On a crowded screen the message may lie over other texts, but the hand still may not.
        if (roomy) {
            EXPECT_FALSE(BoxOf(message).Overlaps(r))
                << what << ": the message covers a text or button at " << r.x << "," << r.y;
        }
    }
    return tip;
}

GuideUI* Guide(screentest::GameWorld& w) { return w.Top<GuideUI>(); }

TEST(GuideTargets, StepOnePointsAtTheGroundRingAndItsHandGoesWithTheRing)
{
    apptest::PrefsFixture prefs;
    // With the welcome seen and no step stored, the game goes straight to step 1.
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    screentest::GameWorld w(prefs, 0);
    ASSERT_TRUE(w.RunUntil([&] { return Guide(w) && Guide(w)->CurrentStep() == 1; }, 4));
    // Taps count only once the hand has grown in, so it is given time before it is measured and
    // tapped.
    w.Run(2);
    GuideUI* guide = Guide(w);
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->guideImage1, nullptr);
    const engine::Rect ring = BoxOf(guide->guideImage1);
    const engine::Vector2 tip =
        ExpectPointsInto(*guide, ring, MainTexts(w), Around(ScreenOf(w, "MainUI"), ring), true, "step 1");
    // Two separate taps with frames between: the first must count and the second must also take
    // away the ring and the hand.
    w.world.Input().Tap(tip);
    w.Run(0.1f);
    EXPECT_EQ(guide->step1ClickCount, 1) << "a tap where the hand points lands on the ground";
    w.world.Input().Tap(tip);
    w.Run(0.1f);
    EXPECT_EQ(guide->step1ClickCount, 2);
    EXPECT_FALSE(guide->guideImage1->ActiveSelf());
    EXPECT_FALSE(guide->guideUI1->FindChild("hand")->ActiveSelf()) << "the hand went with its ring";
}

TEST(GuideTargets, StepTwoClosesTheScreensAboveHoldsTheFirstFarmAndPointsAtTheWater)
{
    apptest::PrefsFixture prefs;
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    // Step 1 is stored as done, so the low-fish event can bring up step 2.
    PlayerPrefs::SetInt("has_show_guide_1", 1);
    screentest::GameWorld w(prefs, 0);
    Farm* farm = GameMgr::Instance()->GetFarm(1);
    ASSERT_NE(farm, nullptr);

    // A prize not yet paid is waited for, not thrown away.
    w.Screens().Open("SlotMachineAwardUI", SlotMachineAwardArgs(std::string("money"), 10));
    w.Run(0.2f);
    // The test raises this once, while the prize is on top. The step has to wait and still appear
    // after the prize has gone.
    Raise(std::make_shared<FarmFishLowEvent>(farm, farm));
    w.Run(0.5f);
    ASSERT_NE(w.Screens().Current(), nullptr);
    EXPECT_EQ(w.Screens().Current()->Name(), "SlotMachineAwardUI");
    w.Screens().HideTop();
    // Any other screen above the main one is closed.
    w.Screens().Open("SettingUI");
    w.Run(0.1f);
    // Moves the view away from the first farm, so the check for x near 0 below shows that the step
    // brought the camera back.
    CameraTarget::JumpTo(23.4f);
    ASSERT_TRUE(w.RunUntil([&] { return Guide(w) && Guide(w)->CurrentStep() == 2; }, 2));
    // The settings screen opened above must be gone, not merely covered by the guide.
    EXPECT_EQ(w.Screens().Count(), 2) << "the main screen and the guide";
    EXPECT_EQ(w.Screens().GetUI("SettingUI"), nullptr);
    w.Run(2);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->GetTransform()->Position().x, 0, 0.01);

    GuideUI* guide = Guide(w);
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->guideImage2, nullptr);
    const engine::Rect water = BoxOf(guide->guideImage2);
    const engine::Vector2 tip =
        ExpectPointsInto(*guide, water, MainTexts(w), Around(ScreenOf(w, "MainUI"), water), true, "step 2");
    w.world.Input().Tap(tip);
    w.Run(0.1f);
    EXPECT_EQ(guide->step2ClickCount, 1) << "a tap where the hand points lands on the water";
}

TEST(GuideTargets, StepsThreeAndFourPointAtTheBossBoardThenTheFirstUnlock)
{
    apptest::PrefsFixture prefs;
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    PlayerPrefs::SetInt("has_show_guide_1", 1);
    PlayerPrefs::SetInt("has_show_guide_2", 1);
    screentest::GameWorld w(prefs, 0);
    UserData& user = *FishRunner::Instance()->userData;
    // Two upgrades bring the user to at least level 3.
    for (int i = 0; i < 2; ++i) {
        user.AddExp(1e12);
        ASSERT_TRUE(user.UpgradeLevel());
    }
    ASSERT_GE(user.UserLevel(), 3);
    // Enough money for the fish that is unlocked at step 4.
    user.AddMoney(1e12);
    // Clears whatever screens are open by now and leaves the main one alone before the event is
    // raised.
    w.Screens().HideAll();
    w.Screens().Open("MainUI");
    w.Run(0.5f);
    Raise(std::make_shared<Reach4UpUICloseEvent>(nullptr));
    ASSERT_TRUE(w.RunUntil([&] { return Guide(w) && Guide(w)->CurrentStep() == 3; }, 2));
    w.Run(2);
    GuideUI* guide = Guide(w);
    ASSERT_NE(guide, nullptr);

    Farm* farm = GameMgr::Instance()->GetFarm(1);
    ASSERT_NE(farm, nullptr);
    ASSERT_NE(farm->controllerBoard, nullptr);
    engine::Rect board;
    // The board stands in the world, not on a screen, so its tap area is turned into a screen box
    // before it can be compared with the hand.
    ASSERT_TRUE(screenbox::OfWorld(farm->controllerBoard->TapArea(), board));
    std::vector<engine::Rect> labels = MainTexts(w);
    // The boss's name is drawn in the world too, so the texts of the main screen do not include
    // it; it is added to the labels the hand must leave readable.
    const std::vector<engine::Rect> name = screenbox::WorldTextsUnder(farm->controllerBoard->GetGameObject());
    ASSERT_FALSE(name.empty()) << "the board shows its boss's name";
    labels.insert(labels.end(), name.begin(), name.end());
    const engine::Vector2 tip3 =
        ExpectPointsInto(*guide, board, labels, Around(ScreenOf(w, "MainUI"), board), true, "step 3");
    // This one tap has to do three things: open the fish panel, store step 3 and bring up step 4.
    w.world.Input().Tap(tip3);
    ASSERT_TRUE(w.RunUntil([&] { return Guide(w) && Guide(w)->CurrentStep() == 4; }, 2))
        << "a tap where the hand points opens the fish panel";
    EXPECT_EQ(PlayerPrefs::GetInt("has_show_guide_3"), 1);
    w.Run(2);

    auto* panel = dynamic_cast<FishLevelUpUI*>(w.Screens().GetUI("FishLevelUpUI"));
    ASSERT_NE(panel, nullptr);
    FishUpdateItem* row = nullptr;
    // Takes the first row whose unlock button can really be seen, with its parents active as well.
    for (auto& item : panel->fishUpdateItems)
        if (item && item->UnlockBtn && item->UnlockBtn->GetGameObject()->ActiveInHierarchy()) {
            row = item.Get();
            break;
        }
    ASSERT_NE(row, nullptr) << "a fish to unlock";
    // Fetched again, because other screens have opened since step 3 was measured.
    guide = Guide(w);
    ASSERT_NE(guide, nullptr);
    // The button is the target and its own texts are the labels, so the hand must point into the
    // button without hiding what it says.
    engine::GameObject* unlock = row->UnlockBtn->GetGameObject();
    // The fish panel fills the screen: its message finds no free place, but the hand does.
    const engine::Vector2 tip4 = ExpectPointsInto(*guide, BoxOf(unlock), screenbox::TextsUnder(unlock, true),
                                                  Around(ScreenOf(w, "FishLevelUpUI"), BoxOf(unlock)), false, "step 4");
    ASSERT_NE(row->UpgradeBtn, nullptr);
    w.world.Input().Tap(tip4);
    w.Run(0.3f);
    EXPECT_EQ(PlayerPrefs::GetInt("has_show_guide_4"), 1) << "a tap where the hand points unlocks the fish";
    // Either flag will do: the row keeps its own copy of the open state beside the one in the
    // model.
    EXPECT_TRUE(row->isOpen || (row->fishSet && row->fishSet->isOpen));
}

}  // namespace
