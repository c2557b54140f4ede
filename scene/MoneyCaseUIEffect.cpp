/*
 * Plans and plays a timed zigzag of one UI element across the screen. PlayEffect draws five
 * heights, FlightPoints turns them into waypoints, LegDurations shares out the time, and one tween
 * sequence runs the four legs. That sequence is the only state, and it is killed before a new
 * flight, on a stop and on destruction.
 */
#include "scene/MoneyCaseUIEffect.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "model/Buff.h"
#include "model/FishRunner.h"

namespace {

constexpr int kEdgeMargin = 103;
constexpr int kHeightBand = 815;
constexpr int kBottomKeep = 474;
constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;

}  // namespace

engine::Vector2 MoneyCaseUIEffect::GetRandomPoint(int kind, int side, int width, int height, int a)
{
    // Measured from the screen's centre: at width 1080 and side 1, kind 1 gives 540 + 103 = 643
    // and kind -1 gives 437.
    const float x = side * width * 0.5f + kind * side * kEdgeMargin;
    // At height 1920 a draw of 0 gives -486, which is 474 above the bottom edge.
    const float y = a - (height * 0.5f - kBottomKeep);
    return {static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y))};
}

int MoneyCaseUIEffect::DrawHeight(int height)
{
    return height > kHeightBand ? engine::Random::Range(0, height - kHeightBand) : 0;
}

std::array<engine::Vector2, 5> MoneyCaseUIEffect::FlightPoints(int side, int width, int height,
                                                               const std::array<int, 5>& a)
{
    // For side 1 at width 1080 the x values run 643, -437, 437, -437, 643.
    return {GetRandomPoint(1, side, width, height, a[0]), GetRandomPoint(-1, -side, width, height, a[1]),
            GetRandomPoint(-1, side, width, height, a[2]), GetRandomPoint(-1, -side, width, height, a[3]),
            GetRandomPoint(1, side, width, height, a[4])};
}

std::array<float, 4> MoneyCaseUIEffect::LegDurations(const std::array<engine::Vector2, 5>& points, float totalTime)
{
    std::array<float, 4> lengths{};
    float total = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        lengths[i] = engine::Vector2::Distance(points[i], points[i + 1]);
        total += lengths[i];
    }
    std::array<float, 4> durations{};
    // With equal heights at width 1080 the legs are 1080, 874, 874 and 1080 long, so 10 seconds
    // split into about 2.76, 2.24, 2.24 and 2.76. Coinciding points would divide by zero, hence
    // the equal quarters.
    for (std::size_t i = 0; i < 4; ++i) durations[i] = total > 0 ? lengths[i] / total * totalTime : totalTime / 4;
    return durations;
}

void MoneyCaseUIEffect::PlayEffect(engine::RectTransform* element)
{
    if (!element) return;
    mySequence.Kill(false);
    float totalTime = 0;
    if (auto* runner = FishRunner::Instance(); runner && runner->buffs && runner->buffs->moneyCase)
        totalTime = static_cast<float>(runner->buffs->moneyCase->timer.totalTime);
    int width = kScreenWidth, height = kScreenHeight;
    if (auto* camera = engine::Camera::Main()) {
        width = camera->pixelWidth();
        height = camera->pixelHeight();
    }
    const int side = engine::Random::Value() <= 0.5f ? -1 : 1;
    std::array<int, 5> draws{};
    for (int& a : draws) a = DrawHeight(height);
    const auto points = FlightPoints(side, width, height, draws);
    const auto durations = LegDurations(points, totalTime);
    element->SetAnchoredPosition(points[0]);
    // The final callback runs after the whole flight, when the element may be gone, so it holds a
    // checked reference instead of the raw pointer.
    engine::Ref<engine::RectTransform> held(element);
    mySequence = engine::Tweens::NewSequence();
    for (std::size_t i = 0; i < 4; ++i)
        mySequence.Append(
            engine::Tweens::AnchorPos(element, points[i + 1], durations[i]).SetEase(engine::Ease::Linear));
    mySequence.AppendCallback([held] {
        if (auto* e = held.Get()) e->SetAnchoredPosition(kParkPosition);
    });
}

void MoneyCaseUIEffect::StopEffect(engine::RectTransform* element)
{
    // Killed rather than frozen, so no paused flight stays behind.
    mySequence.Kill(false);
    if (element) element->SetAnchoredPosition(kParkPosition);
}

void MoneyCaseUIEffect::OnDestroy() { mySequence.Kill(false); }
