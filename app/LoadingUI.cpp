/*
 * Walks the loading bar frame by frame and leads from a full bar into the game. Update moves the
 * shown value toward the target, reports changes and raises OnLoadingComplete at 100.
 * HideLoadingUI starts a timer whose update callback dims the screen and whose end callback
 * deactivates it, picks the guide and schedules the banner.
 */
#include "app/LoadingUI.h"

#include "app/GameMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/PlayerPrefs.h"
#include "game/SDKWrapper.h"

std::int32_t LoadingUI::StepProgress(std::int32_t current, std::int32_t target)
{
    if (current > target) return target;
    // With a target of 100, 88 goes to 90 and 89 to 91, but 90 goes to 91, so the step of 2 cannot
    // overshoot.
    if (current < target) return current < target - 10 ? current + 2 : current + 1;
    return current;
}

void LoadingUI::Awake()
{
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    if (messageTxt) messageTxt->GetGameObject()->SetActive(false);
}

void LoadingUI::ShowLoadingUI() { GetGameObject()->SetActive(true); }

void LoadingUI::Update()
{
    currentProgress_ = StepProgress(currentProgress_, targetProgress_);
    if (slider) slider->SetValue(static_cast<float>(currentProgress_) / 100.0f);
    if (progressTxt) progressTxt->SetText(ProgressText(currentProgress_));
    if (currentProgress_ != reported_) {
        reported_ = currentProgress_;
        if (progressListener) progressListener(currentProgress_);
    }
    if (currentProgress_ >= 100 && !OnLoadingComplete.Empty()) {
        // Copied and cleared before raising, so each handler runs once and one added during the
        // raise is kept for a later frame.
        auto handlers = OnLoadingComplete;
        OnLoadingComplete.Clear();
        handlers.Raise();
    }
}

void LoadingUI::HideLoadingUI()
{
    fade_.Cancel();
    fade_ = engine::ScheduleOnce(
        this, kFadeSeconds,
        [self = engine::Ref<LoadingUI>(this)] {
            if (self) self->OnFadeComplete();
        },
        [self = engine::Ref<LoadingUI>(this)](float t) {
            if (self) self->OnFadeUpdate(t);
        });
}

void LoadingUI::OnFadeUpdate(float t)
{
    // Alpha is 0.5 at t = 0.25 and reaches 0 at t = 0.5, the value of kFadeSeconds; changing that
    // constant means changing this factor.
    if (canvasGroup) canvasGroup->alpha = 1.0f - 2.0f * t;
}

void LoadingUI::OnFadeComplete()
{
    GetGameObject()->SetActive(false);
    if (auto* mgr = GameMgr::Instance()) {
        if (PlayerPrefs::GetInt(kWelcomeKey, 0) == 1)
            mgr->GameStartGuide();
        else
            mgr->WelcomeGuide();
    }
    // Scheduled on no owner: this object is inactive now, and the banner comes anyway.
    engine::ScheduleOnce(nullptr, kBannerDelay, [] {
        if (auto* sdk = SDKWrapper::Instance()) sdk->ShowBanner(true);
    });
}

void LoadingUI::ShowError(const std::string& message)
{
    // A fade still running would otherwise end in OnFadeComplete, which hides this screen and
    // starts a guide.
    fade_.Cancel();
    GetGameObject()->SetActive(true);
    if (canvasGroup) canvasGroup->alpha = 1.0f;
    if (messageTxt) {
        messageTxt->SetText(message);
        messageTxt->GetGameObject()->SetActive(true);
    }
}
