#pragma once
// The gold pack: shows the money of the money-case buff and credits it on claim.
#include "framework/Popup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class MoneyCaseBuff;

class GoldPackUI : public framework::Popup {
public:
    GoldPackUI() : Popup("GoldPackUI", framework::UILayer::UI_Full) {}
    void Open(const framework::UIArgs& args) override;

    void OnClaimBtn();

    engine::Button* claimBtn = nullptr;
    engine::Text* goldText = nullptr;
    MoneyCaseBuff* buff = nullptr;  // the runner's, which outlives every screen

protected:
    void Awake() override;
};
