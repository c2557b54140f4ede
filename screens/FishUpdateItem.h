#pragma once
// One row of the fish panel: a fish kind's picture, name, money per catch and level, with the buttons to unlock it
// (money or videos) and to buy its next level. Recomputed from the model every frame.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class FrameAnimation;
class GameObject;
class Image;
class Text;
}  // namespace engine
class FishLevel;
class FishType;

class FishUpdateItem : public engine::Component {
public:
    static constexpr const char* kOpenTint = "#F6C664";
    static constexpr const char* kClosedTint = "#959595";

    engine::Image* fishIcon = nullptr;
    engine::Text* fishName = nullptr;
    engine::Text* fishEarn = nullptr;
    engine::FrameAnimation* FishUpItemAnim = nullptr;
    double ShowFishEarn = 0;
    engine::Button* UpgradeBtn = nullptr;
    engine::Text* PriceTxt = nullptr;
    engine::Button* UnlockBtn = nullptr;
    engine::Text* UnlockPriceTxt = nullptr;
    engine::Button* FullLevelBtn = nullptr;
    engine::Button* LockBtn = nullptr;
    engine::Text* LockTxt = nullptr;
    engine::Image* Image = nullptr;
    engine::Button* VideoLockBtn = nullptr;
    engine::Text* VideoLevelTxt = nullptr;
    engine::Text* VideoLockCount = nullptr;
    engine::GameObject* LevelTxt = nullptr;
    bool isOpen = false;
    FishType* fishSet = nullptr;  // the model's, which outlives the panel
    FishLevel* currentFish = nullptr;

    void RefreshShow(FishType* type);
    void RefreshShow();
    void UpdateFishEarn(double curFishEarn);
    void OnUpgradeBtn();
    void OnUnlockBtn();
    void OnVideoLockBtn();
    void OnUnlockVideoSuccess();

    // The shown name of a kind: its icon name with blanks for dashes.
    static std::string NameOf(const std::string& icon);

    // One more video seen for `kind`; it opens by video once enough are seen.
    static void CountVideo(FishType* kind);

protected:
    void Awake() override;
    void Update() override;
};
