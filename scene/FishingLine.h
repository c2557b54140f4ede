#pragma once
// A seat's road: the road points from the farm's edge to the fishing spot, the path built from them, and the
// fishing characters walking it while the seat is open. Each farm level has one line per possible seat.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Farm;
class FieldSeat;
class Reelhand;
class RoadPoint;

enum class FishingLineState { Lock = 0, Unlock = 1 };
enum class RoadPointType { Start = 0, Normal = 1, FishingPoint = 2 };
// Where the water lies from the fishing spot; picks the seat picture and the casting pose.
enum class SeatDirection { LeftUp = 0, LeftDown = 1, RightUp = 2, RightDown = 3 };

struct PathSegment {
    float min = 0;  // road length walked at the segment's start
    float max = 0;  // and at its end
};

struct PathPose {
    engine::Vector3 localPosition;
    engine::Vector2 direction;  // not normalised
};

// The path of a road: cumulative 2D segment lengths over the points' local positions (all in float).
class FishingLineInfo {
public:
    FishingLineInfo() = default;
    explicit FishingLineInfo(std::vector<engine::Vector3> points);
    static FishingLineInfo FromRoadPoints(const std::vector<RoadPoint*>& points);

    std::vector<engine::Vector3> roadPoints;
    std::vector<PathSegment> vectors;
    float Distance = 0;

    // Where a character stands at fraction t of the road, facing along it (backwards when leaving). Outside the
    // road (t <= 0, or beyond its length) it is the first point.
    PathPose Evaluate(double t, bool isEnter) const;
};

struct IdHelper {
    static std::string SeatKey(int farmId, int lineId);
    static std::string FarmKey(int farmId);
    static int ParseFarmKey(const std::string& key);
    // {farm, line}; {0, 0} for a key not made by SeatKey.
    static std::pair<int, int> ParseSeatKey(const std::string& key);
};

class FishingLine : public engine::Component {
public:
    bool drawGizmos = false;
    std::vector<RoadPoint*> roadPoints;  // walking order; the last is the fishing spot
    FishingLineInfo fishingLineInfo;
    std::vector<engine::Ref<Reelhand>> reelhands;
    engine::Ref<Farm> ownFarm;
    FieldSeat* seat = nullptr;  // the model outlives the scene
    int unlockLevel = 0;

    FishingLineState currentState() const { return state; }
    void currentState(FishingLineState s) { state = s; }

    void SetUnlockState(FishingLineState s, bool showEffect, Farm* farm);
    // Binds the line to a seat and spawns one pooled character per person of the seat.
    void LoadFishLine(Farm* farm, FieldSeat* fieldSeat);
    // Locks the line (its seat goes back to the pool) and parks its characters.
    void UnloadFishLine();
    void ShowSpeedBuff();
    RoadPoint* FishingSpot() const { return roadPoints.empty() ? nullptr : roadPoints.back(); }

protected:
    void Awake() override;

private:
    FishingLineState state = FishingLineState::Lock;
};
