/*
 * Maps x positions to farm ids; the two thresholds of NextKey leave a band in which a camera
 * between two farms keeps the current one.
 */
#include "app/CurrentFarmSelector.h"

int CurrentFarmSelector::NextKey(int currentId, float cameraX, const std::function<bool(int)>& isLoaded)
{
    int key = currentId > 0 ? currentId : 1;
    int candidate = key;
    if (cameraX > static_cast<float>(key) * Farm_Distance - 9.36f)
        candidate = key + 1;
    else if (cameraX < static_cast<float>(key - 1) * Farm_Distance - Half_Farm_Distance)
        candidate = key - 1;
    // Without an `isLoaded` function no step is taken.
    if (candidate != key && candidate >= 1 && isLoaded && isLoaded(candidate)) return candidate;
    return key;
}

int CurrentFarmSelector::FarmKeyAt(float worldX)
{
    // World x 0 gives 0.5 + 1 = 1.5, cut to farm 1.
    return static_cast<int>((worldX + Half_Farm_Distance) / Farm_Distance + 1.0f);
}
