#pragma once
// The tutorial overlay: shows one of the four steps and decides when it ends. Steps 1 and 2 count taps on the
// ground or the water (passed on to the farm under the overlay) once the hand has grown in; step 3 ends when
// the fish panel opens, step 4 on the first fish unlock. A finished step is stored by the guide manager.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Input.h"
#include "engine/core/Timer.h"
#include "framework/EventCenter.h"
#include "framework/Popup.h"

namespace engine {
class GameObject;
}

class GuideUI : public framework::Popup {
public:
    GuideUI() : Popup("GuideUI", framework::UILayer::UI_Popup) {}
    void Open(const framework::UIArgs& args) override;

    engine::GameObject* guideUI1 = nullptr;
    engine::GameObject* guideImage1 = nullptr;
    engine::GameObject* guideUI2 = nullptr;
    engine::GameObject* guideImage2 = nullptr;
    engine::GameObject* guideUIReach4_1 = nullptr;
    engine::GameObject* guideUIReach4_2 = nullptr;

    bool ShouldFixeCrame = false;
    bool OnStartGameGuide = false;
    int step1ClickCount = 0;
    int step2ClickCount = 0;
    bool Step1ClickStartListen = false;
    bool Step2ClickStartListen = false;

    // The step shown now (0: none).
    int CurrentStep() const { return currentStep; }
    // The screen box of what the shown step asks the player to tap, and the texts the hand must leave readable;
    // false when the step shows nothing to tap on the screen.
    bool StepTarget(engine::Rect& target, std::vector<engine::Rect>& labels) const;
    // The other texts and buttons of the screen the step shows over, which the hand and the message leave
    // readable and tappable where there is room.
    void StepSurroundings(const engine::Rect& target, std::vector<engine::Rect>& buttons,
                          std::vector<engine::Rect>& texts) const;

    void OnGuideClick(const engine::PointerEventData& eventData);
    void OnClickFarmGround(framework::IEvent* evt);
    void OnClickFarmWater(framework::IEvent* evt);
    void OnUIOpened(const std::string& name);
    void OnClickUnLock(framework::IEvent* evt);
    void FinishStep1();
    void FinishStep2();

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    engine::GameObject* Overlay(int step) const;
    void ShowStep(int step);
    void CountTap(int step);
    void FinishStep(int step);
    // Drops whatever step was running without storing it, so a new step starts clean.
    void AbandonSteps();
    void HideSelf();
    // Puts the hand beside the step's target, pointing into it, and the message where it hides neither.
    void PlaceGuide();
    static void ClearButton(engine::GameObject* overlay);
    // The main screen's texts (screenbox::TextsUnder), found once a frame: the target and the surroundings of a
    // step over the farm both ask for them, every frame.
    const std::vector<engine::Rect>& MainScreenTexts() const;

    mutable std::vector<engine::Rect> mainTexts;
    mutable std::int64_t mainTextsFrame = -1;
    float messageHomeY[4] = {};
    int currentStep = 0;
    bool hidePending = false;
    engine::TimerHandle handTimer;
    engine::Tween imageTween, handTween;
};
