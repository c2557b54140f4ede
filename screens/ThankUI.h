#pragma once
// Thanks for a rating below five stars.
#include <string>

#include "framework/UI.h"

namespace engine {
class Button;
}

class ThankUI : public framework::UI {
public:
    std::string Name() const override { return "ThankUI"; }
    framework::UILayer Layer() const override { return framework::UILayer::UI_Full; }
    void Open(const framework::UIArgs&) override { GetGameObject()->SetActive(true); }
    void Close(engine::TaskCompletionSource<bool> source) override;
    void BeCovered() override {}
    void DeCovered() override {}

    engine::Button* thankBtn = nullptr;

    void OnCloseBtnClick();

protected:
    void Awake() override;
};
