/*
 * Builds the card list once in Awake and lays it out in two columns; Open only shows the screen.
 * Card number i gets ID i, which ExchangeCardItem turns into a picture and a detail screen.
 */
#include "screens/ExchangeCardUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"
#include "model/Tracker.h"
#include "screens/ExchangeCardItem.h"

void ExchangeCardUI::Awake()
{
    UI::Awake();
    if (closeBtn) closeBtn->onClick.AddListener({this, &ExchangeCardUI::CloseExchangePanel});
    CreateCardItems();
}

void ExchangeCardUI::CreateCardItems()
{
    // Tracked when the list is built, not in Open, and even if the list then stays empty.
    Tracker::Track("Open_GiftCard");
    if (!ItemTemplete || !ItemParent) {
        engine::Log::Error("ExchangeCardUI: no card template or parent; the list stays empty");
        return;
    }
    // Two columns from the top of the parent, one item size and a gap apart.
    auto* cell = dynamic_cast<engine::RectTransform*>(ItemTemplete->GetTransform());
    auto* area = dynamic_cast<engine::RectTransform*>(ItemParent);
    const engine::Vector2 size = cell ? cell->SizeDelta() : engine::Vector2{440, 260};
    // Half the parent's height less half an item: heights of 1500 and 260 give 620.
    const float top = area ? area->SizeDelta().y / 2 - size.y / 2 : 0;
    for (int i = 0; i < kCardCount; ++i) {
        engine::GameObject* item = GetWorld()->Instantiate(*ItemTemplete, ItemParent->GetGameObject());
        item->SetActive(true);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(item->GetTransform())) {
            // With items of 440 by 260 and a gap of 40, the columns sit at -240 and 240 and the
            // rows are 300 apart: card 3 lands on the right in the second row, at top - 300.
            const float column = i % kColumns == 0 ? -1.0f : 1.0f;
            rect->SetAnchoredPosition(
                {column * (size.x + kGap) / 2, top - static_cast<float>(i / kColumns) * (size.y + kGap)});
        }
        if (auto* card = item->GetComponent<ExchangeCardItem>()) card->ID = i;
    }
}

void ExchangeCardUI::Open(const framework::UIArgs&) { GetGameObject()->SetActive(true); }

void ExchangeCardUI::CloseExchangePanel()
{
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
}
