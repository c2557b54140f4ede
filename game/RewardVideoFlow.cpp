/*
 * Runs a rewarded-video request as timed steps over one record that carries the callbacks and the
 * shared hooks. Request raises the mask and schedules both the question to the SDK and the time
 * limit; the SDK's report then leads to OnVideoComplete or OnVideoFailed. Timers and SDK callbacks
 * hold the record or a copy by shared pointer, so a request can outlive the RewardVideoFlow that
 * began it.
 */
#include "game/RewardVideoFlow.h"

#include "game/SDKWrapper.h"

RewardVideoFlow::RewardVideoFlow(Hooks hooks) : hooks_(std::make_shared<Hooks>(std::move(hooks))) {}

void RewardVideoFlow::Request(VideoCallback compCallBack, std::int32_t point, VideoCallback failCallBack,
                              VideoCallback showCallBack)
{
    auto closure = std::make_shared<RewardVideoClosure>();
    closure->compCallBack = std::move(compCallBack);
    closure->point = point;
    closure->failCallBack = std::move(failCallBack);
    closure->showCallBack = std::move(showCallBack);
    closure->hooks = hooks_;

    Hooks& h = *hooks_;
    if (h.track) h.track("request-video");
    if (h.setVideoMask) h.setVideoMask(true);
    if (h.setFailedMask) h.setFailedMask(false);
    if (h.schedule) {
        h.schedule(kAskDelay, [closure] { closure->RequestVideo(); });
        // Counted from Request, so it fires 14 s after the host is asked. It only lowers the mask:
        // the callbacks stay in place and a later report still reaches them.
        h.schedule(kMaskLimit, [closure] { closure->HideVideoMask(); });
    }
}

void RewardVideoFlow::RewardVideoClosure::RequestVideo()
{
    SDKWrapper* sdk = hooks->sdk ? hooks->sdk() : nullptr;
    if (!sdk) {
        // No bridge to ask: the request can only fail.
        OnVideoFailed();
        return;
    }
    // The bridge holds these until the host reports; they keep the record alive.
    auto self = std::make_shared<RewardVideoClosure>(*this);
    sdk->ShowRewardBasedVideo([self] { self->OnVideoComplete(); }, point, [self] { self->OnVideoFailed(); },
                              showCallBack);
}

void RewardVideoFlow::RewardVideoClosure::OnVideoComplete()
{
    // The mask comes down before the reward callback, so that callback may put up its own screen.
    if (hooks->setVideoMask) hooks->setVideoMask(false);
    if (compCallBack) compCallBack();
}

void RewardVideoFlow::RewardVideoClosure::OnVideoFailed()
{
    if (hooks->setVideoMask) hooks->setVideoMask(false);
    if (hooks->setFailedMask) hooks->setFailedMask(true);
    if (hooks->schedule) {
        // The copy lets the timer own its data, whatever becomes of the record this was called on.
        // The fail callback therefore runs one second after the report, once the failed mask is
        // down.
        auto self = std::make_shared<RewardVideoClosure>(*this);
        hooks->schedule(kFailedMaskSeconds, [self] { self->EndFailedMask(); });
    } else {
        EndFailedMask();
    }
}

void RewardVideoFlow::RewardVideoClosure::EndFailedMask()
{
    if (hooks->setFailedMask) hooks->setFailedMask(false);
    if (failCallBack) failCallBack();
}

void RewardVideoFlow::RewardVideoClosure::HideVideoMask()
{
    if (hooks->setVideoMask) hooks->setVideoMask(false);
}
