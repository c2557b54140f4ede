#pragma once
// The pond growth panel of the farm under the camera: fish per minute now and at the next level, its price, and
// the purchase. Read afresh every frame, so it follows the camera's farm.
#include "framework/Popup.h"
#include "screens/CloseSound.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class FishField;

class FishGrowSpeedUpUI : public framework::Popup {
public:
    FishGrowSpeedUpUI() : Popup("FishGrowSpeedUpUI", framework::UILayer::UI_Full, PlayCloseSound) {}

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
