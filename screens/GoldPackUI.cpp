#include "screens/GoldPackUI.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"
#include "game/GamePort.h"
#include "model/Buff.h"
#include "model/FishRunner.h"
#include "model/NumberFormatter.h"

void GoldPackUI::Awake()
{
    UI::Awake();
    if (claimBtn)
        claimBtn->onClick.AddListener([self = engine::Ref<GoldPackUI>(this)] {
            if (self) self->OnClaimBtn();
        });
}

void GoldPackUI::Open(const framework::UIArgs&)
{
    GetGameObject()->SetActive(true);
    auto* runner = FishRunner::Instance();
    buff = runner && runner->buffs ? runner->buffs->moneyCase.get() : nullptr;
    if (goldText) goldText->SetText(buff ? NumberFormatter::Format(buff->Money(), 3) : "0");
}

void GoldPackUI::OnClaimBtn()
{
    // The money of the moment of the claim is credited, which may differ from the one shown at open.
    if (buff) buff->Use();
    buff = nullptr;  // one claim per open
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
    GamePort::playCionBoomEffect(0);
}
