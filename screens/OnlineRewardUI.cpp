/*
 * Picks the dollar or coin look once in Open, then rewrites the remaining time on each Update from
 * the FishRunner singleton, until the button hides the popup by its name. Elements that were not
 * bound are skipped, and without a runner the coin look is used.
 */
#include "screens/OnlineRewardUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"
#include "model/FishRunner.h"
#include "model/OnlineAward.h"
#include "screens/MainUIRules.h"

void OnlineRewardUI::Awake()
{
    UI::Awake();
    if (OKBtn) OKBtn->onClick.AddListener(engine::Callback<void()>(this, &OnlineRewardUI::OnButtonClick));
}

void OnlineRewardUI::Open(const framework::UIArgs&)
{
    FishRunner* runner = FishRunner::Instance();
    const bool special = runner && runner->IsSpecialUser();
    if (TitleTxt) TitleTxt->SetText(special ? "Lots of dollar" : "Lots of coins");
    if (DollarIcon) DollarIcon->SetActive(special);
    if (CoinIcon) CoinIcon->SetActive(!special);
    // Fills in the time at once, so the popup does not open with an old text.
    Update();
}

void OnlineRewardUI::Update()
{
    FishRunner* runner = FishRunner::Instance();
    if (!runner || !CutTimeTxt) return;
    CutTimeTxt->SetText(MainUIRules::MinutesSeconds(runner->onlineAwards->RestTime()));
}

void OnlineRewardUI::OnButtonClick()
{
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
}
