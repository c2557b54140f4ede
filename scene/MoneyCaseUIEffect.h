#pragma once
// The money case that flies across the main screen while the money-case buff is on offer: in from beyond one
// side, three crossings between points 103 px inside the edges, out beyond the side it came from, at one speed
// for the offer's whole time, then parked at (804, 403).
#include <array>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

class MoneyCaseUIEffect : public engine::Component {
public:
    static constexpr engine::Vector2 kParkPosition{804, 403};

    engine::Sequence mySequence;

    void PlayEffect(engine::RectTransform* element);
    // Ends the flight at once and parks the element.
    void StopEffect(engine::RectTransform* element);

    // A waypoint for a screen of width x height pixels: kind 1 lies 103 px beyond the side's edge, kind -1 103 px
    // inside it; `a` is the height draw in [0, height - 815).
    static engine::Vector2 GetRandomPoint(int kind, int side, int width, int height, int a);
    // The height draw in [0, height - 815); 0 on a screen too short for that band.
    static int DrawHeight(int height);
    // The five waypoints of a flight entering on `side`, with the four height draws.
    static std::array<engine::Vector2, 5> FlightPoints(int side, int width, int height, const std::array<int, 5>& a);
    // The four legs' durations: proportional to their lengths, summing to `totalTime`.
    static std::array<float, 4> LegDurations(const std::array<engine::Vector2, 5>& points, float totalTime);

protected:
    void OnDestroy() override;
};
