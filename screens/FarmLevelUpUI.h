#pragma once
// The farm level notice, shown when a farm's level changes; a close button only.
#include "framework/UI.h"

namespace engine {
class Button;
}

class FarmLevelUpUI : public framework::UI {
public:
    std::string Name() const override { return "FarmLevelUI"; }
    framework::UILayer Layer() const override { return framework::UILayer::UI_Full; }
    void Open(const framework::UIArgs&) override {}
    void Close(engine::TaskCompletionSource<bool> source) override;
    void BeCovered() override {}
    void DeCovered() override {}

    void CloseFarmLevelPanel();

    engine::Button* closeBtn = nullptr;

protected:
    void Awake() override;
};
