/*
 * Lists the fish kinds of the farm given to Open and sells its growth speed. Open stores the
 * field, makes or refreshes the rows, scrolls by the number of open kinds and plays a sound, while
 * Update redraws only the growth part. The growth button pays through createSpeeds and leaves the
 * redraw to the next Update.
 */
#include "screens/FishLevelUpUI.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"
#include "game/AudioPlayer.h"
#include "game/GameConst.h"
#include "game/GamePort.h"
#include "game/OpenArgs.h"
#include "model/FishField.h"
#include "model/NumberFormatter.h"
#include "screens/FishUpdateItem.h"
#include "screens/PanelText.h"

namespace {

void PlaySound(const char* name)
{
    if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(name);
}

void SetActive(engine::GameObject* object, bool on)
{
    if (object) object->SetActive(on);
}

}  // namespace

// Moves a tenth of the hidden height per index, and 50 less for indexes under 6. With a content of
// 2000 and a window of 1000, index 0 gives -50, index 3 gives 250 and index 6 gives 600.
float FishLevelUpUI::ScrollY(int index, float contentHeight, float windowHeight)
{
    const float y = static_cast<float>(index) * 0.1f * (contentHeight - windowHeight);
    return index < 6 ? y - 50 : y;
}

void FishLevelUpUI::Awake()
{
    UI::Awake();
    const engine::Ref<FishLevelUpUI> self(this);
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (self) self->CloseFishPanel();
        });
    if (fishGrowSpeedBtn)
        fishGrowSpeedBtn->onClick.AddListener([self] {
            if (self) self->OnGrowSpeedBtn();
        });
}

// The shared "tex-ui" bundle is not released here: this panel never took a reference to it.
void FishLevelUpUI::OnDestroy() {}

void FishLevelUpUI::Open(const framework::UIArgs& args)
{
    GetGameObject()->SetActive(true);
    const auto* given = std::any_cast<FishLevelUpArgs>(&args);
    if (!given || !given->field) engine::Log::Error("FishLevelUpUI opened without its farm (FishLevelUpArgs)");
    // Without a field the panel still opens; both refreshes below then return at once.
    currentField = given ? given->field : nullptr;
    Refresh();
    RefreshGrowSpeed();
    PlaySound(GameConst::SoundNames::OpenBoss);
}

void FishLevelUpUI::Update() { RefreshGrowSpeed(); }

void FishLevelUpUI::Refresh()
{
    if (!currentField) return;
    auto& kinds = currentField->fishTypes;
    // Rows follow the order of the kinds: an existing row is refreshed for kind i, and a missing
    // one is made from the template and appended.
    for (std::int32_t i = 0; i < kinds.Count(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (index < fishUpdateItems.size() && fishUpdateItems[index]) {
            fishUpdateItems[index]->RefreshShow(kinds.At(i));
            continue;
        }
        // Without a template the method ends here, so the list is not scrolled either.
        if (!ItemTemplete) return;
        engine::GameObject* row =
            engine::Instantiate(*ItemTemplete, ItemParent ? ItemParent->GetGameObject() : nullptr);
        row->SetActive(true);
        // Rows stack downwards from the top of the list, one template height apart.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(row->GetTransform()))
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, -static_cast<float>(i) * rect->SizeDelta().y});
        auto* item = row->GetComponent<FishUpdateItem>();
        if (!item) return;
        item->RefreshShow(kinds.At(i));
        fishUpdateItems.emplace_back(item);
    }
    // Counts open rows from the top and stops at the first closed one: open, open, closed, open
    // gives 2, the index of the closed row.
    int open = 0;
    for (const auto& item : fishUpdateItems) {
        if (!item || !item->isOpen) break;
        ++open;
    }
    ScrollToItem(open);
}

void FishLevelUpUI::ScrollToItem(int index)
{
    if (!contentRtf || !ScrollViewRtf) return;
    contentRtf->SetLocalPosition({0, ScrollY(index, contentRtf->SizeDelta().y, ScrollViewRtf->SizeDelta().y), 0});
}

void FishLevelUpUI::RefreshGrowSpeed()
{
    if (!currentField) return;
    const auto& speeds = currentField->createSpeeds;
    if (speeds.Next()) {
        const bool affordable = speeds.CanOpenNext();
        if (fishGrowSpeedBtn) fishGrowSpeedBtn->SetInteractable(affordable);
        // The mask marks a price the player cannot pay yet; at the last level it gives way to the
        // full mark.
        SetActive(fishGrowSpeedMask, !affordable);
        SetActive(fullLevel, false);
        if (priceUpgradeTxt) priceUpgradeTxt->SetText(NumberFormatter::Format(speeds.Next()->cost, 2));
    } else {
        if (fishGrowSpeedBtn) fishGrowSpeedBtn->SetInteractable(false);
        if (priceUpgradeTxt) priceUpgradeTxt->SetText("");
        SetActive(fullLevel, true);
        SetActive(fishGrowSpeedMask, false);
    }
    const auto* current = speeds.Current();
    if (fishGrowSpeedTxt)
        fishGrowSpeedTxt->SetText(PanelText::Decimal(current ? current->createSpeed : 0) + " fish/min");
}

void FishLevelUpUI::CloseFishPanel()
{
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
}

void FishLevelUpUI::OnGrowSpeedBtn()
{
    // A refused payment ends here, with no star effect.
    if (!currentField || !currentField->createSpeeds.UpgradeByMoney()) return;
    if (fishGrowSpeedBtn) GamePort::ShowUiStarEffect(fishGrowSpeedBtn->GetTransform());
}
