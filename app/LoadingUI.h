#pragma once
// The loading screen: a bar that walks toward a target set by the entry component, a percentage label, a fade
// out, and a message line when start-up cannot go on. It draws with the built-in font and plain shapes only,
// since it shows before the "font" and "tex-ui" bundles load.
#include <cstdint>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Timer.h"

namespace engine {
class Slider;
class Text;
class CanvasGroup;
}  // namespace engine

class LoadingUI : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kBannerDelay = 0.5f;
    static constexpr const char* kWelcomeKey = "WelcomeGuide";

    // Children of the loading screen, held by checked handles: the screen survives losing one.
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> progressTxt;
    engine::Ref<engine::Text> messageTxt;  // hidden until start-up fails
    engine::Ref<engine::CanvasGroup> canvasGroup;

    std::int32_t currentProgress() const { return currentProgress_; }
    std::int32_t targetProgress() const { return targetProgress_; }
    engine::CallbackList<void()> OnLoadingComplete;

    void ShowLoadingUI();
    void SetTargetProgress(int progress) { targetProgress_ = progress; }
    void HideLoadingUI();
    // Start-up cannot go on: the message stays on the loading screen.
    void ShowError(const std::string& message);

    // One frame's walk of the bar: 2 a frame while more than 10 below the target, then 1; down to the target at
    // once when above it.
    static std::int32_t StepProgress(std::int32_t current, std::int32_t target);
    // The label for a value: "{0}%".
    static std::string ProgressText(std::int32_t value) { return std::to_string(value) + "%"; }

    // Every value the bar has shown, in order, without repeats (the program's log of start-up).
    static void SetProgressListener(std::function<void(std::int32_t)> listener)
    {
        progressListener = std::move(listener);
    }

    void OnFadeUpdate(float t);
    void OnFadeComplete();

protected:
    void Awake() override;
    void Update() override;

private:
    std::int32_t currentProgress_ = 0;
    std::int32_t targetProgress_ = 0;
    std::int32_t reported_ = -1;
    engine::TimerHandle fade_;
    static inline std::function<void(std::int32_t)> progressListener;
};
