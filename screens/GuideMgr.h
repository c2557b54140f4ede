#pragma once
// Decides when a tutorial step starts and remembers the finished ones in the preference store. Lives on an object
// of the start scene, so its handlers are registered before the first game event. Step 1 opens on every game
// start until done; steps 2 and 3 are offered once per run.
#include <memory>
#include <string>

#include "framework/EventCenter.h"
#include "framework/MonoSingleton.h"

class FarmFishLowEvent;

class GuideMgr : public framework::MonoSingleton<GuideMgr> {
public:
    static inline const std::string HAS_SHOW_GUIDE_ = "has_show_guide_";

    // The waiting fish-low event (until the drag ends or the screens above the main one are gone), or none.
    std::shared_ptr<FarmFishLowEvent> farmFishLowEvent;

    void ShowGuide(int step);
    void SetGuideComplete(int step, int value);
    bool HasGuideComplete(int step) const;
    static std::string GuideKey(int step);

    void OnGameStart(framework::IEvent* evt);
    void OnFarmFishLow(framework::IEvent* evt);
    void OnCameraDragEnd(framework::IEvent* evt);
    void OnReach4UpUIClose(framework::IEvent* evt);
    void OpenFishLowGuide();
    // Screens that pay out when the player answers them: step 2 waits for them instead of closing them.
    static constexpr const char* kRewardScreens[] = {"UserLevelUpUI",  "OfflineRewardUI",    "OnlineRewardUI",
                                                     "SlotMachineUI", "SlotMachineAwardUI", "GoldPackUI"};
    static bool RewardScreenOpen();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool waitForScreens = false;
};
