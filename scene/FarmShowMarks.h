#pragma once
// Per-farm-level placement marks: where an object stands at each farm level, and at which levels it shows.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FarmShowPositionMark : public engine::Component {
public:
    // Entry level - 1: the object's local position at farm level 1 to 4.
    std::array<engine::Vector2, 4> positions{};
};

class FarmShowLayerMark : public engine::Component {
public:
    // Shown at farm level 1, 2, 3, 4.
    bool level0 = false;
    bool level1 = false;
    bool level2 = false;
    bool level3 = false;

    // Whether the object shows at `level` (false outside 1 to 4).
    bool ShowsAt(int level) const;
};
