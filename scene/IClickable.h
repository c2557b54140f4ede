#pragma once
// Something in the farm scene that a tap can land on: the farm root asks each in turn.
#include "engine/core/Math.h"

class IClickable {
public:
    virtual ~IClickable() = default;
    // True when the world position lies on this object's tap area.
    virtual bool IsClickHere(engine::Vector3 worldPosition) = 0;
};
