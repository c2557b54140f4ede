#pragma once
// The pond growth panel of the farm under the camera: fish per minute now and at the next level, its price, and
// the purchase. Read afresh every frame, so it follows the camera's farm.
#include "framework/UI.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class FishField;

class FishGrowSpeedUpUI : public framework::UI {
public:
    std::string Name() const override { return "FishGrowSpeedUpUI"; }
    framework::UILayer Layer() const override { return framework::UILayer::UI_Full; }
    void Open(const framework::UIArgs&) override {}
    void Close(engine::TaskCompletionSource<bool> source) override;
    void BeCovered() override {}
    void DeCovered() override {}

    void RefreshView();
    void OnCloseBtn();
    void OnUpgradeSpeedBtn();

    engine::Button* closeBtn = nullptr;
    engine::Button* updateButton = nullptr;
    engine::Text* currentTxt = nullptr;
    engine::Text* targetTxt = nullptr;
    engine::Text* upgradeCountTxt = nullptr;
    engine::GameObject* UpTo = nullptr;
    engine::GameObject* FullGo = nullptr;
    engine::Text* FullTxt = nullptr;

    // The farm under the camera; the model's current farm while the scene has none.
    static FishField* CurrentField();

protected:
    void Awake() override;
    void Update() override;
};
