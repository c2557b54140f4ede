#pragma once
// The countdown to the next online award, shown while the award is not ready.
#include "framework/Popup.h"
#include "screens/CloseSound.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class OnlineRewardUI : public framework::Popup {
public:
    OnlineRewardUI() : Popup("OnlineRewardUI", framework::UILayer::UI_Popup, PlayCloseSound) {}
    void Open(const framework::UIArgs& args) override;

    engine::GameObject* DollarIcon = nullptr;
    engine::GameObject* CoinIcon = nullptr;
    engine::Text* TitleTxt = nullptr;
    engine::Text* CutTimeTxt = nullptr;
    engine::Button* OKBtn = nullptr;

    void OnButtonClick();

protected:
    void Awake() override;
    void Update() override;
};
