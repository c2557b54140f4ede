#pragma once
// The level-up award: money once from the close button, or money three times plus the offered dollars or tickets
// after a rewarded video; collecting starts the milestone intros of user levels 3, 4, 5 and 10.
#include <cstdint>

#include "framework/Popup.h"
#include "game/OpenArgs.h"
#include "screens/CloseSound.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class UserData;

class UserLevelUpUI : public framework::Popup {
public:
    static constexpr const char* kSlotMachineGuideKey = "SlotMachineGuide";

    UserLevelUpUI() : Popup("UserLevelUpUI", framework::UILayer::UI_Full, PlayCloseSound) {}
    void Open(const framework::UIArgs& args) override;

    void OnCloseBtn();
    void OnVideoBtn();
    void OnVideoSuccess();
    void PlayCollectEffects(bool playDollarEffect, bool playFishDollarEffect);
    void ShowEffect(bool playDollarEffect, bool playFishDollarEffect);

    // Timer callbacks.
    void ShowMissedDollarNotice(double missed);
    void SendBossGuideEvent();
    void OpenSlotMachineIntro();
    void OpenGiftCardIntro();
    void OpenSecondFarmIntro();

    // Content.
    engine::Button* closeBtn = nullptr;
    engine::Text* moneyText = nullptr;
    engine::Text* dollorTextText = nullptr;
    engine::Button* videoButton = nullptr;
    engine::Text* BonusCoinText = nullptr;
    engine::GameObject* DollorTxtObj = nullptr;
    engine::GameObject* DollorImageObj = nullptr;
    engine::GameObject* TicketTxtObj = nullptr;
    engine::GameObject* TicketImageObj = nullptr;

    UserLevelUpArgs award{0, 0, 0};
    double money = 0;
    double dollar = 0;
    std::int32_t ticket = 0;
    UserData* userData = nullptr;  // the runner's, which outlives every screen

    // The interstitial after a collect-once: a special user always; a normal user from level 5 on a draw below one
    // half.
    static bool WantsInterstitial(bool specialUser, std::int32_t userLevel, float draw)
    {
        return specialUser || (userLevel >= 5 && draw < 0.5f);
    }

    // True from the first collect of an open until the next open: a late video success pays nothing more.
    bool Claimed() const { return claimed; }

protected:
    void Awake() override;

private:
    bool claimed = false;
    // Counts the opens, so a video asked for in an earlier open cannot pay into this one.
    std::uint64_t openCount = 0;
};
