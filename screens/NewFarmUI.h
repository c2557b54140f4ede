/*
 * Declares a full-layer popup whose button pointer may stay null, since Awake wires it only when
 * set.
 */
#pragma once
// The new-farm notice: a close button only.
#include "framework/Popup.h"
#include "screens/CloseSound.h"

namespace engine {
class Button;
}

class NewFarmUI : public framework::Popup {
public:
    NewFarmUI() : Popup("NewFarmUI", framework::UILayer::UI_Full, PlayCloseSound) {}

    void OnCloseBtnClick();

    engine::Button* closeBtn = nullptr;

protected:
    void Awake() override;
};
