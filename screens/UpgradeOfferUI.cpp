/*
 * Runs one popup flow for the speed, seat and price offers: the base class handles opening, the
 * buttons and the claim, while the derived classes supply the texts and the purchase on one level
 * list. Open clears the claim and raises the open count; after that the close button or a video
 * success takes the claim, and whichever comes later does nothing. The current farm is looked up
 * again at each step, so a purchase goes to the farm that is current at that moment.
 */
#include "screens/UpgradeOfferUI.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"
#include "game/EntryPort.h"
#include "game/FarmLink.h"
#include "model/FishField.h"
#include "model/FishRunner.h"
#include "screens/PanelText.h"

namespace {

FishField* CurrentField()
{
    // Null when there is no runner; the callers then leave out the texts or the purchase, but the
    // popup still opens and closes.
    auto* runner = FishRunner::Instance();
    return runner ? &runner->CurrentField() : nullptr;
}

}  // namespace

void UpgradeOfferUI::Awake()
{
    UI::Awake();
    const engine::Ref<UpgradeOfferUI> self(this);
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (self) self->OnCloseBtn();
        });
    if (videoButton)
        videoButton->onClick.AddListener([self] {
            if (self) self->OnVideoBtn();
        });
}

void UpgradeOfferUI::Open(const framework::UIArgs&)
{
    GetGameObject()->SetActive(true);
    claimed = false;
    ++openCount;
    if (closeBtn) closeBtn->SetInteractable(false);
    if (closeImage) {
        // Ends a fade left from an earlier open, whose completion would otherwise enable the close
        // button too early. SetTarget below ties the new fade to the same image, so the next open
        // can find and end it.
        engine::Tweens::Kill(closeImage);
        closeImage->color = engine::Color(1, 1, 1, 0);
        engine::Tweens::Color(closeImage, engine::Color(1, 1, 1, 1), 1.0f)
            .SetDelay(1.0f)
            .SetTarget(closeImage)
            .OnComplete([self = engine::Ref<UpgradeOfferUI>(this)] {
                if (self) self->EnableCloseBtn();
            });
    } else {
        // Without an image there is no fade whose end could enable the button, so it is enabled at
        // once.
        EnableCloseBtn();
    }
    if (FishField* field = CurrentField()) {
        if (levelText1) levelText1->SetText(CurrentText(*field));
        if (levelText2) levelText2->SetText(OfferText(*field));
    }
}

void UpgradeOfferUI::EnableCloseBtn()
{
    if (closeBtn) closeBtn->SetInteractable(true);
}

void UpgradeOfferUI::OnCloseBtn()
{
    if (claimed) return;
    claimed = true;
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
    // Closing buys one level when the money is there; nothing otherwise.
    if (FishField* field = CurrentField()) BuyOneLevel(*field);
}

void UpgradeOfferUI::OnVideoBtn()
{
    if (claimed) return;
    auto* entry = EntryPort::Current();
    if (!entry) {
        engine::Log::Warning(Name() + ": no game entry to show the video");
        return;
    }
    const engine::Ref<UpgradeOfferUI> self(this);
    // The callback keeps the count of this open: if the video was asked for in open 1 and the
    // popup is now in open 2, the success is dropped. The claim is not taken here, so without a
    // success the close button can still collect.
    const std::uint64_t open = openCount;
    entry->ShowRewardBasedVideo(
        [self, open] {
            if (self && self->openCount == open) self->OnVideoSuccess();
        },
        VideoPoint());
}

void UpgradeOfferUI::OnVideoSuccess()
{
    if (claimed) return;
    claimed = true;
    // With a single closed level left only that one opens.
    if (FishField* field = CurrentField()) BuyTwoLevelsByAd(*field);
    // Runs after the purchase, so that the farm's reaction finds the new levels.
    AfterVideoLevels();
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
}

std::string SpeedUpgradeUI::CurrentText(const FishField& field) const
{
    const auto* current = field.catchSpeeds.Current();
    return current ? PanelText::Decimal(current->showLevel) : "---";
}

std::string SpeedUpgradeUI::OfferText(const FishField& field) const
{
    const auto* current = field.catchSpeeds.Current();
    // The offer is shown as showLevel plus 1 with one decimal, so 1.5 becomes 2.5.
    return current ? PanelText::OneDecimal(current->showLevel + 1) : "---";
}

bool SpeedUpgradeUI::BuyOneLevel(FishField& field) { return field.catchSpeeds.UpgradeByMoney(); }
void SpeedUpgradeUI::BuyTwoLevelsByAd(FishField& field) { field.catchSpeeds.UpgradeByAd(); }
// The current farm's characters show the faster catch, as after the main screen's speed upgrade.
void SpeedUpgradeUI::AfterVideoLevels()
{
    // The hook may be empty, so it is tested before the call.
    if (auto& speedUp = FarmLink::Current().onSpeedUp) speedUp();
}

std::string SeatsUpgradeUI::CurrentText(const FishField& field) const
{
    const auto* current = field.seats.Current();
    return current ? PanelText::Decimal(current->Level) : "---";
}

std::string SeatsUpgradeUI::OfferText(const FishField& field) const
{
    const auto* current = field.seats.Current();
    // Seats count whole levels: at Level 3 the offer reads 5.
    return current ? PanelText::Decimal(current->Level + 2) : "---";
}

bool SeatsUpgradeUI::BuyOneLevel(FishField& field) { return field.seats.UpgradeByMoney(); }
void SeatsUpgradeUI::BuyTwoLevelsByAd(FishField& field) { field.seats.UpgradeByAd(); }

std::string PriceUpgradeUI::CurrentText(const FishField& field) const
{
    const auto* current = field.additions.Current();
    return current ? PanelText::Decimal(current->addition) : "---";
}

std::string PriceUpgradeUI::OfferText(const FishField& field) const
{
    const auto* current = field.additions.Current();
    // The float 0.2f widened to double is slightly above 0.2, about 0.200000003; the one-decimal
    // text hides that, so 1.4 is offered as 1.6.
    return current ? PanelText::OneDecimal(current->addition + static_cast<double>(0.2f)) : "---";
}

bool PriceUpgradeUI::BuyOneLevel(FishField& field) { return field.additions.UpgradeByMoney(); }
void PriceUpgradeUI::BuyTwoLevelsByAd(FishField& field) { field.additions.UpgradeByAd(); }
