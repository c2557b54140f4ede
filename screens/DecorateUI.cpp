/*
 * Sells the four decorations and keeps their rows up to date. Awake binds the buttons, Open takes
 * the farm and the current field, and Update reads the field again and redraws the rows each
 * frame, so a purchase needs no refresh of its own. A buy handler checks CanBuyNext, then calls
 * BuyDecoration, which pays through the level list and tells the farm what changed. Model state
 * comes from FishRunner, scene actions go through FarmPort, and the helpers skip a null farm.
 */
#include "screens/DecorateUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/UIManager.h"
#include "game/AudioPlayer.h"
#include "game/FarmPort.h"
#include "game/GameConst.h"
#include "game/GamePort.h"
#include "model/Decor.h"
#include "model/FishField.h"
#include "model/FishRunner.h"
#include "model/NumberFormatter.h"
#include "model/UserData.h"
#include "screens/PanelText.h"

namespace {

// RefreshShow runs every frame, so the object is touched only when its state differs.
void SetActive(engine::GameObject* object, bool on)
{
    if (object && object->ActiveSelf() != on) object->SetActive(on);
}

void Sound(const char* name)
{
    if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(name);
}

// The next level can be bought now: the same rule that lights its button.
bool CanBuyNext(const LevelList<DecorItem>& list)
{
    const DecorItem* next = list.Next();
    return next && next->CanOpen();
}

void RemoveVisitors(FarmPort* farm)
{
    if (farm) farm->RemoveAllExpePeople();
}

void BarLevelUp(FarmPort* farm, const std::string& type)
{
    // A farm's template may lack the bar: then there is nothing to raise.
    if (farm) farm->BarLevelUp(type);
}

void CameraToDecorate(FarmPort* farm, const char* child)
{
    if (farm) farm->CameraToDecorate(child);
}

void RefreshSeats(FarmPort* farm, int level)
{
    if (farm) farm->RefreshSeatLevel(level);
}

}  // namespace

bool DecorateUI::ShowDecorationEffect(const DecorItem& item, std::string& text)
{
    if (item.type == DecorItem::Balloon || item.type == DecorItem::Gear) {
        // The addition is a fraction: 0.25 is handed on as 25 and shown as a percentage.
        text = "Price + " + PanelText::Decimal(item.addition * 100) + "%";
        return true;
    }
    if (item.type == DecorItem::SnackBar || item.type == DecorItem::IceCreamBar) {
        // Money per minute of the tap collections; no collection time gives no rate rather than infinity.
        const double average = (item.getMoneyTimeMin + item.getMoneyTimeMax) * 0.5;
        // With times 20 and 40 the average is 30, so a quantity of 100 gives 100 / 30 * 60 = 200
        // per minute.
        const double perMinute = average > 0 ? item.getMoneyQuantity / average * 60 : 0;
        // A rate that overflows to infinity or is not a number shows as 0.
        text = NumberFormatter::Format(std::isfinite(perMinute) ? perMinute : 0, 2) + "/min";
        return true;
    }
    return false;
}

// Seats sit one level above the gear, since seat level 1 means no gear: a current Level of 3 gives
// 4. An empty list, a first gear not yet open or no current gear gives 1.
int DecorateUI::GearSeatLevel(const LevelList<DecorItem>& gear)
{
    const DecorItem* current = gear.Current();
    if (gear.Empty() || !gear[0].isOpen || !current) return 1;
    return current->Level + 1;
}

void DecorateUI::Awake()
{
    UI::Awake();
    // The listeners copy this Ref and test it on a click, so a click that finds it empty calls
    // nothing. bind itself takes self by reference and so must not outlive Awake.
    const engine::Ref<DecorateUI> self(this);
    auto bind = [&self](engine::Button* button, void (DecorateUI::*handler)()) {
        if (button)
            button->onClick.AddListener([self, handler] {
                if (self) (self.Get()->*handler)();
            });
    };
    bind(CloseBtn, &DecorateUI::CloseDecoratePanel);
    bind(SnackBarBtn, &DecorateUI::OnSnackBarBtn);
    bind(BalloonBtn, &DecorateUI::OnBalloonBtn);
    bind(GearBtn, &DecorateUI::OnGearBtn);
    bind(IceCreamBarBtn, &DecorateUI::OnIceCreamBarBtn);
}

void DecorateUI::Open(const framework::UIArgs&)
{
    GetGameObject()->SetActive(true);
    // The open record names the farm, but the screen follows the camera's farm.
    auto* mgr = GamePort::Current();
    farm = engine::Ref<FarmPort>(mgr ? mgr->currentFarm() : nullptr);
    auto* runner = FishRunner::Instance();
    curField = runner ? &runner->CurrentField() : nullptr;
    RefreshShow();
}

void DecorateUI::Update()
{
    auto* runner = FishRunner::Instance();
    curField = runner ? &runner->CurrentField() : nullptr;
    RefreshShow();
}

