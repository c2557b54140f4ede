#pragma once
// A farm's root component: the scene's view of one field of the model (first version: binding, tap routing
// onto the ground and the farm's cover).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FishField;

class Farm : public engine::Component {
public:
    // 1 to 5.
    virtual int farmId() const = 0;

    FishField* field = nullptr;
    void SetField(FishField* f) { field = f; }

    // True when the farm consumed the tap (a board, a bar, the water).
    virtual bool OnFingerClick(engine::Vector3 worldPosition);

    void ShowGoldFishEffect();
    void HideGoldFishEffect();

protected:
    void Awake() override;
    void Update() override;

private:
    void OnClickGround();
    engine::Ref<engine::GameObject> goldStarEffect;
};

class FishFarm1 : public Farm {
public:
    int farmId() const override { return 1; }
};
class FishFarm2 : public Farm {
public:
    int farmId() const override { return 2; }
};
class FishFarm3 : public Farm {
public:
    int farmId() const override { return 3; }
};
class FishFarm4 : public Farm {
public:
    int farmId() const override { return 4; }
};
class FishFarm5 : public Farm {
public:
    int farmId() const override { return 5; }
};
