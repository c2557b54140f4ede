#pragma once
// The prize of one slot-machine turn: a dollar or a money amount. Closing takes a money prize once and gives up
// a dollar prize; a rewarded video takes money three times over or the dollars once. Each opening pays at most
// once, whatever arrives late.
#include <optional>
#include <string>

#include "framework/Popup.h"
#include "screens/CloseSound.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class SlotMachineAwardUI : public framework::Popup {
public:
    static constexpr int kVideoPoint = 10;

    SlotMachineAwardUI() : Popup("SlotMachineAwardUI", framework::UILayer::UI_Popup, PlayCloseSound) {}
    void Open(const framework::UIArgs& args) override;

    engine::Button* closeBtn = nullptr;
    engine::Image* closeImage = nullptr;
    engine::Button* videoButton = nullptr;
    engine::GameObject* Doller = nullptr;
    engine::GameObject* Money = nullptr;
    engine::Text* showNumText = nullptr;
    engine::GameObject* addMuchObj = nullptr;
    int much = 1;
    std::string iconType;
    double addNum = 0;
    engine::Transform* dollerEffect = nullptr;

    void OnCloseBtn();
    void OnVideoBtn();
    void OnVideoSuccess(std::uint64_t opening);

protected:
    void Awake() override;

private:
    void ShowAward(const std::string& iconName, double num);
    void GrantAward(const std::string& iconName, double num);
    void OnCloseFadeInDone();

    std::uint64_t opening = 0;
    bool claimed = false;
};
