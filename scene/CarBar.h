#pragma once
// A bar of a farm (snack bar or ice-cream bar). It mirrors its decoration's two money timers: a "+amount" popup
// rises whenever the decoration makes money on its own, and a coin notice pops up (and is registered with the
// main screen's side arrows) when the collect timer is done. A tap on the bar with its notice up collects.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "model/Callback.h"
#include "scene/IClickable.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class DecorItem;
class DecorSet;
class Farm;
namespace framework {
class UI;
}
template <class T>
class LevelList;

class CarBar : public engine::Component, public IClickable {
public:
    static constexpr float kTapHalfWidth = 1.0f;
    static constexpr float kTapHalfHeight = 0.5f;
    static constexpr float kPopupDelay = 1.0f;
    static constexpr float kPopupLife = 0.9f;
    static constexpr float kCoinBoomLife = 0.8f;
    static constexpr float kInterstitialDelay = 1.9f;
    static constexpr float kSmokeLife = 1.0f;

    Farm* ownFarm = nullptr;
    engine::GameObject* Notice = nullptr;
    bool IsAdd = false;
    DecorSet* decoraters = nullptr;
    engine::Vector2 SelfNoticePos{0, 0};
    LevelList<DecorItem>* myDecorator = nullptr;
    // The main screen found at start, held by a checked handle; told through its port.
    engine::Ref<framework::UI> mainUI;
    bool IsPlayBarSmoke = false;
    int clickIndex = 0;

    // The collect tap: only on an active bar with its notice up, within 1 by 0.5 units of it (bounds exclusive).
    bool IsClickHere(engine::Vector3 worldPosition) override;
    // The world box a tap lands on.
    engine::Rect TapArea() const;
    // Follows the decoration to its new current level: the money popups come from that item from now on.
    void levelUp();
    void RemoveBeforePos();
    void AddNewPos(engine::Vector3 position);
    // The decoration's current item (null until the farm's field is bound and the decoration open).
    DecorItem* CurrentItem() const;

    // Sets the local scale of every direct child of `parent` to `scale` on all axes.
    static void SetChildScale(engine::Transform* parent, float scale);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindDecorator();
    void ShowNotice();
    void HideNotice();
    void ShowMoney(double money);
    void PlayCoinBoom();
    void CountClickForAd();
    void PlayBarSmoke();
    static engine::GameObject* GetCoinPopup();
    void Subscribe(DecorItem* item);
    void Unsubscribe();
    engine::Vector2 WorldPosition2D() const;

    DecorItem* subscribedItem = nullptr;
    CallbackList<double>::Token subscription = 0;
};
