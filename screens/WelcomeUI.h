#pragma once
// The welcome pages before the very first game: one page at a time, the next one on each click; the last click
// marks the welcome as done and starts the tutorial's check.
#include <vector>

#include "framework/Popup.h"
#include "screens/CloseSound.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class WelcomeUI : public framework::Popup {
public:
    static constexpr const char* kWelcomeGuideKey = "WelcomeGuide";

    WelcomeUI() : Popup("WelcomeUI", framework::UILayer::UI_Full, PlayCloseSound) {}
    void Open(const framework::UIArgs& args) override;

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
