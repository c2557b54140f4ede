#include "screens/GuideUI.h"

#include "app/GameConst.h"
#include "app/GameMgr.h"
#include "app/OpenArgs.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "framework/UIManager.h"
#include "model/FishRunner.h"
#include "model/UserData.h"
#include "screens/CameraTarget.h"
#include "screens/GuideMgr.h"
#include "screens/GuideUIButton.h"

namespace {

framework::EventCenter& Events() { return framework::EventCenter::Instance(); }

int UserLevel()
{
    FishRunner* runner = FishRunner::Instance();
    return runner && runner->userData ? runner->userData->UserLevel() : 0;
}

}  // namespace

void GuideUI::Awake()
{
    UI::Awake();
    for (engine::GameObject* o : {guideUI1, guideUI2, guideUIReach4_1, guideUIReach4_2})
        if (o) o->SetActive(false);
}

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
    hidePending = false;
    AbandonSteps();
    for (int s = 1; s <= 4; ++s)
        if (engine::GameObject* o = Overlay(s)) o->SetActive(false);
    const auto* guide = std::any_cast<GuideArgs>(&args);
    const int step = guide ? guide->Step : 0;
    if (step >= 1 && step <= 4) ShowStep(step);
}

void GuideUI::AbandonSteps()
{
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
        panel->GetTransform()->SetLocalScale({0, 0, 0});
        imageTween = engine::Tweens::Scale(panel->GetTransform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    }
    engine::Ref<engine::GameObject> hand(overlay->FindChild("hand"));
    if (hand) hand->SetActive(false);
    handTimer = engine::ScheduleOnce(this, 0.5f, [this, hand, step] {
        auto listen = [this, step] {
            if (step == 1) Step1ClickStartListen = true;
            if (step == 2) Step2ClickStartListen = true;
        };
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
            fixedCameraX = 0;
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
}

void GuideUI::OnGuideClick(const engine::PointerEventData& eventData)
{
    if (auto* mgr = GameMgr::Instance()) mgr->OnFingeerClick(eventData);
}

void GuideUI::OnClickFarmGround(framework::IEvent*) { CountTap(1); }

void GuideUI::OnClickFarmWater(framework::IEvent*) { CountTap(2); }

void GuideUI::CountTap(int step)
{
    bool& listening = step == 1 ? Step1ClickStartListen : Step2ClickStartListen;
    int& count = step == 1 ? step1ClickCount : step2ClickCount;
    if (!listening) return;
    ++count;
    if (count < 2) return;
    if (engine::GameObject* picture = step == 1 ? guideImage1 : guideImage2) picture->SetActive(false);
    if (engine::GameObject* overlay = Overlay(step))
        if (auto* backdrop = overlay->GetComponent<engine::Image>()) backdrop->SetEnabled(false);
    if (count >= 5) FinishStep(step);
}

void GuideUI::FinishStep1() { FinishStep(1); }

void GuideUI::FinishStep2() { FinishStep(2); }

void GuideUI::FinishStep(int step)
{
    bool& listening = step == 1 ? Step1ClickStartListen : Step2ClickStartListen;
    const int count = step == 1 ? step1ClickCount : step2ClickCount;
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
    if (currentStep == step) currentStep = 0;
}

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
        if (!ui || ui->GetUI(Name()) != this) hidePending = false;
    }
    if (OnStartGameGuide && UserLevel() > 1) FinishStep1();
    if (ShouldFixeCrame) CameraTarget::JumpTo(fixedCameraX);
}

void GuideUI::OnApplicationQuit()
{
    FinishStep1();
    FinishStep2();
}
