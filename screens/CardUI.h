/*
 * Declares the detail screen and keeps the table of card titles. A card number is the shared key:
 * it indexes CardName and also picks the sprite in ShowCard, so both must keep the same order.
 */
#pragma once
// One gift card in detail: its picture and title, and a redeem button that does nothing.
#include <array>
#include <string>

#include "framework/Popup.h"
#include "screens/CloseSound.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class CardUI : public framework::Popup {
public:
    CardUI() : Popup("CardUI", framework::UILayer::UI_Full, PlayCloseSound) {}
    void Open(const framework::UIArgs& args) override;

    engine::Button* closeBtn = nullptr;
    engine::Button* redeemBtn = nullptr;
    engine::Image* showImage = nullptr;
    engine::Text* title = nullptr;
    // Holds -1 after an open without CardArgs.
    int imageID = 0;
    // Position is the card number: entry 4 goes with sprite card4. The ten entries match
    // kCardCount in ExchangeCardUI; a card beyond them would open with an empty title and no
    // picture.
    const std::array<std::string, 10> CardName = {"$50 Adidas Gift Card",  "$50 AMC Theatres",
                                                  "$50 Amazon Gift Card",  "$50 Google Play Gift Code",
                                                  "$50 Nike Gift Card",    "$50 PayPal Payment - Global",
                                                  "$50 SEPHORA Gift Card", "$50 Starbucks Gift Card",
                                                  "$50 Target Gift Card",  "$50 Walmart Gift Card"};

    void ShowCard(int index);
    void OnFirstButtonClick();
    void OnSecondButtonClick() {}

protected:
    void Awake() override;
};
