#pragma once
// The water's outline per farm level, read once from the corner markers under "Level0".."Level3" after the farm
// is placed, and the even-odd crossing test that tells whether a tap lands on the water.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FarmWater : public engine::Component {
public:
    std::map<int, std::vector<engine::Vector3>> waterAear;

    bool IsClickWaterAear(engine::Vector3 worldPosition, int level) const;
    // x and y only, in float. A point level with a corner counts for both edges that meet there.
    static bool IsPointInPolygon(engine::Vector3 point, const std::vector<engine::Vector3>& v);

protected:
    void Start() override;
};

// Development piece: logs every click on its object.
class FarmClickTool : public engine::Component {
public:
    void OnMouseDown();
    void OnPointerUp();
};
