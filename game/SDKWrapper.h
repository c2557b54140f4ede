#pragma once
// The game's only door to the host application: named calls into it, its callbacks by name, the attribution
// status, test flags, the pending rewarded video's callbacks and the 8 s guard on the host's loading window.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class HostBridge;
}

class SDKWrapper : public engine::Component {
public:
    using VideoCallback = std::function<void()>;

    static constexpr float kLoadingWindowSeconds = 8.0f;
    // The callback names the host delivers.
    static const std::vector<std::string>& CallbackNames();

    static SDKWrapper* Instance() { return instance; }
    // The host's door, taken at creation (the program sets it before the scene is built).
    static void SetActivity(engine::HostBridge* bridge) { pendingActivity = bridge; }
    static engine::HostBridge* activity;
    // Where the lucky draw's reward goes (the entry component sets it to its LuckDrawGetReward).
    static std::function<void(const std::string& msg)> luckDrawRewardHandler;

    ~SDKWrapper() override;

    // Scene values.
    std::string TestFlagHead;
    std::vector<std::string> TendencyTags;

    std::string GameTendency;
    std::optional<std::string> m_TestFlag;
    VideoCallback rewardVideoShowCallBack, rewardVideoCompCallBack, rewardVideoFailCallBack;
    VideoCallback showRewardVideoLoadingHandler, hideRewardVideoLoadingHandler;
    float rewardVideoWaitTimer = -1;
    bool isAppsFlyerReturn = false;
    std::int32_t AppsFlyerStatus = -1;

    bool VibrationOn() const { return vibrationOn_; }
    void VibrationOn(bool on) { vibrationOn_ = on; }

    // Calls into the host.
    void RequestAppsFlyer();
    std::optional<std::string> GetTestFlag();
    std::string GetVersionTag();
    std::int32_t GetVersionCode();
    void ShowRewardBasedVideo(VideoCallback compCallBack, std::int32_t point, VideoCallback failCallBack,
                              VideoCallback showCallBack);
    void CancelRewardVideo();
    void ShowBanner(bool autoRefresh);
    void HideBanner();
    void RefreshBanner(bool autoRefresh);
    void StopBannerAndInterstitial(bool block, std::int32_t stopAdType);
    void TrackEvent(const std::string& eventName, const std::string& content);
    void TrackLuckBalance(float dollor, std::int32_t maxDollar);
    void ShowLuckDraw(std::int32_t level);
    void ShowNotification(const std::string& noticeContent);
    // Asks the host to show the game's store page.
    void OpenStorePage(const std::string& address);
    void HapticLight() { Vibrate(150); }
    void HapticMedium() { Vibrate(400); }
    void HapticHeavy() { Vibrate(1000); }
    // The host has no interstitial call: the request is only logged.
    void ShowInterstitial(std::int32_t category);
    void AddSchedule() {}

    bool IsTestFlagOpen(const std::string& flag);
    void UpdateGameTendency(const std::optional<std::string>& text);

    // Callbacks from the host, by name.
    void RewardVideoWillShow(const std::string& msg);
    void WatchRewardVideoComplete(const std::string& msg);
    void WatchRewardVideoFailure(const std::string& msg);
    void ShowLoadingRewardVideoWindow(const std::string& msg);
    void HideLoadingRewardVideoWindow(const std::string& msg);
    void OnAppsFlyerReturnStatus(const std::string& data);
    void ReturnAppsFlyerStatus(const std::string& msg);
    void GetResourceUrlSuccess(const std::string& msg);
    void GetResourceUrlFailure(const std::string& msg);
    void CloseLuckDraw(const std::string& msg);
    void LuckDrawGetReward(const std::string& msg);

    // The loading-window guard, one frame of dt seconds.
    void UpdateGuard(float dt);

    // Binds this bridge's callbacks on `bridge` (creation does it with the activity).
    void BindCallbacks(engine::HostBridge& bridge);
    void UnbindCallbacks(engine::HostBridge& bridge);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Vibrate(std::int64_t milliseconds);
    static void RunOnce(VideoCallback& callback);

    static SDKWrapper* instance;
    static engine::HostBridge* pendingActivity;
    bool vibrationOn_ = true;
    engine::HostBridge* bound_ = nullptr;
};
