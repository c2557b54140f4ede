#pragma once
// A point of a free road (traffic line or decoration line), and the facing rule shared by everything that walks
// along such a road: four diagonal facings picked from a segment's angle; the art faces left.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

enum class FreeRoadPointType { Start = 0, Path = 1, End = 2, DecorPoint = 3 };

enum class FreeRoadDirection { RightUp = 0, RightDown = 1, LeftUp = 2, LeftDown = 3 };

class FreeRoadPoint : public engine::Component {
public:
    FreeRoadPointType pointType = FreeRoadPointType::Path;
    // Read only at a DecorPoint: how a visitor standing there faces.
    FreeRoadDirection direction = FreeRoadDirection::LeftDown;
};

// The counter-clockwise angle of `v` from `reference` in degrees, in (0, 360]: a segment along the reference
// gives 360, not 0.
float FreeRoadAngle(engine::Vector3 reference, engine::Vector3 v);
// RightUp below 90, LeftUp below 180, LeftDown below 270, RightDown up to 360.
FreeRoadDirection FreeRoadFacing(engine::Vector3 reference, engine::Vector3 v);
// The child's horizontal scale for a facing: the art faces left, so the right facings mirror it.
float FreeRoadScaleX(FreeRoadDirection facing, float scaleX);
// "walk" for the facings that go down the screen, "walk2" for those that go up.
const std::string& FreeRoadWalkAnimation(FreeRoadDirection facing);
