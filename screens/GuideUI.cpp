/*
 * Runs the four tutorial overlays, each with a message and a pointing hand, and stores a step as
 * done once the player has acted on it. Open drops whatever step was running, then ShowStep
 * switches on the new overlay and hooks the event that can end it: counted taps for steps 1 and 2,
 * the fish panel opening for step 3, an unlock for step 4. Update keeps placing hand and message
 * anew, because layout and camera can move under them. currentStep ties the parts together and is
 * 0 while no step runs. GuideMgr may call Open on a guide already shown, so every ending has to
 * remove its own event hook.
 */
#include "screens/GuideUI.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/backend/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"
#include "game/CameraTarget.h"
#include "game/FarmPort.h"
#include "game/GameConst.h"
#include "game/GamePort.h"
#include "game/OpenArgs.h"
#include "model/FishRunner.h"
#include "model/UserData.h"
#include "screens/FishLevelUpUI.h"
#include "screens/FishUpdateItem.h"
#include "screens/GuideMgr.h"
#include "screens/GuideUIButton.h"
#include "screens/ScreenBox.h"

namespace {

framework::EventCenter& Events() { return framework::EventCenter::Instance(); }

int UserLevel()
{
    FishRunner* runner = FishRunner::Instance();
    // A missing runner reads as level 0, which never passes the "above 1" test that ends step 1 in
    // Update.
    return runner && runner->userData ? runner->userData->UserLevel() : 0;
}

// The farm the camera shows: the one whose x is nearest to the camera's.
FarmPort* GuidedFarm()
{
    auto* mgr = GamePort::Current();
    engine::Camera* camera = engine::Camera::Main();
    if (!mgr || !camera) return nullptr;
    const float x = camera->GetTransform()->Position().x;
    FarmPort* best = nullptr;
    float bestDistance = 0;
    for (FarmPort* farm : mgr->Farms()) {
        const float d = std::abs(farm->GetTransform()->Position().x - x);
        // With the camera at x 6 and farms at 0 and 10, the distances are 6 and 4, so the second
        // wins. The strict comparison keeps the earlier farm on a tie.
        if (!best || d < bestDistance) {
            best = farm;
            bestDistance = d;
        }
    }
    return best;
}

engine::GameObject* MainScreen()
{
    auto* ui = framework::UIManager::Instance;
    framework::UI* main = ui ? ui->GetUI(GameConst::MainUI) : nullptr;
    return main ? main->GetGameObject() : nullptr;
}

bool Overlaps(const engine::Rect& r, const std::vector<engine::Rect>& others)
{
    for (const engine::Rect& o : others)
        if (r.Overlaps(o)) return true;
    return false;
}

bool OnScreen(const engine::Rect& r)
{
    // A box that just touches a screen edge still counts as on the screen.
    return r.x >= 0 && r.y >= 0 && r.XMax() <= engine::Screen::width && r.YMax() <= engine::Screen::height;
}

// The pointing picture: finger up, its tip at the pivot in the middle of its top edge.
constexpr float kHandWidth = 160, kHandHeight = 200;

// Screen coordinates with y growing upward: at angle 0 the body lies below the tip. For the two
// sideways poses the body's width and height change places.
struct HandPose {
    engine::Vector2 tip;
    float angle;  // degrees, counter-clockwise: 0 points up
    engine::Rect body;
};

// Four ways to point into `target` from beside it: from below, above, the right and the left. The fingertip
// reaches a little way in, short of any label in its way.
std::vector<HandPose> Poses(const engine::Rect& target, const std::vector<engine::Rect>& labels)
{
    // A quarter of the target's shorter side, but at most 24: a 60 by 40 target allows 10, a 200
    // by 120 one allows 24.
    const float most = std::min(24.0f, 0.25f * std::min(target.width, target.height));
    const engine::Vector2 c = target.Center();
    const float w = kHandWidth, h = kHandHeight;
    // How far in the tip may go from one edge: up to the first label across the hand's path.
    auto reach = [&](float lo, float hi, bool vertical, float edge, float sign) {
        // lo to hi is the strip the hand covers across its path, edge is the side of the target it
        // enters by, and sign is the direction it moves in.
        float inset = most;
        for (const engine::Rect& l : labels) {
            const float a = vertical ? l.x : l.y, b = vertical ? l.XMax() : l.YMax();
            // A label beside the strip is never crossed, so it sets no limit.
            if (b <= lo || a >= hi) continue;
            const float nearSide = sign > 0 ? (vertical ? l.y : l.x) : (vertical ? l.YMax() : l.XMax());
            const float gap = (nearSide - edge) * sign;
            // The tip stops 2 short of the label: one that begins 15 inside the edge limits the
            // reach to 13. A label that already begins outside the edge is passed over here;
            // PlaceGuide tests the whole body against it.
            if (gap >= 0) inset = std::min(inset, gap - 2);
        }
        // The tip goes in by at least 2, even when a label lies right at the edge and the sum
        // above comes out lower or negative.
        return std::max(inset, 2.0f);
    };
    // The order is the preference, since PlaceGuide takes the first pose that fits.
    std::vector<HandPose> poses;
    // For a target of x 100 to 300 and y 500 to 600 without labels, the reach is 24, the tip is at
    // (200, 524) and the body covers x 120 to 280 and y 324 to 524.
    float in = reach(c.x - w / 2, c.x + w / 2, true, target.y, 1);
    engine::Vector2 tip{c.x, target.y + in};
    poses.push_back({tip, 0, {tip.x - w / 2, tip.y - h, w, h}});
    in = reach(c.x - w / 2, c.x + w / 2, true, target.YMax(), -1);
    tip = {c.x, target.YMax() - in};
    poses.push_back({tip, 180, {tip.x - w / 2, tip.y, w, h}});
    in = reach(c.y - w / 2, c.y + w / 2, false, target.XMax(), -1);
    tip = {target.XMax() - in, c.y};
    poses.push_back({tip, 90, {tip.x, tip.y - w / 2, h, w}});
    in = reach(c.y - w / 2, c.y + w / 2, false, target.x, 1);
    tip = {target.x + in, c.y};
    poses.push_back({tip, -90, {tip.x - h, tip.y - w / 2, h, w}});
    return poses;
}

}  // namespace