void DecorateUI::RefreshShow()
{
    if (!curField || !curField->decoraters) return;
    DecorSet& set = *curField->decoraters;
    RefreshDecorationRow(set.snackBar, SnackBarBtn, SnackBarCostTxt, SnackBarTxt, SnackBarFullObj, SnackLock,
                         SnackLockTxt, SnackIconMask);
    RefreshDecorationRow(set.balloon, BalloonBtn, BalloonCostTxt, BalloonTxt, BalloonFullObj, BalloonLock,
                         BalloonLockTxt, BalloonIconMask);
    RefreshDecorationRow(set.gear, GearBtn, GearCostTxt, GearTxt, GearFullObj, GearLock, GearLockTxt, GearIconMask);
    RefreshDecorationRow(set.iceCreamBar, IceCreamBarBtn, IceCreamBarCostTxt, IceCreamBarTxt, IceCreamBarFullObj,
                         IceCreamLock, IceCreamLockTxt, IceCreamIconMask);
}

// The first item decides the lock, the level it asks for and the icon mask; the next item decides
// the price, effect and button. An empty list leaves the row as it was.
void DecorateUI::RefreshDecorationRow(const LevelList<DecorItem>& list, engine::Button* btn, engine::Text* costTxt,
                                      engine::Text* effectTxt, engine::GameObject* fullObj, engine::GameObject* lockObj,
                                      engine::Text* lockTxt, engine::GameObject* iconMask)
{
    if (list.Empty()) return;
    const DecorItem& first = list[0];
    auto* runner = FishRunner::Instance();
    // Without user data the level counts as 0, so a row that needs level 1 or more shows its lock.
    const int userLevel = runner && runner->userData ? runner->userData->UserLevel() : 0;
    SetActive(lockObj, userLevel < first.needLevel);
    if (const DecorItem* next = list.Next()) {
        if (costTxt) costTxt->SetText(NumberFormatter::Format(next->cost, 2));
        if (effectTxt) {
            std::string effect = effectTxt->text();
            if (ShowDecorationEffect(*next, effect)) effectTxt->SetText(effect);
        }
        if (btn) btn->SetInteractable(next->CanOpen());
    } else if (btn) {
        // Every level is bought: the last texts stay, the button buys nothing more.
        btn->SetInteractable(false);
    }
    SetActive(fullObj, list.Next() == nullptr);
    if (lockTxt) lockTxt->SetText("Lv" + std::to_string(first.needLevel));
    SetActive(iconMask, !first.isOpen);
}

// The first item decides the path: once it is open, UpgradeByMoney pays for the next level; before
// that, BuyWithMoney pays for the first. Either failure returns before the screen or the farm
// changes.
bool DecorateUI::BuyDecoration(LevelList<DecorItem>& list)
{
    if (list.Empty()) return false;
    DecorItem& first = list[0];
    const std::string type = first.type;
    const bool gear = type == DecorItem::Gear;
    auto* ui = framework::UIManager::Instance;
    if (first.isOpen) {
        if (!list.UpgradeByMoney()) return false;
        if (type == DecorItem::SnackBar || type == DecorItem::IceCreamBar) BarLevelUp(farm.Get(), type);
    } else {
        if (!first.BuyWithMoney()) return false;
        if (ui) ui->Hide(Name());
        // Gear has no camera move here; OnGearBtn refreshes the seats instead.
        if (type == DecorItem::SnackBar)
            CameraToDecorate(farm.Get(), "SnackBar");
        else if (type == DecorItem::Balloon)
            CameraToDecorate(farm.Get(), "Balloon");
        else if (type == DecorItem::IceCreamBar)
            CameraToDecorate(farm.Get(), "IceCreamBar");
        Sound(GameConst::SoundNames::SeatsUpBtn);
    }
    // Gear hides the screen on a later level too, while the bars and the balloon leave it open
    // then.
    if (gear) {
        if (ui) ui->Hide(Name());
        if (first.isOpen) Sound(GameConst::SoundNames::SeatsUpBtn);
    }
    return true;
}

void DecorateUI::OnSnackBarBtn()
{
    // The check comes before RemoveVisitors, so a click that cannot buy leaves the visitors where
    // they are.
    if (!curField || !curField->decoraters || !CanBuyNext(curField->decoraters->snackBar)) return;
    RemoveVisitors(farm.Get());
    BuyDecoration(curField->decoraters->snackBar);
}

void DecorateUI::OnBalloonBtn()
{
    if (!curField || !curField->decoraters || !CanBuyNext(curField->decoraters->balloon)) return;
    BuyDecoration(curField->decoraters->balloon);
}

void DecorateUI::OnGearBtn()
{
    if (!curField || !curField->decoraters || !CanBuyNext(curField->decoraters->gear)) return;
    auto& gear = curField->decoraters->gear;
    if (!BuyDecoration(gear)) return;
    auto* mgr = GamePort::Current();
    // Seats are refreshed after the purchase, since GearSeatLevel reads the list's current level.
    RefreshSeats(mgr ? mgr->currentFarm() : nullptr, GearSeatLevel(gear));
}

void DecorateUI::OnIceCreamBarBtn()
{
    // Same order as the snack bar: check, clear the visitors, then buy.
    if (!curField || !curField->decoraters || !CanBuyNext(curField->decoraters->iceCreamBar)) return;
    RemoveVisitors(farm.Get());
    BuyDecoration(curField->decoraters->iceCreamBar);
}

void DecorateUI::CloseDecoratePanel()
{
    if (auto* ui = framework::UIManager::Instance) ui->Hide(Name());
}
