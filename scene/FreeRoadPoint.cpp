/*
 * Turns a road segment into a facing, and the facing into a mirror scale and an animation name.
 * With reference (1, 0, 0), the segment (1, 1, 0) gives 45 degrees and RightUp, while (1, -1, 0)
 * gives 315 and RightDown.
 */
#include "scene/FreeRoadPoint.h"

#include <algorithm>
#include <cmath>

float FreeRoadAngle(engine::Vector3 reference, engine::Vector3 v)
{
    const float denominator = std::sqrt(reference.SqrMagnitude() * v.SqrMagnitude());
    float unsignedAngle = 0;
    if (denominator >= 1e-15f) {
        // Rounding can push the quotient just past 1, where acos would return NaN.
        const float cosine = std::clamp(engine::Vector3::Dot(reference, v) / denominator, -1.0f, 1.0f);
        unsignedAngle = std::acos(cosine) * 57.29578f;
    }
    // A zero cross product takes the second branch: an opposite segment gives 180, a zero-length
    // one 360.
    return engine::Vector3::Cross(reference, v).z > 0 ? unsignedAngle : 360.0f - unsignedAngle;
}

FreeRoadDirection FreeRoadFacing(engine::Vector3 reference, engine::Vector3 v)
{
    const float a = FreeRoadAngle(reference, v);
    if (a < 90) return FreeRoadDirection::RightUp;
    if (a < 180) return FreeRoadDirection::LeftUp;
    if (a < 270) return FreeRoadDirection::LeftDown;
    return FreeRoadDirection::RightDown;
}

float FreeRoadScaleX(FreeRoadDirection facing, float scaleX)
{
    const bool left = facing == FreeRoadDirection::LeftUp || facing == FreeRoadDirection::LeftDown;
    return left ? scaleX : -scaleX;
}

const std::string& FreeRoadWalkAnimation(FreeRoadDirection facing)
{
    static const std::string walk = "walk", walk2 = "walk2";
    const bool down = facing == FreeRoadDirection::RightDown || facing == FreeRoadDirection::LeftDown;
    return down ? walk : walk2;
}
