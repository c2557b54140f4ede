#pragma once
// Which farm is current, from the camera's x, and which farm lies under a world x.
// Farm k's centre is at (k - 1) * Farm_Distance. The next farm becomes current 0.6 of the distance right of the
// current centre, the previous one half the distance left of it; at most one step a frame.
#include <functional>

#include "game/GameConst.h"

struct CurrentFarmSelector {
    static constexpr float Farm_Distance = GameConst::FarmDistance;
    static constexpr float Half_Farm_Distance = Farm_Distance / 2;

    // The farm id to make current this frame. `currentId` is the current farm's id (0 when there is none: taken
    // as 1). A step is only taken onto a farm that is loaded, so the current farm never leaves the loaded range.
    static int NextKey(int currentId, float cameraX, const std::function<bool(int farmId)>& isLoaded);

    // The id of the farm under a world x (truncated toward zero; 0 or less when left of the first farm).
    static int FarmKeyAt(float worldX);
};