void GuideUI::Awake()
{
    UI::Awake();
    for (int s = 1; s <= 4; ++s)
        if (engine::GameObject* o = Overlay(s)) {
            // The message's home is read before PlaceGuide can move it. The offset is taken from
            // the middle of the screen: on a height of 1920, an anchored y of 300 gives 1260.
            if (engine::GameObject* panel = o->FindChild("Image"))
                if (auto* rt = dynamic_cast<engine::RectTransform*>(panel->GetTransform()))
                    messageHomeY[s - 1] = engine::Screen::height * 0.5f + rt->AnchoredPosition().y;
            o->SetActive(false);
        }
}

// False means the step has nothing to point at right now, for example a hidden button or a panel
// that is not open. The caller must then ignore both outputs.
bool GuideUI::StepTarget(engine::Rect& target, std::vector<engine::Rect>& labels) const
{
    labels.clear();
    auto rectOf = [](engine::GameObject* o, engine::Rect& r) {
        // An object counts only while its parents are active too; otherwise the hand would point
        // at something the player cannot see.
        if (!o || !o->ActiveInHierarchy()) return false;
        auto* rt = dynamic_cast<engine::RectTransform*>(o->GetTransform());
        if (!rt) return false;
        r = screenbox::OfRect(*rt);
        return true;
    };
    switch (currentStep) {
        case 1:
        case 2:
            if (!rectOf(currentStep == 1 ? guideImage1 : guideImage2, target)) return false;
            labels = MainScreenTexts();
            return true;
        case 3: {
            FarmPort* farm = GuidedFarm();
            const std::optional<FarmPort::Board> board = farm ? farm->BossBoard() : std::nullopt;
            if (!board || !board->object->ActiveInHierarchy()) return false;
            if (!screenbox::OfWorld(board->tapArea, target)) return false;
            labels = MainScreenTexts();
            // The board's own name ("Boss 1") stays readable too.
            for (const engine::Rect& r : screenbox::WorldTextsUnder(board->object)) labels.push_back(r);
            return true;
        }
        case 4: {
            auto* ui = framework::UIManager::Instance;
            auto* panel = ui ? dynamic_cast<FishLevelUpUI*>(ui->GetUI(GameConst::FishLevelUpUI)) : nullptr;
            if (!panel) return false;
            for (auto& ref : panel->fishUpdateItems) {
                FishUpdateItem* item = ref.Get();
                // The first row with a visible unlock button is the target; rows without one are
                // skipped.
                if (!item || !item->UnlockBtn || !rectOf(item->UnlockBtn->GetGameObject(), target)) continue;
                // Only the part of the row the list window shows can be tapped.
                if (panel->ScrollViewRtf) {
                    const engine::Rect window = screenbox::OfRect(*panel->ScrollViewRtf);
                    const float x0 = std::max(window.x, target.x), x1 = std::min(window.XMax(), target.XMax());
                    const float y0 = std::max(window.y, target.y), y1 = std::min(window.YMax(), target.YMax());
                    // With the window at y 200 to 1000 and the button at 950 to 1050, the target
                    // shrinks to 950 to 1000. If that first row is scrolled out altogether, the
                    // search ends here rather than pointing at a later row.
                    if (x1 <= x0 || y1 <= y0) return false;
                    target = {x0, y0, x1 - x0, y1 - y0};
                }
                // The words themselves: the hand may reach in beside them from the side.
                labels = screenbox::TextsUnder(item->UnlockBtn->GetGameObject(), true);
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

void GuideUI::StepSurroundings(const engine::Rect& target, std::vector<engine::Rect>& buttons,
                               std::vector<engine::Rect>& texts) const
{
    // Step 4 plays over the fish panel, so the obstacles come from there; the other steps use the
    // main screen.
    engine::GameObject* root = MainScreen();
    if (currentStep == 4) {
        auto* ui = framework::UIManager::Instance;
        framework::UI* panel = ui ? ui->GetUI(GameConst::FishLevelUpUI) : nullptr;
        root = panel ? panel->GetGameObject() : nullptr;
    }
    buttons = screenbox::ButtonsUnder(root);
    texts = root == MainScreen() ? MainScreenTexts() : screenbox::TextsUnder(root);
    // The target and what lies on it are the step's own.
    const auto onTarget = [&](const engine::Rect& r) { return r.Overlaps(target); };
    // Left in the list, the target's own button would overlap every pose, as each reaches into the
    // target, and the strictest search in PlaceGuide could never succeed.
    std::erase_if(buttons, onTarget);
    std::erase_if(texts, onTarget);
}

const std::vector<engine::Rect>& GuideUI::MainScreenTexts() const
{
    // StepTarget and StepSurroundings both ask for these texts during one placing, so they are
    // gathered once per frame. Callers copy the list before growing its boxes, which keeps the
    // cached one unchanged.
    if (const std::int64_t frame = engine::Time::FrameCount(); frame != mainTextsFrame) {
        mainTexts = screenbox::TextsUnder(MainScreen());
        mainTextsFrame = frame;
    }
    return mainTexts;
}

// Works in a fixed order: ring, target, hand, message. Each part depends on the one before, since
// the message has to avoid the hand that was just placed. An early return leaves the later parts
// where they were.
void GuideUI::PlaceGuide()
{
    engine::GameObject* overlay = Overlay(currentStep);
    if (!overlay || !overlay->ActiveInHierarchy()) return;
    // Step 2's ring marks the water in the middle of the farm on the screen.
    if (currentStep == 2 && guideImage2)
        if (FarmPort* farm = GuidedFarm())
            if (engine::Camera* camera = engine::Camera::Main()) {
                // The ring has to move before StepTarget runs, because step 2 takes its target
                // from the ring's rectangle. The ring keeps its own z.
                const engine::Vector3 s = camera->WorldToScreenPoint(farm->GetTransform()->Position());
                const engine::Vector3 p = guideImage2->GetTransform()->Position();
                guideImage2->GetTransform()->SetPosition({s.x, s.y, p.z});
            }
    engine::Rect target;
    std::vector<engine::Rect> labels;
    if (!StepTarget(target, labels)) return;
    // Only the part on the screen can be tapped.
    const float x0 = std::max(target.x, 0.0f), y0 = std::max(target.y, 0.0f);
    const float x1 = std::min(target.XMax(), static_cast<float>(engine::Screen::width));
    const float y1 = std::min(target.YMax(), static_cast<float>(engine::Screen::height));
    // Nothing of the target is on the screen, so hand and message stay where the last placing left
    // them.
    if (x1 <= x0 || y1 <= y0) return;
    target = {x0, y0, x1 - x0, y1 - y0};
    // A margin of 4 on each label; the copy in labels is grown, not the frame's cached list.
    for (engine::Rect& l : labels) l = screenbox::Grow(l, 4);
    std::vector<engine::Rect> buttons, texts;
    StepSurroundings(target, buttons, texts);
    // Buttons first, then texts. The message placing below splits this list at buttons.size(), so
    // the order must stay.
    std::vector<engine::Rect> others = buttons;
    others.insert(others.end(), texts.begin(), texts.end());
    for (engine::Rect& o : others) o = screenbox::Grow(o, 4);

    const std::vector<HandPose> poses = Poses(target, labels);
    // Each search gives up one demand: first the body must clear labels and surroundings, then
    // labels only, then it need only be on the screen. If even that fails, the pose from below is
    // used, so there is always one.
    const HandPose* pose = nullptr;
    for (const HandPose& p : poses)
        if (OnScreen(p.body) && !Overlaps(p.body, labels) && !Overlaps(p.body, others)) {
            pose = &p;
            break;
        }
    if (!pose)
        for (const HandPose& p : poses)
            if (OnScreen(p.body) && !Overlaps(p.body, labels)) {
                pose = &p;
                break;
            }
    if (!pose)
        for (const HandPose& p : poses)
            if (OnScreen(p.body)) {
                pose = &p;
                break;
            }
    if (!pose) pose = &poses.front();
    if (engine::GameObject* hand = overlay->FindChild("hand")) {
        engine::Transform* t = hand->GetTransform();
        t->SetPosition({pose->tip.x, pose->tip.y, t->Position().z});
        t->SetLocalEulerAngles({0, 0, pose->angle});
    }

    engine::GameObject* panel = overlay->FindChild("Image");
    auto* rt = panel ? dynamic_cast<engine::RectTransform*>(panel->GetTransform()) : nullptr;
    // An overlay without a message panel is done once its hand is placed.
    if (!rt) return;
    const engine::Rect size = rt->GetRect();
    // These two must stay the first entries: the most lenient search below checks exactly the
    // first two.
    std::vector<engine::Rect> keepClear = {screenbox::Grow(target, 16), screenbox::Grow(pose->body, 8)};
    // Over the farm the message also leaves its boards readable, and everywhere the other texts and buttons.
    if (currentStep <= 3)
        if (FarmPort* farm = GuidedFarm()) {
            engine::Rect box;
            for (const auto& board : {farm->BossBoard(), farm->LowFishBoard()})
                if (board && screenbox::OfWorld(board->tapArea, box)) keepClear.push_back(box);
        }
    // The index is within 0 to 3, because Overlay gave an object above only for steps 1 to 4.
    const float home = messageHomeY[currentStep - 1];
    // The places are centres, so half the height is added to keep the box's edge 24 from the
    // screen's.
    const float margin = 24 + size.height / 2;
    // Listed by preference, home first. On a height of 1920 with a message 200 high, the second
    // place is 1920 - 320 - 100 = 1500, so the box spans 1400 to 1600 and its top lies 320 below
    // the screen's.
    const float places[] = {home,
                            engine::Screen::height - 320.0f - size.height / 2,
                            engine::Screen::height - 450.0f - size.height / 2,
                            420.0f + size.height / 2,
                            300.0f + size.height / 2,
                            engine::Screen::height * 0.5f,
                            margin,
                            engine::Screen::height - margin};
    // The sizes mark how much of the list each search respects. With 2 boards, 5 buttons and 10
    // texts added to the first two entries, the searches check 19, 9, 4 and 2 boxes.
    const std::size_t boards = keepClear.size();
    // Buttons come before texts: what can be tapped matters most.
    keepClear.insert(keepClear.end(), others.begin(), others.begin() + static_cast<long>(buttons.size()));
    const std::size_t withButtons = keepClear.size();
    keepClear.insert(keepClear.end(), others.begin() + static_cast<long>(buttons.size()), others.end());
    // The target and the hand always stay clear; the boards, the buttons and the texts when there is room.
    for (std::size_t keep : {keepClear.size(), withButtons, boards, std::size_t{2}})
        for (float y : places) {
            // All places are tried at one strictness before the next one drops a group, so a
            // distant place that covers nothing wins over a home that covers a text. If no place
            // passes even the last search, the message stays put.
            const engine::Rect box{engine::Screen::width * 0.5f - size.width / 2, y - size.height / 2, size.width,
                                   size.height};
            const std::vector<engine::Rect> clear(keepClear.begin(), keepClear.begin() + static_cast<long>(keep));
            if (OnScreen(box) && !Overlaps(box, clear)) {
                rt->SetPosition({engine::Screen::width * 0.5f, y, rt->Position().z});
                return;
            }
        }
}

// Null for any other step, including the 0 that means no step runs; PlaceGuide relies on that to
// do nothing between steps.
engine::GameObject* GuideUI::Overlay(int step) const
{
    switch (step) {
        case 1:
            return guideUI1;
        case 2:
            return guideUI2;
        case 3:
            return guideUIReach4_1;
        case 4:
            return guideUIReach4_2;
        default:
            return nullptr;
    }
}

void GuideUI::Open(const framework::UIArgs& args)
{
    GetGameObject()->SetActive(true);
    // A hide still waiting from an earlier step would otherwise close the step about to be shown.
    hidePending = false;
    AbandonSteps();
    for (int s = 1; s <= 4; ++s)
        if (engine::GameObject* o = Overlay(s)) o->SetActive(false);
    // Arguments of another type give step 0, which leaves every overlay off.
    const auto* guide = std::any_cast<GuideArgs>(&args);
    const int step = guide ? guide->Step : 0;
    if (step >= 1 && step <= 4) ShowStep(step);
}

// Stops whatever step was running without storing it as done, so it can be offered again. It
// clears all four steps alike and need not know which one ran.
void GuideUI::AbandonSteps()
{
    // The timer and the hand's tween lead to the callback that turns tap counting on, so they are
    // stopped before the flags are cleared. A late callback would start counting for a step that
    // is gone.
    handTimer.Cancel();
    imageTween.Kill();
    handTween.Kill();
    Step1ClickStartListen = Step2ClickStartListen = false;
    ShouldFixeCrame = OnStartGameGuide = false;
    step1ClickCount = step2ClickCount = 0;
    for (int s = 1; s <= 4; ++s) ClearButton(Overlay(s));
    Events().UnRegisterEventHandler(GameConst::OnClickFarmGroundEventId, {this, &GuideUI::OnClickFarmGround});
    Events().UnRegisterEventHandler(GameConst::OnClickFarmWaterEventId, {this, &GuideUI::OnClickFarmWater});
    Events().UnRegisterEventHandler(GameConst::OnClickUnLockEventId, {this, &GuideUI::OnClickUnLock});
    if (auto* ui = framework::UIManager::Instance) ui->OnUIOpenEvent.Remove({this, &GuideUI::OnUIOpened});
    currentStep = 0;
}

void GuideUI::ClearButton(engine::GameObject* overlay)
{
    if (!overlay) return;
    // Clears the whole listener list. ShowStep adds one listener each time, so without this a step
    // shown twice would pass on each tap twice.
    if (auto* button = overlay->GetComponent<GuideUIButton>()) button->OnClickWithPointer.Clear();
}

void GuideUI::ShowStep(int step)
{
    engine::GameObject* overlay = Overlay(step);
    if (!overlay) return;
    currentStep = step;
    overlay->SetActive(true);
    if (step == 1 && guideUI2) guideUI2->SetActive(false);
    if (step == 2 && guideUI1) guideUI1->SetActive(false);
    // A backdrop switched off by an earlier showing comes back with the step.
    if (auto* backdrop = overlay->GetComponent<engine::Image>()) backdrop->SetEnabled(true);
    if (engine::GameObject* picture = step == 1 ? guideImage1 : step == 2 ? guideImage2 : nullptr)
        picture->SetActive(true);

    if (engine::GameObject* panel = overlay->FindChild("Image")) {
        // Starts from nothing and grows to full size in 0.3 seconds, slightly overshooting on the
        // way.
        panel->GetTransform()->SetLocalScale({0, 0, 0});
        imageTween = engine::Tweens::Scale(panel->GetTransform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    }
    engine::Ref<engine::GameObject> hand(overlay->FindChild("hand"));
    if (hand) hand->SetActive(false);
    // The hand appears after half a second and takes another second to grow. Only then do taps
    // count for steps 1 and 2, about 1.5 seconds after the step opens.
    handTimer = engine::ScheduleOnce(this, 0.5f, [this, hand, step] {
        auto listen = [this, step] {
            if (step == 1) Step1ClickStartListen = true;
            if (step == 2) Step2ClickStartListen = true;
        };
        // Without a hand there is no tween whose end could start the counting, so it starts here;
        // otherwise the step could never be finished by taps.
        if (!hand) {
            listen();
            return;
        }
        hand->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        hand->SetActive(true);
        handTween = engine::Tweens::Scale(hand->GetTransform(), 1.0f, 1.0f)
                        .SetEase(engine::Ease::OutElastic)
                        .SetTarget(this)
                        .OnComplete(listen);
    });

    if (step <= 3)
        if (auto* button = overlay->GetComponent<GuideUIButton>())
            button->OnClickWithPointer.Add({this, &GuideUI::OnGuideClick});

    switch (step) {
        case 1:
            CameraTarget::JumpTo(0);
            ShouldFixeCrame = true;
            OnStartGameGuide = true;
            step1ClickCount = 0;
            Events().RegisterEventHandler(GameConst::OnClickFarmGroundEventId, {this, &GuideUI::OnClickFarmGround});
            break;
        case 2:
            ShouldFixeCrame = true;
            step2ClickCount = 0;
            Events().RegisterEventHandler(GameConst::OnClickFarmWaterEventId, {this, &GuideUI::OnClickFarmWater});
            break;
        case 3:
            if (auto* ui = framework::UIManager::Instance) ui->OnUIOpenEvent.Add({this, &GuideUI::OnUIOpened});
            break;
        case 4:
            Events().RegisterEventHandler(GameConst::OnClickUnLockEventId, {this, &GuideUI::OnClickUnLock});
            break;
        default:
            break;
    }
    // Places everything at once rather than at the next Update, so the overlay does not start out
    // at an old position.
    PlaceGuide();
}

// Passes the overlay's tap on to the game underneath. Nothing is counted here: the count rises
// only with the farm's ground or water event.
void GuideUI::OnGuideClick(const engine::PointerEventData& eventData)
{
    if (auto* mgr = GamePort::Current()) mgr->OnFingeerClick(eventData);
}

void GuideUI::OnClickFarmGround(framework::IEvent*) { CountTap(1); }

void GuideUI::OnClickFarmWater(framework::IEvent*) { CountTap(2); }

// Taps before the hand has settled are ignored. The first counted tap changes nothing visible, the
// second clears the view, the third and fourth only add to the count, and the fifth finishes the
// step.
void GuideUI::CountTap(int step)
{
    bool& listening = step == 1 ? Step1ClickStartListen : Step2ClickStartListen;
    int& count = step == 1 ? step1ClickCount : step2ClickCount;
    if (!listening) return;
    ++count;
    if (count < 2) return;
    if (engine::GameObject* picture = step == 1 ? guideImage1 : guideImage2) picture->SetActive(false);
    if (engine::GameObject* overlay = Overlay(step)) {
        // Only the backdrop's image goes off, not the overlay, so the message stays while the
        // player keeps tapping.
        if (auto* backdrop = overlay->GetComponent<engine::Image>()) backdrop->SetEnabled(false);
        // The hand points at the ring: it goes with it.
        if (engine::GameObject* hand = overlay->FindChild("hand")) hand->SetActive(false);
    }
    if (count >= 5) FinishStep(step);
}

void GuideUI::FinishStep1() { FinishStep(1); }

void GuideUI::FinishStep2() { FinishStep(2); }

void GuideUI::FinishStep(int step)
{
    bool& listening = step == 1 ? Step1ClickStartListen : Step2ClickStartListen;
    const int count = step == 1 ? step1ClickCount : step2ClickCount;
    // With fewer than two counted taps the step is not finished, whoever asks. Update may
    // therefore call this every frame after a level-up, and it takes effect once the second tap is
    // in.
    if (count < 2) return;
    listening = false;
    ShouldFixeCrame = false;
    if (step == 1) OnStartGameGuide = false;
    HideSelf();
    if (auto* mgr = GuideMgr::Instance()) mgr->SetGuideComplete(step, 1);
    ClearButton(Overlay(step));
    if (engine::GameObject* overlay = Overlay(step)) overlay->SetActive(false);
    if (step == 1)
        Events().UnRegisterEventHandler(GameConst::OnClickFarmGroundEventId, {this, &GuideUI::OnClickFarmGround});
    else
        Events().UnRegisterEventHandler(GameConst::OnClickFarmWaterEventId, {this, &GuideUI::OnClickFarmWater});
    // The counts are spent: a later finish (the quit hook) must not store the step again.
    (step == 1 ? step1ClickCount : step2ClickCount) = 0;
    // Cleared only if this step is the one running, since the quit hook finishes both steps in
    // turn.
    if (currentStep == step) currentStep = 0;
}

// Ends step 3 when the fish panel opens; other screens opening leave the step running.
void GuideUI::OnUIOpened(const std::string& name)
{
    if (name != GameConst::FishLevelUpUI) return;
    HideSelf();
    if (auto* mgr = GuideMgr::Instance()) mgr->SetGuideComplete(3, 1);
    if (guideUIReach4_1) {
        guideUIReach4_1->SetActive(false);
        ClearButton(guideUIReach4_1);
    }
    if (auto* ui = framework::UIManager::Instance) ui->OnUIOpenEvent.Remove({this, &GuideUI::OnUIOpened});
    currentStep = 0;
    // Must come last. If this guide is still on the stack, ShowGuide calls Open on this very
    // object, which clears the waiting hide and starts step 4 at once; resetting currentStep after
    // that would wipe the new step. If step 4 is already done, nothing opens and the waiting hide
    // still goes through.
    if (auto* mgr = GuideMgr::Instance()) mgr->ShowGuide(4);
}

void GuideUI::OnClickUnLock(framework::IEvent*)
{
    HideSelf();
    if (auto* mgr = GuideMgr::Instance()) mgr->SetGuideComplete(4, 1);
    if (guideUIReach4_2) {
        guideUIReach4_2->SetActive(false);
        ClearButton(guideUIReach4_2);
    }
    Events().UnRegisterEventHandler(GameConst::OnClickUnLockEventId, {this, &GuideUI::OnClickUnLock});
    currentStep = 0;
}

// The hide may have to wait, so callers also switch their overlay off themselves; the step then
// vanishes at once even while this screen stays on the stack.
void GuideUI::HideSelf()
{
    auto* ui = framework::UIManager::Instance;
    if (!ui) return;
    // The manager hides by name only from the top: under another screen the hide waits until this is the top
    // again, so no dead guide stays on the stack.
    if (ui->Current() == this)
        ui->Hide(Name());
    else if (ui->GetUI(Name()) == this)
        hidePending = true;
}

void GuideUI::Update()
{
    if (hidePending) {
        auto* ui = framework::UIManager::Instance;
        if (ui && ui->Current() == this) {
            hidePending = false;
            ui->Hide(Name());
            return;
        }
        // Once this screen has left the stack there is nothing to hide. Keeping the flag would
        // close the guide the next time it came to the top.
        if (!ui || ui->GetUI(Name()) != this) hidePending = false;
    }
    // Reaching level 2 ends step 1 before its fifth tap, though FinishStep still demands two.
    if (OnStartGameGuide && UserLevel() > 1) FinishStep1();
    // The first farm lies at x 0.
    if (ShouldFixeCrame) CameraTarget::JumpTo(0);
    // Runs every frame because buttons, texts, the list and the camera may have moved since the
    // last one.
    PlaceGuide();
}

// Quitting after two to four taps stores the step as done. After a single tap nothing is stored,
// so step 1 opens again at the next game start. A step that did not run has a count of 0 and is
// left alone.
void GuideUI::OnApplicationQuit()
{
    FinishStep1();
    FinishStep2();
}
