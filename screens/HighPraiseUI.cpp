/*
 * Runs one round of the rating dialog: Open resets the stars and score and holds back both closing
 * and rating, SelectStar records the choice and frees the rate button, and OnRateClick reports and
 * stores it before choosing the next screen. The chosen star is kept as a zero-based index
 * throughout.
 */
#include "screens/HighPraiseUI.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"
#include "game/AudioPlayer.h"
#include "game/EntryPort.h"
#include "game/GameConst.h"
#include "game/LocalStorageMgr.h"
#include "model/Tracker.h"

void HighPraiseUI::Awake()
{
    UI::Awake();
    if (closeBtn) closeBtn->onClick.AddListener({this, &HighPraiseUI::OnPraiseCloseClick});
    if (rateBtn) rateBtn->onClick.AddListener({this, &HighPraiseUI::OnRateClick});
    // The star handlers hold a Ref and test it, so a click that arrives after the dialog is gone
    // does nothing.
    engine::Ref<HighPraiseUI> self(this);
    for (std::size_t i = 0; i < starBtn.size(); ++i)
        if (starBtn[i])
            starBtn[i]->onClick.AddListener([self, i] {
                if (self) self->SelectStar(static_cast<int>(i));
            });
}

void HighPraiseUI::Open(const framework::UIArgs&)
{
    GetGameObject()->SetActive(true);
    if (closeBtn) closeBtn->SetInteractable(false);
    if (closeImage) {
        closeImage->color = engine::Color{1, 1, 1, 0};
        // The close button stays dead for three seconds: two of delay, then one of fade-in.
        // Without an image there is no tween to wait for, so it is enabled at once.
        engine::Tweens::Color(closeImage, engine::Color::White(), 1.0f)
            .SetDelay(2.0f)
            .SetTarget(this)
            .OnComplete([this] { EnableCloseBtn(); });
    } else {
        EnableCloseBtn();
    }
    scoreNum = 0;
    for (engine::GameObject* star : stars)
        if (star) star->SetActive(false);
    if (rateBtn) rateBtn->SetInteractable(false);
}

void HighPraiseUI::EnableCloseBtn()
{
    if (closeBtn) closeBtn->SetInteractable(true);
}

void HighPraiseUI::SelectStar(int num)
{
    if (rateBtn) rateBtn->SetInteractable(true);
    // Index 2 lights stars 0, 1 and 2, so the player sees three stars.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(static_cast<int>(i) <= num);
    scoreNum = num;
}

void HighPraiseUI::OnPraiseCloseClick()
{
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
    if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(GameConst::SoundNames::GetCoin);
}

void HighPraiseUI::OnRateClick()
{
    auto* ui = framework::UIManager::Instance;
    if (ui) ui->Hide(Name());
    if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(GameConst::SoundNames::GetCoin);
    // The tracked number is the index: five stars are sent as "scorestar4".
    Tracker::Track("scorestar" + std::to_string(scoreNum));
    if (auto* settings = LocalStorageMgr::Instance()) settings->SetPraiseSave();
    if (OpensStorePage(scoreNum)) {
        if (EntryPort* entry = EntryPort::Current()) entry->HighPraise();
    } else if (ui) {
        ui->Open(GameConst::ThankUI);
    }
}
