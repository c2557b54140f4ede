#pragma once
// One point of a seat's road. The fishing spot (the last point) carries the seat while its line is open.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Timer.h"
#include "scene/FishingLine.h"

class Seat;

class RoadPoint : public engine::Component {
public:
    RoadPointType pointType = RoadPointType::Normal;
    SeatDirection direction = SeatDirection::LeftUp;
    // The seat placed here by its last creation; cleared when it goes back to the pool.
    engine::Ref<Seat> seat;

    // Unlock: the camera jumps here, and the seat appears (0.3 s later with the effect). Lock: the seat is parked.
    void ChangeRoadPintState(FishingLineState state, bool showEffect, Farm* farm);
    void SetSeatLevel(int level);
    void CreateSeat(bool showEffect, Farm* farm);
    Seat* GetSeat(const std::string& name);
    // {"x":1.5,"y":-2,"type":2}
    std::string ToString() const;

    static constexpr float kSeatDelay = 0.3f;

private:
    engine::TimerHandle pendingSeat;
};

// The seat level a farm's gear gives: 1 without gear, else the gear's level + 1.
int SeatLevelOf(const class FishField* field);
// z for an object at height y: lower on the screen is nearer.
inline float DepthOf(float y) { return y / -12.0f * -2.0f; }
