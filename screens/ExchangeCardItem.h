#pragma once
// One card of the gift-card list: shows its picture and opens the card's detail screen.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

class ExchangeCardItem : public engine::Component {
public:
    engine::Button* redeenBtn = nullptr;
    engine::Image* iconImage = nullptr;
    std::int32_t ID = 0;

    void changeSprite(int index);
    void OnRedeemItemBtn();

    // The sprite "card" + index of atlas "UIAtlas" in bundle "tex-ui", or null (logged) when there is none.
    static std::shared_ptr<engine::Sprite> CardSprite(int index);

protected:
    void Awake() override;
    void Start() override { changeSprite(ID); }
};
