#pragma once
// A free road: a polyline of points. A traffic line sends one mover (walker or car) along it now and then, every
// Interval to Interval + MaxTime seconds (the first within MaxTime of the start); a decoration line
// (IsFreeRoadLine false) spawns nothing and only lends its points to the bars' visitors.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ObjectTemplate;
}
class FreeRoadPoint;

class FreeRoadLine : public engine::Component {
public:
    bool IsFreeRoadLine = true;
    bool drawsPath = false;
    std::vector<FreeRoadPoint*> freeRoadPoints;
    std::shared_ptr<engine::ObjectTemplate> MovePrefab;
    float Speed = 1;
    float MaxTime = 0;
    float Interval = 0;
    float Countdown = 0;
    float timing = 0;

    // One mover now, at the first point, moving at Speed along the points.
    void SpawnMoveObj();

protected:
    void Start() override;
    void Update() override;
};
