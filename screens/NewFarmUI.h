#pragma once
// The new-farm notice: a close button only.
#include "framework/UI.h"

namespace engine {
class Button;
}

class NewFarmUI : public framework::UI {
public:
    std::string Name() const override { return "NewFarmUI"; }
    framework::UILayer Layer() const override { return framework::UILayer::UI_Full; }
    void Open(const framework::UIArgs&) override {}
    void Close(engine::TaskCompletionSource<bool> source) override;
    void BeCovered() override {}
    void DeCovered() override {}

    void OnCloseBtnClick();

    engine::Button* closeBtn = nullptr;

protected:
    void Awake() override;
};
