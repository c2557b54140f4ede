#pragma once
// The farm level notice, shown when a farm's level changes; a close button only.
#include "framework/Popup.h"
#include "screens/CloseSound.h"

namespace engine {
class Button;
}

class FarmLevelUpUI : public framework::Popup {
public:
    FarmLevelUpUI() : Popup("FarmLevelUI", framework::UILayer::UI_Full, PlayCloseSound) {}

    void CloseFarmLevelPanel();

    engine::Button* closeBtn = nullptr;

protected:
    void Awake() override;
};
