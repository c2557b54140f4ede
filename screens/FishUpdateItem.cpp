/*
 * Draws one fish kind's row from the model and turns taps on its buttons into purchases or video
 * requests. RefreshShow(type) binds the row to a kind; from then on Update redraws that kind each
 * frame, so the tap handlers only change the model and the next redraw shows the result. While no
 * kind is bound, neither the redraw nor a tap has any effect on the model. The video path has two
 * halves: the tap requests the video, and CountVideo does the counting when the callback runs.
 */
#include "screens/FishUpdateItem.h"

#include <algorithm>
#include <memory>

#include "engine/anim/FrameAnimation.h"
#include "engine/core/Log.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/EventCenter.h"
#include "framework/ResourceManager.h"
#include "game/EntryPort.h"
#include "game/GameEvents.h"
#include "game/GamePort.h"
#include "model/FishRunner.h"
#include "model/LevelItem.h"
#include "model/NumberFormatter.h"
#include "model/UserData.h"

namespace {

void Show(engine::Component* c, bool on)
{
    if (c) c->GetGameObject()->SetActive(on);
}

bool Shown(const engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }

void SetText(engine::Text* text, const std::string& value)
{
    if (text) text->SetText(value);
}

// Null stands for each kind of failure: no manager, no atlas or an exception from the lookup. The
// caller then leaves the picture alone.
std::shared_ptr<engine::Sprite> FishSprite(const std::string& name)
{
    auto* resources = framework::ResourceManager::Instance;
    if (!resources) return nullptr;
    try {
        auto atlas = resources->GetAsset<engine::SpriteAtlas>("tex-ui", "fish-ui");
        return atlas ? atlas->GetSprite(name) : nullptr;
    } catch (const std::exception&) {
        return nullptr;  // the atlas is not packed: the row keeps its picture
    }
}

// The listener keeps a Ref and tests it at each tap, so a tap that arrives after the row is gone
// does nothing.
void Listen(engine::Button* button, engine::Ref<FishUpdateItem> self, void (FishUpdateItem::*handler)())
{
    if (button)
        button->onClick.AddListener([self, handler] {
            if (self) (self.Get()->*handler)();
        });
}

}  // namespace

std::string FishUpdateItem::NameOf(const std::string& icon)
{
    std::string name = icon;
    std::replace(name.begin(), name.end(), '-', ' ');
    return name;
}

void FishUpdateItem::Awake()
{
    const engine::Ref<FishUpdateItem> self(this);
    Listen(UpgradeBtn, self, &FishUpdateItem::OnUpgradeBtn);
    Listen(UnlockBtn, self, &FishUpdateItem::OnUnlockBtn);
    Listen(VideoLockBtn, self, &FishUpdateItem::OnVideoLockBtn);
}

void FishUpdateItem::Update()
{
    if (fishSet) RefreshShow();
}

void FishUpdateItem::RefreshShow(FishType* type)
{
    fishSet = type;
    if (!fishSet) return;
    // Where there is no current level, the row previews the next one, so it still has a picture
    // and a price.
    currentFish = fishSet->levels.Current() ? fishSet->levels.Current() : fishSet->levels.Next();
    // Set straight to the new price, so a row bound to another kind does not climb from the
    // earlier kind's earnings.
    ShowFishEarn = currentFish ? currentFish->price : 0;
    SetText(fishEarn, NumberFormatter::Format(ShowFishEarn, 2) + "/piece");
    RefreshShow();
}

