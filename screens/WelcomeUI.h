#pragma once
// The welcome dialog (first version): greets a new player; closing it marks the welcome as shown and arms the
// tutorial's start check.
#include "framework/UI.h"

namespace engine {
class Button;
}

class WelcomeUI : public framework::UI {
public:
    static constexpr const char* kShownKey = "WelcomeGuide";

    std::string Name() const override { return "WelcomeUI"; }
    framework::UILayer Layer() const override { return framework::UILayer::UI_Popup; }
    void Open(const framework::UIArgs& args) override;
    void Close(engine::TaskCompletionSource<bool> source) override { source.SetResult(true); }
    void BeCovered() override {}
    void DeCovered() override {}

    engine::Button* okButton = nullptr;

    void OnOkClick();

protected:
    void Awake() override;
};
