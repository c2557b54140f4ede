#pragma once
// The decoration shop of the farm under the camera: one row per decoration (snack bar, balloon, gear, ice-cream
// bar) with its lock, the price and effect of its next level, a buy button and a full mark. Buying a first level
// closes the screen and shows the decoration on the farm; a later level raises it in place.
#include <string>

#include "framework/Popup.h"
#include "model/LevelItem.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class DecorItem;
class FarmPort;
class FishField;

class DecorateUI : public framework::Popup {
public:
    DecorateUI() : Popup("DecorateUI", framework::UILayer::UI_Full) {}
    void Open(const framework::UIArgs& args) override;

    void RefreshShow();
    void CloseDecoratePanel();
    void OnSnackBarBtn();
    void OnBalloonBtn();
    void OnGearBtn();
    void OnIceCreamBarBtn();

    // The next level's effect: "Price + N%" for the balloon and the gear, money per minute for the bars; false
    // (text untouched) for another type.
    static bool ShowDecorationEffect(const DecorItem& item, std::string& text);
    // The seat level the gear list gives the farm's seats: 1 while no gear is owned.
    static int GearSeatLevel(const LevelList<DecorItem>& gear);

    engine::Button* CloseBtn = nullptr;
    engine::GameObject* SnackIconMask = nullptr;
    engine::Text* SnackBarTxt = nullptr;
    engine::Text* SnackBarCostTxt = nullptr;
    engine::Button* SnackBarBtn = nullptr;
    engine::GameObject* SnackBarFullObj = nullptr;
    engine::GameObject* SnackLock = nullptr;
    engine::Text* SnackLockTxt = nullptr;
    engine::GameObject* BalloonIconMask = nullptr;
    engine::Text* BalloonTxt = nullptr;
    engine::Text* BalloonCostTxt = nullptr;
    engine::Button* BalloonBtn = nullptr;
    engine::GameObject* BalloonFullObj = nullptr;
    engine::GameObject* BalloonLock = nullptr;
    engine::Text* BalloonLockTxt = nullptr;
    engine::GameObject* GearIconMask = nullptr;
    engine::Text* GearTxt = nullptr;
    engine::Text* GearCostTxt = nullptr;
    engine::Button* GearBtn = nullptr;
    engine::GameObject* GearFullObj = nullptr;
    engine::GameObject* GearLock = nullptr;
    engine::Text* GearLockTxt = nullptr;
    engine::GameObject* IceCreamIconMask = nullptr;
    engine::Text* IceCreamBarTxt = nullptr;
    engine::Text* IceCreamBarCostTxt = nullptr;
    engine::Button* IceCreamBarBtn = nullptr;
    engine::GameObject* IceCreamBarFullObj = nullptr;
    engine::GameObject* IceCreamLock = nullptr;
    engine::Text* IceCreamLockTxt = nullptr;

    FishField* curField = nullptr;
    engine::Ref<FarmPort> farm;

protected:
    void Awake() override;
    void Update() override;

private:
    void RefreshDecorationRow(const LevelList<DecorItem>& list, engine::Button* btn, engine::Text* costTxt,
                              engine::Text* effectTxt, engine::GameObject* fullObj, engine::GameObject* lockObj,
                              engine::Text* lockTxt, engine::GameObject* iconMask);
    // True when a level was bought.
    bool BuyDecoration(LevelList<DecorItem>& list);
};
