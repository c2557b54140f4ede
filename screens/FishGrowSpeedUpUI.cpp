/*
 * Shows the growth speed of the current field and sells its next level. Update redraws through
 * RefreshView every frame, and both the drawing and the purchase ask CurrentField anew, so no
 * field pointer is kept between frames. RefreshView has two states: a next level with its target
 * and price, or full with the button off.
 */
#include "screens/FishGrowSpeedUpUI.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"
#include "game/FarmPort.h"
#include "game/GamePort.h"
#include "model/FishField.h"
#include "model/FishRunner.h"
#include "model/NumberFormatter.h"
#include "screens/PanelText.h"

namespace {

void SetActive(engine::GameObject* object, bool on)
{
    if (object) object->SetActive(on);
}

void SetText(engine::Text* text, const std::string& value)
{
    if (text) text->SetText(value);
}

}  // namespace

// The scene's farm wins when it has a field; otherwise the model's current one is used. Null comes
// back only when there is neither such a farm nor a runner.
FishField* FishGrowSpeedUpUI::CurrentField()
{
    if (auto* mgr = GamePort::Current())
        if (FarmPort* farm = mgr->currentFarm(); farm && farm->Field()) return farm->Field();
    auto* runner = FishRunner::Instance();
    return runner ? &runner->CurrentField() : nullptr;
}

void FishGrowSpeedUpUI::Awake()
{
    UI::Awake();
    const engine::Ref<FishGrowSpeedUpUI> self(this);
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (self) self->OnCloseBtn();
        });
    if (updateButton)
        updateButton->onClick.AddListener([self] {
            if (self) self->OnUpgradeSpeedBtn();
        });
}

void FishGrowSpeedUpUI::Update() { RefreshView(); }

void FishGrowSpeedUpUI::RefreshView()
{
    FishField* field = CurrentField();
    if (!field) return;
    const auto& speeds = field->createSpeeds;
    const auto* current = speeds.Current();
    // While no level is current, the speed reads 0.
    const std::string now = current ? PanelText::Decimal(current->createSpeed) : "0";
    SetText(currentTxt, now);
    if (const auto* next = speeds.Next()) {
        // FullGo and UpTo are opposites, and both branches set them, because a change of farm can
        // switch the panel either way.
        SetActive(FullGo, false);
        SetActive(UpTo, true);
        if (FullTxt) FullTxt->GetGameObject()->SetActive(false);
        SetText(targetTxt, PanelText::Decimal(next->createSpeed));
        SetText(upgradeCountTxt, NumberFormatter::Format(next->cost, 2));
        if (updateButton) updateButton->SetInteractable(speeds.CanOpenNext());
    } else {
        if (updateButton) updateButton->SetInteractable(false);
        SetText(upgradeCountTxt, "---");
        SetActive(FullGo, true);
        SetActive(UpTo, false);
        if (FullTxt) FullTxt->GetGameObject()->SetActive(true);
        SetText(FullTxt, now);
    }
}

void FishGrowSpeedUpUI::OnCloseBtn()
{
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
}

void FishGrowSpeedUpUI::OnUpgradeSpeedBtn()
{
    FishField* field = CurrentField();
    // The button may still be lit from the last frame: buy only what the money covers.
    if (!field || !field->createSpeeds.UpgradeByMoney()) return;
    if (updateButton) GamePort::ShowUiStarEffect(updateButton->GetTransform());
    // Shows the new level at once rather than at the next Update.
    RefreshView();
}