void FishUpdateItem::RefreshShow()
{
    if (!fishSet) return;
    auto* runner = FishRunner::Instance();
    const std::int32_t L = runner ? runner->userData->UserLevel() : 0;
    const double money = runner ? runner->userData->money() : 0;
    const std::int32_t N = fishSet->needLevel;
    const FishLevel* next = fishSet->levels.Next();
    currentFish = fishSet->levels.Current() ? fishSet->levels.Current() : fishSet->levels.Next();
    if (!currentFish) return;
    const bool open = fishSet->isOpen;

    // A closed kind uses the sprite named after the icon plus "1". If none is found, the old
    // picture and its size stay.
    if (fishIcon)
        if (auto sprite = FishSprite(open ? currentFish->icon : currentFish->icon + "1")) {
            fishIcon->sprite = sprite;
            fishIcon->SetNativeSize();
        }
    if (Image) Image->color = engine::ColorFromHtml(open ? kOpenTint : kClosedTint).value_or(Image->color);
    SetText(fishName, NameOf(currentFish->icon));
    UpdateFishEarn(currentFish->price);
    if (LevelTxt)
        if (auto* text = LevelTxt->GetComponent<engine::Text>())
            text->SetText(std::to_string(currentFish->Level) + "/4");

    // Later steps overrule earlier ones, so their order matters. At level 3 with needLevel 5 the
    // lock comes on first, then gives way to the video button if videos can be seen.
    Show(LockBtn, L < N);
    if (L < N && fishSet->CanSeeAd()) {
        Show(VideoLockBtn, true);
        Show(LockBtn, false);
        SetText(VideoLockCount, std::to_string(fishSet->SeenAdTimes()) + "/" + std::to_string(fishSet->needAdTimes));
    } else {
        Show(VideoLockBtn, false);
    }
    SetText(LockTxt, " Lv" + std::to_string(N));
    SetText(VideoLevelTxt, " Lv" + std::to_string(N));
    Show(FullLevelBtn, next == nullptr);
    Show(UnlockBtn, !open);
    if (next) {
        SetText(PriceTxt, NumberFormatter::Format(next->cost, 2));
        // A locked kind's levels cannot be bought, whatever the money.
        if (UpgradeBtn) UpgradeBtn->SetInteractable(open && next->cost <= money);
        // Both bounds are inclusive: with needLevel 5 and cost 100, level 5 and exactly 100 money
        // are enough.
        if (UnlockBtn) UnlockBtn->SetInteractable(L >= N && fishSet->cost <= money);
    }
    if (!open) SetText(UnlockPriceTxt, NumberFormatter::Format(fishSet->cost, 2));
    if (fishSet->CanOpenByAd() && N > 2) {
        Show(LockBtn, false);
        Show(VideoLockBtn, false);
    }
    // Must follow all the switches above, because it reads them back: the level text appears only
    // when none of these four buttons is on.
    if (LevelTxt)
        LevelTxt->SetActive(!Shown(UnlockBtn) && !Shown(FullLevelBtn) && !Shown(LockBtn) && !Shown(VideoLockBtn));
    // Wider than the kind's own isOpen: also true for a kind whose level is reached but which is
    // not bought yet.
    isOpen = open || L >= N;
}

// With 100 shown and a target of 200, successive frames show 110, 119 and 127.1. The step is per
// frame, so the climb takes less time at a higher frame rate.
void FishUpdateItem::UpdateFishEarn(double curFishEarn)
{
    // Climbs by a tenth of the gap each frame; falls at once.
    if (curFishEarn - ShowFishEarn > 0)
        ShowFishEarn += (curFishEarn - ShowFishEarn) * 0.1;
    else
        ShowFishEarn = curFishEarn;
    SetText(fishEarn, NumberFormatter::Format(ShowFishEarn, 2) + "/piece");
}

void FishUpdateItem::OnUpgradeBtn()
{
    if (!fishSet || !fishSet->isOpen || !fishSet->levels.UpgradeByMoney()) return;
    if (FishUpItemAnim) FishUpItemAnim->Play();
    if (UpgradeBtn) GamePort::ShowUiStarEffect(UpgradeBtn->GetTransform());
}

void FishUpdateItem::OnUnlockBtn()
{
    if (!fishSet || fishSet->isOpen) return;
    auto* runner = FishRunner::Instance();
    // With no runner this test is skipped and BuyWithMoney alone decides.
    if (runner && runner->userData->UserLevel() < fishSet->needLevel) return;
    if (!fishSet->BuyWithMoney() || !fishSet->isOpen) return;  // the tutorial step ends only on a real unlock
    if (UnlockBtn) GamePort::ShowUiStarEffect(UnlockBtn->GetTransform());
    framework::EventCenter::Instance().TriggerEvent(std::make_shared<ClickUnLockEvent>(this));
}

void FishUpdateItem::OnVideoLockBtn()
{
    auto* entry = EntryPort::Current();
    if (!entry || !fishSet) {
        if (!entry) engine::Log::Warning("FishUpdateItem: no game entry to show the video");
        return;
    }
    // Counted for the kind the video was asked for, even when the row shows another farm by then.
    FishType* kind = fishSet;
    // The callback holds only the kind, which belongs to the model, so it does not need the row to
    // be alive when the video ends.
    entry->ShowRewardBasedVideo([kind] { CountVideo(kind); }, 1);
}

void FishUpdateItem::OnUnlockVideoSuccess() { CountVideo(fishSet); }

void FishUpdateItem::CountVideo(FishType* kind)
{
    // The kind may have been bought with money while the video ran; such a video is not counted.
    if (!kind || kind->isOpen) return;
    kind->AddSeenAd();
    if (kind->CanOpenByAd()) kind->UnlockByAd();
}
