#include "screens/ExchangeCardUI.h"

#include "app/AudioPlayer.h"
#include "app/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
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
    Tracker::Track("Open_GiftCard");
    if (!ItemTemplete || !ItemParent) {
        engine::Log::Error("ExchangeCardUI: no card template or parent; the list stays empty");
        return;
    }
    for (int i = 0; i < kCardCount; ++i) {
        engine::GameObject* item = GetWorld()->Instantiate(*ItemTemplete, ItemParent->GetGameObject());
        item->SetActive(true);
        if (auto* card = item->GetComponent<ExchangeCardItem>()) card->ID = i;
    }
}

void ExchangeCardUI::Open(const framework::UIArgs&) { GetGameObject()->SetActive(true); }

void ExchangeCardUI::Close(engine::TaskCompletionSource<bool> source)
{
    if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(GameConst::SoundNames::CloseBtn);
    source.SetResult(true);
}

void ExchangeCardUI::CloseExchangePanel()
{
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
}
