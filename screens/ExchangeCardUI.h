#pragma once
// The gift-card list: ten cards, made once with the screen; a card opens its detail screen.
#include <string>

#include "framework/UI.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

class ExchangeCardUI : public framework::UI {
public:
    static constexpr int kCardCount = 10;
    static constexpr int kColumns = 2;
    static constexpr float kGap = 40;

    std::string Name() const override { return "ExchangeCardUI"; }
    framework::UILayer Layer() const override { return framework::UILayer::UI_Full; }
    void Open(const framework::UIArgs& args) override;
    void Close(engine::TaskCompletionSource<bool> source) override;
    void BeCovered() override {}
    void DeCovered() override {}

    engine::Button* closeBtn = nullptr;
    engine::GameObject* ItemTemplete = nullptr;
    engine::Transform* ItemParent = nullptr;

    void CloseExchangePanel();

protected:
    void Awake() override;

private:
    void CreateCardItems();
};
