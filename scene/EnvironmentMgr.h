#pragma once
// A farm's environment (trees, bushes, rocks...): its marked children show at the farm levels their marks name.
#include <vector>

#include "engine/core/Component.h"

class FarmShowLayerMark;

class EnvironmentMgr : public engine::Component {
public:
    std::vector<FarmShowLayerMark*> farmShowLayerMarks;

    // Shows the marked children of farm level `layer` (1 to 4); any other value hides them all.
    void ShowLayer(int layer);

protected:
    void Awake() override;
};
