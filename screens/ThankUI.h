/*
 * Declares a popup that shows itself when opened, ignoring the arguments, and hides on its one
 * button; PlayCloseSound is handed to the base class.
 */
#pragma once
// Thanks for a rating below five stars.
#include <string>

#include "engine/core/GameObject.h"
#include "framework/Popup.h"
#include "screens/CloseSound.h"

namespace engine {
class Button;
}

class ThankUI : public framework::Popup {
public:
    ThankUI() : Popup("ThankUI", framework::UILayer::UI_Full, PlayCloseSound) {}
    void Open(const framework::UIArgs&) override { GetGameObject()->SetActive(true); }

    engine::Button* thankBtn = nullptr;

    void OnCloseBtnClick();

protected:
    void Awake() override;
};
