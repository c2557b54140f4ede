#pragma once
// The slot machine screen: shows dollars, tickets and the price of a turn. A turn pays the tickets, draws the
// prize at once, flies one ticket per ticket of the new price into the machine, spins the three reels onto the
// drawn symbols with lights and ribbon, and opens the prize screen a second after the last reel stops.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Timer.h"
#include "framework/Popup.h"
#include "model/DollarSystem.h"

namespace engine {
class Animator;
class Button;
class FrameAnimation;
class GameObject;
class SkeletonGraphic;
class Text;
class Transform;
class TrackEntry;
}  // namespace engine
class DollarSystem;
class SlotMachine;
class SlotMachineHost;
class UserData;

class SlotMachineUI : public framework::Popup {
public:
    static constexpr const char* kGuideKey = "SlotMachineGuide";
    static constexpr float kAnimSeconds = 0.8f;
    static constexpr int kMaxNoTicketEffects = 5;
    static constexpr float kTicketSlotX = 92;
    static constexpr float kTicketSlotY = -538;

    SlotMachineUI() : Popup("SlotMachineUI", framework::UILayer::UI_Full) {}
    void Open(const framework::UIArgs& args) override;
    void Close(engine::TaskCompletionSource<bool> source) override;

    UserData* userData = nullptr;
    DollarSystem* dollarSystem = nullptr;
    DollarSystem::SlotAward award;
    engine::Button* closeBtn = nullptr;
    engine::Button* playBtn = nullptr;
    engine::Button* cardBtn = nullptr;
    engine::SkeletonGraphic* playBtnSpine = nullptr;
    engine::GameObject* noTicketButton = nullptr;
    engine::GameObject* noTicketClickEffect = nullptr;
    std::vector<engine::Ref<engine::GameObject>> noTicketClickEffectList;
    SlotMachine* slotMachine = nullptr;
    engine::Text* dollarText = nullptr;
    engine::Text* currentCountText = nullptr;
    engine::Text* needCountText = nullptr;
    engine::Text* noTickBtnNeedCountText = nullptr;
    engine::Transform* FishTicket = nullptr;
    engine::SkeletonGraphic* SpineRocker = nullptr;
    engine::SkeletonGraphic* SpineLight1 = nullptr;
    engine::SkeletonGraphic* SpineLight2 = nullptr;
    engine::SkeletonGraphic* ColourBar = nullptr;
    engine::FrameAnimation* SlotMachineGuide = nullptr;
    engine::Ref<framework::UI> mainUI;
    bool onPlay = false;
    bool PlayColourBar = false;
    std::vector<int> awardShowID;
    int count = 0;
    int maxCount = 0;
    int completeCount = 0;
    engine::TimerHandle timer;

    static int ItemNameToIndex(const std::string& name);
    // "1/3/2   Dollar:0.5|Money:0"
    static std::string AwardLogLine(const std::vector<int>& ids, double dollar, double money);

    void TurnEnd();
    void TurnEndAgo();
    void ShowSlotGuide();
    void PlayCloseAnim();
    void OnPlayBtn() { StartSpin(); }
    void OpenExchangeCard();
    void OnNoTicketBtn() { SpawnNoTicketEffect(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void OnOpenAnimDone();
    void StartSpin();
    void StartTicketFlight(int n);
    void OnTicketTimer();
    void FlyTicket();
    void OnTicketArrived(engine::GameObject* ticket);
    void SpinReels();
    void EndLights();
    void OnColourBarComplete();
    void OnColourBarCompleteEntry(engine::TrackEntry& entry);
    void HideAfterCloseAnim();
    void SpawnNoTicketEffect();
    void TellMainScreen(bool open);
};
