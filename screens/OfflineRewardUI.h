#pragma once
// The offline reward: the earnings of the absence, collected once, or three times after a rewarded video;
// special users also get the offline tickets.
#include <optional>

#include "engine/core/Math.h"
#include "framework/Popup.h"
#include "game/OpenArgs.h"
#include "screens/CloseSound.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class OfflineRewardUI : public framework::Popup {
public:
    OfflineRewardUI() : Popup("OfflineRewardUI", framework::UILayer::UI_Popup, PlayCloseSound) {}
    void Open(const framework::UIArgs& args) override;

    engine::Button* closeBtn = nullptr;
    engine::Text* moneyText = nullptr;
    engine::Button* videoButton = nullptr;
    engine::RectTransform* BgRTF = nullptr;
    engine::RectTransform* CloseRTF = nullptr;
    engine::RectTransform* TitleRTF = nullptr;
    engine::RectTransform* CoinsRTF = nullptr;
    engine::GameObject* TicketTextObj = nullptr;
    engine::Text* TicketText = nullptr;
    engine::RectTransform* VideoBtnRTF = nullptr;

    void OnCloseBtn();
    void OnVideoBtn();
    void OnVideoSuccess();
    // Pays money x addition (and tickets for special users) once per open.
    void CollectReward(std::int32_t addition);
    const std::optional<OfflineRewardArgs>& Award() const { return award; }
    // Its video was asked for and has not answered yet: the focus loss the video causes must not close it.
    bool WaitsForVideo() const { return waitingForVideo && !claimed; }

protected:
    void Awake() override;

private:
    void PlayCollectEffects();
    void SetButtons(bool on);
    struct Placement {
        engine::Vector2 bg, close, title, coins, video;
        float bgHeight = 0;
    };
    void Place(const Placement& p);

    std::optional<OfflineRewardArgs> award;
    Placement defaults;
    bool claimed = false;
    bool waitingForVideo = false;
    // Counts opens, so a video answered after the screen was collected and opened again pays nothing.
    std::uint64_t openCount = 0;
};
