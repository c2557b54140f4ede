/*
 * Shows the gift card whose number arrives in CardArgs. Open stores the number and calls ShowCard,
 * which fills the title from CardName and the picture from ExchangeCardItem; closing hides the
 * screen by its popup name.
 */
#include "screens/CardUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"
#include "game/OpenArgs.h"
#include "model/Tracker.h"
#include "screens/ExchangeCardItem.h"

void CardUI::Awake()
{
    UI::Awake();
    if (closeBtn) closeBtn->onClick.AddListener({this, &CardUI::OnFirstButtonClick});
    if (redeemBtn) redeemBtn->onClick.AddListener({this, &CardUI::OnSecondButtonClick});
}

void CardUI::Open(const framework::UIArgs& args)
{
    GetGameObject()->SetActive(true);
    const auto* card = std::any_cast<CardArgs>(&args);
    // any_cast gives null when the arguments are missing or of another type; -1 then takes the
    // unknown-card path, which clears the picture and title.
    imageID = card ? card->ID : -1;
    ShowCard(imageID);
    Tracker::Track("Click_GiftCard");
}

void CardUI::ShowCard(int index)
{
    // Only ten cards exist: another number shows an empty card rather than reading past the table.
    const bool known = index >= 0 && index < static_cast<int>(CardName.size());
    if (!known) engine::Log::Error("CardUI: there is no gift card " + std::to_string(index));
    if (showImage) showImage->sprite = known ? ExchangeCardItem::CardSprite(index) : nullptr;
    if (title) title->SetText(known ? CardName[static_cast<std::size_t>(index)] : std::string());
}

void CardUI::OnFirstButtonClick()
{
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
}
