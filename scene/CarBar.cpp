/*
 * Drives one bar by polling and by events: each Update looks the decoration up again and raises
 * the notice once money can be collected, while the item's createMoneyShow callback raises the
 * amount popups. A tap collects, takes the notice down and clears IsAdd, which lets the next
 * notice appear. Popup, burst and smoke go back to the pool through timers that hold checked
 * handles.
 */
#include "scene/CarBar.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "framework/UIManager.h"
#include "game/AudioPlayer.h"
#include "game/GameAssets.h"
#include "game/GameConst.h"
#include "game/GamePort.h"
#include "game/MainScreenPort.h"
#include "game/ObjectPool.h"
#include "game/SDKWrapper.h"
#include "model/Decor.h"
#include "model/FishField.h"
#include "model/FishRunner.h"
#include "model/NumberFormatter.h"
#include "scene/CoinPopup.h"
#include "scene/Farm.h"

namespace {

// Runs `action`, logging instead of letting a missing asset end the frame's update of the bar.
template <class F>
void Guarded(F&& action)
{
    // Covers only the time in which action itself runs; work handed to a timer needs a guard
    // inside the timer's callback, as in ShowMoney.
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

}  // namespace

// Chosen by the object's name: a bar with neither of the two names has no item. Update runs this
// afresh on each frame, so a field bound after Start is still found.
void CarBar::FindDecorator()
{
    decoraters = ownFarm && ownFarm->field ? ownFarm->field->decoraters.get() : nullptr;
    myDecorator = nullptr;
    if (!decoraters) return;
    if (Name() == "SnackBar") myDecorator = &decoraters->snackBar;
    if (Name() == "IceCreamBar") myDecorator = &decoraters->iceCreamBar;
}

DecorItem* CarBar::CurrentItem() const { return myDecorator ? myDecorator->Current() : nullptr; }

engine::Vector2 CarBar::WorldPosition2D() const { return GetTransform()->Position(); }

void CarBar::Start()
{
    FindDecorator();
    engine::Vector3 p = GetTransform()->Position();
    // Works out as y / 6, so a lower object gets a smaller z: y = -6 gives 0.5 * -2 = -1.
    GetTransform()->SetPosition({p.x, p.y, p.y / -12.0f * -2.0f});
    Subscribe(CurrentItem());
    if (engine::GameObject* car = GetGameObject()->FindChild("car")) {
        auto* renderer = car->GetOrAddComponent<engine::SpriteRenderer>();
        // Orders step by five per farm: farm 1 gets 2, farm 2 gets 7.
        if (ownFarm) renderer->sortingOrder = ownFarm->farmId() * 5 - 3;
    }
    if (auto* ui = framework::UIManager::Instance) mainUI = ui->GetUI("MainUI");
}

void CarBar::OnDestroy() { Unsubscribe(); }

// Moves the money callback to the item, dropping the old one first so that one item at a time
// feeds the popups. A null item keeps the present subscription; the same item again is ignored, or
// each payment would show two popups.
void CarBar::Subscribe(DecorItem* item)
{
    if (!item || item == subscribedItem) return;
    Unsubscribe();
    subscribedItem = item;
    subscription = item->createMoneyShow.Add([this](double money) { ShowMoney(money); });
}

void CarBar::Unsubscribe()
{
    // The items die with the model; once it is gone there is nothing left to unsubscribe from.
    if (subscribedItem && FishRunner::Instance()) subscribedItem->createMoneyShow.Remove(subscription);
    subscribedItem = nullptr;
    subscription = 0;
}

// Call it after the list's current item has changed: Update finds the decorator again but leaves
// the callback on the old item.
void CarBar::levelUp()
{
    FindDecorator();
    Subscribe(CurrentItem());
}

void CarBar::Update()
{
    FindDecorator();
    if (DecorItem* item = CurrentItem(); item && item->CanGetMoney()) ShowNotice();
    PlayBarSmoke();
}

void CarBar::ShowNotice()
{
    // Update calls this on each frame while money waits; the latch keeps the pop-in animation from
    // restarting.
    if (IsAdd) return;
    IsAdd = true;
    const engine::Vector2 at = WorldPosition2D();
    auto* mgr = GamePort::Current();
    // Only the farm whose id equals MaxFarm registers with the main screen here, while
    // SelfNoticePos is set for any farm.
    if (ownFarm && mgr && ownFarm->farmId() == mgr->MaxFarm())
        if (auto* ui = dynamic_cast<MainScreenPort*>(mainUI.Get())) ui->AddNoticePos(at.x, at.y);
    SelfNoticePos = at;
    if (!Notice) return;
    Notice->SetActive(true);
    if (auto* skeleton = Notice->GetComponent<engine::SkeletonAnimation>()) {
        if (auto entry = skeleton->SetAnimation(0, "jinbitanchu", false)) {
            engine::Ref<engine::SkeletonAnimation> held(skeleton);
            entry->Complete.Add([held](engine::TrackEntry&) {
                if (auto* s = held.Get()) s->SetAnimation(0, "jinbizhuan", true);
            });
        }
    }
}

void CarBar::HideNotice()
{
    const engine::Vector2 at = WorldPosition2D();
    if (auto* ui = dynamic_cast<MainScreenPort*>(mainUI.Get())) ui->RemoveNoticePos(at.x, at.y);
    // Zero stands for no notice: RemoveBeforePos and AddNewPos then do nothing.
    SelfNoticePos = {0, 0};
    if (Notice) Notice->SetActive(false);
}

// First half of moving a bar with its notice up. It keeps SelfNoticePos, because AddNewPos takes a
// zero there as no notice, and it must come before AddNewPos, which overwrites the old position.
void CarBar::RemoveBeforePos()
{
    if (SelfNoticePos == engine::Vector2{0, 0}) return;
    if (auto* ui = dynamic_cast<MainScreenPort*>(mainUI.Get())) ui->RemoveNoticePos(SelfNoticePos.x, SelfNoticePos.y);
}

void CarBar::AddNewPos(engine::Vector3 position)
{
    if (SelfNoticePos == engine::Vector2{0, 0}) return;
    if (auto* ui = dynamic_cast<MainScreenPort*>(mainUI.Get())) ui->AddNoticePos(position.x, position.y);
    SelfNoticePos = position;
}

engine::Rect CarBar::TapArea() const
{
    const engine::Vector3 p = GetTransform()->Position();
    return {p.x - kTapHalfWidth, p.y - kTapHalfHeight, 2 * kTapHalfWidth, 2 * kTapHalfHeight};
}

// With the bar at (10, 2), a tap counts for x between 9 and 11 and y between 1.5 and 2.5. A hit
// returns true even without a current item: the notice goes and the burst plays, but no amount is
// shown.
bool CarBar::IsClickHere(engine::Vector3 worldPosition)
{
    if (!GetGameObject()->ActiveInHierarchy() || !IsAdd) return false;
    const engine::Rect area = TapArea();
    if (!(worldPosition.x > area.x && worldPosition.x < area.XMax() && worldPosition.y > area.y &&
          worldPosition.y < area.YMax()))
        return false;
    Guarded([] {
        if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(GameConst::SoundNames::GetCoin);
    });
    DecorItem* item = CurrentItem();
    if (item) item->GetMoney();
    HideNotice();
    if (item) ShowMoney(item->getMoneyQuantity);
    PlayCoinBoom();
    CountClickForAd();
    IsAdd = false;
    return true;
}

engine::GameObject* CarBar::GetCoinPopup()
{
    if (auto* pool = ObjectPool::Instance())
        if (engine::GameObject* popup = pool->Get("CoinPopup")) return popup;
    engine::GameObject* popup = GameAssets::Instantiate("prefab", "coin_effect");
    popup->GetTransform()->SetPosition({0, 100, 0});
    return popup;
}

void CarBar::ShowMoney(double money)
{
    GetWorld()->Timers().ScheduleOnce(this, kPopupDelay, [this, money] {
        Guarded([&] {
            engine::GameObject* popup = GetCoinPopup();
            popup->GetTransform()->SetPosition(GetTransform()->Position());
            std::string text = "+";
            text += NumberFormatter::Format(money, 2);
            if (auto* coin = popup->GetComponent<CoinPopup>()) coin->PlayAnimation(text);
            engine::Ref<engine::GameObject> held(popup);
            // Owned by the popup: it goes back to its pool even when this bar is gone by then.
            GetWorld()->Timers().ScheduleOnce(popup, kPopupLife, [held] {
                if (auto* pool = ObjectPool::Instance()) pool->Set("CoinPopup", held.Get());
            });
        });
    });
}

void CarBar::PlayCoinBoom()
{
    Guarded([&] {
        engine::GameObject* burst = GamePort::getCionBoomEffect();
        burst->SetParent(GetGameObject(), false);
        burst->GetTransform()->SetLocalPosition({0, 3, 0});
        burst->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        if (engine::GameObject* first = burst->GetChild(0)) first->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        engine::Ref<engine::GameObject> held(burst);
        GetWorld()->Timers().ScheduleOnce(burst, kCoinBoomLife, [held] {
            if (auto* pool = ObjectPool::Instance()) pool->Set("coinBoomEffect_new", held.Get());
        });
    });
}

// clickIndex flips between 0 and 1: the first tap gives 1 and returns, the second gives 0 and
// schedules the interstitial. The callback captures nothing, so it doesn't depend on the bar still
// being there.
void CarBar::CountClickForAd()
{
    clickIndex = (clickIndex + 1) % 2;
    if (clickIndex != 0) return;
    GetWorld()->Timers().After(kInterstitialDelay, [] {
        if (auto* sdk = SDKWrapper::Instance()) sdk->ShowInterstitial(1);
    });
}

void CarBar::SetChildScale(engine::Transform* parent, float scale)
{
    if (!parent) return;
    for (engine::GameObject* child : parent->GetGameObject()->GetChildren())
        child->GetTransform()->SetLocalScale({scale, scale, scale});
}

void CarBar::PlayBarSmoke()
{
    if (IsPlayBarSmoke) return;
    // Set before the farm check, so the smoke gets one chance: a bar first updated while
    // isAfterFifthFrame is false goes without it as long as this flag stays set.
    IsPlayBarSmoke = true;
    if (!ownFarm || !ownFarm->isAfterFifthFrame) return;
    Guarded([&] {
        engine::GameObject* smoke = GamePort::GetSmokeEffect();
        smoke->GetTransform()->SetPosition(GetTransform()->Position());
        engine::Transform* first = smoke->GetChild(0) ? smoke->GetChild(0)->GetTransform() : nullptr;
        SetChildScale(first, 2);
        engine::Ref<engine::GameObject> held(smoke);
        GetWorld()->Timers().ScheduleOnce(smoke, kSmokeLife, [held] {
            engine::GameObject* s = held.Get();
            if (!s) return;
            // Undoes the doubling before pooling, or the next user of this smoke would get it
            // enlarged.
            SetChildScale(s->GetChild(0) ? s->GetChild(0)->GetTransform() : nullptr, 1);
            if (auto* pool = ObjectPool::Instance()) pool->Set(s->Name(), s);
        });
    });
}
