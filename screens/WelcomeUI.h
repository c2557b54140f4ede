#pragma once
// The welcome pages before the very first game: one page at a time, the next one on each click; the last click
// marks the welcome as done and starts the tutorial's check.
#include <vector>

#include "framework/UI.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class WelcomeUI : public framework::UI {
public:
    static constexpr const char* kWelcomeGuideKey = "WelcomeGuide";

    std::string Name() const override { return "WelcomeUI"; }
    framework::UILayer Layer() const override { return framework::UILayer::UI_Full; }
    void Open(const framework::UIArgs& args) override;
    void Close(engine::TaskCompletionSource<bool> source) override;
    void BeCovered() override {}
    void DeCovered() override {}

    engine::Button* ClickBtn = nullptr;
    std::vector<engine::GameObject*> Dialogs;
    int clickCount = 0;

    void OnClickBtn();
    void ShowDialog();

protected:
    void Awake() override;

private:
    bool finished = false;
};
