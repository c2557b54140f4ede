#pragma once
// A rewarded-video request: mask the game, track it, ask the host one second later, then pay on completion or
// show the failed mask for a second on failure. The mask comes down after 15 s whatever the host does.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class SDKWrapper;

class RewardVideoFlow {
public:
    using VideoCallback = std::function<void()>;

    static constexpr float kAskDelay = 1.0f;
    static constexpr float kMaskLimit = 15.0f;
    static constexpr float kFailedMaskSeconds = 1.0f;

    struct Hooks {
        std::function<void(bool active)> setVideoMask;
        std::function<void(bool active)> setFailedMask;
        // A one-shot timer of `seconds` on the game clock.
        std::function<void(float seconds, std::function<void()> onComplete)> schedule;
        std::function<void(const std::string& content)> track;
        std::function<SDKWrapper*()> sdk;
    };

    // One request's record.
    struct RewardVideoClosure {
        VideoCallback compCallBack;
        std::int32_t point = 0;
        VideoCallback failCallBack;
        VideoCallback showCallBack;
        std::shared_ptr<Hooks> hooks;

        void RequestVideo();
        void OnVideoComplete();
        void OnVideoFailed();
        void EndFailedMask();
        void HideVideoMask();
    };

    explicit RewardVideoFlow(Hooks hooks);

    void Request(VideoCallback compCallBack, std::int32_t point, VideoCallback failCallBack,
                 VideoCallback showCallBack);

private:
    std::shared_ptr<Hooks> hooks_;
};
