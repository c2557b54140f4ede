#pragma once
// The fish panel of a farm: one row per fish kind, and the pond growth step in its header.
#include <vector>

#include "framework/Popup.h"
#include "screens/CloseSound.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class FishField;
class FishUpdateItem;

class FishLevelUpUI : public framework::Popup {
public:
    FishLevelUpUI() : Popup("FishLevelUpUI", framework::UILayer::UI_Full, PlayCloseSound) {}
    void Open(const framework::UIArgs& args) override;

    void Refresh();
    void RefreshGrowSpeed();
    void ScrollToItem(int index);
    void CloseFishPanel();
    void OnGrowSpeedBtn();

    // The content's list position for `index` leading open rows.
    static float ScrollY(int index, float contentHeight, float windowHeight);

    engine::Text* fishGrowSpeedTxt = nullptr;
    engine::Button* fishGrowSpeedBtn = nullptr;
    engine::GameObject* fishGrowSpeedMask = nullptr;
    engine::Text* priceUpgradeTxt = nullptr;
    engine::GameObject* fullLevel = nullptr;
    engine::GameObject* ItemTemplete = nullptr;
    engine::Transform* ItemParent = nullptr;
    engine::RectTransform* ScrollViewRtf = nullptr;
    engine::RectTransform* contentRtf = nullptr;
    engine::Button* closeBtn = nullptr;
    std::vector<engine::Ref<FishUpdateItem>> fishUpdateItems;
    FishField* currentField = nullptr;  // the model's, which outlives the panel

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
