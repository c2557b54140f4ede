#pragma once
// The gift-card list: ten cards, made once with the screen; a card opens its detail screen.
#include <string>

#include "framework/Popup.h"
#include "screens/CloseSound.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

class ExchangeCardUI : public framework::Popup {
public:
    static constexpr int kCardCount = 10;
    static constexpr int kColumns = 2;
    static constexpr float kGap = 40;

    ExchangeCardUI() : Popup("ExchangeCardUI", framework::UILayer::UI_Full, PlayCloseSound) {}
    void Open(const framework::UIArgs& args) override;

    engine::Button* closeBtn = nullptr;
    engine::GameObject* ItemTemplete = nullptr;
    engine::Transform* ItemParent = nullptr;

    void CloseExchangePanel();

protected:
    void Awake() override;

private:
    void CreateCardItems();
};
