#pragma once
// The countdown to the next online award, shown while the award is not ready.
#include "framework/UI.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class OnlineRewardUI : public framework::UI {
public:
    std::string Name() const override { return "OnlineRewardUI"; }
    framework::UILayer Layer() const override { return framework::UILayer::UI_Popup; }
    void Open(const framework::UIArgs& args) override;
    void Close(engine::TaskCompletionSource<bool> source) override;
    void BeCovered() override {}
    void DeCovered() override {}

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
