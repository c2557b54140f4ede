#pragma once
// A visitor of a snack or ice-cream bar: it walks along a decoration line in step with its bar's money timer so
// that it reaches the bar when the money is made, stands there for a second, walks on to the line's end at
// 2 units a second and is destroyed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Timer.h"
#include "scene/FreeRoadPoint.h"

namespace engine {
class Transform;
class SkeletonAnimation;
class SortingGroup;
}  // namespace engine
class CountDownTimer;
class DecorSet;
class DecorateLines;
class Farm;

enum class ExpeType { Snack = 0, IceCream = 1 };

class ExpePeople : public engine::Component {
public:
    engine::Transform* Child = nullptr;
    // Checked: while a farm is torn down, its lines may go before their visitors.
    engine::Ref<DecorateLines> decorateLines;
    int id = 0;
    ExpeType type = ExpeType::Snack;
    std::vector<FreeRoadPoint*> freeRoadPoints;
    engine::Vector3 Scale{1, 1, 1};
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    Farm* ownFarm = nullptr;
    int expeEndIndex = 0;
    double allTime = 0;
    double countdown = 0;
    float progress = 0;
    float comProgress = 0;
    DecorSet* decoraters = nullptr;
    const CountDownTimer* timer = nullptr;
    float allDis_ = 0;
    FreeRoadDirection ExpeDir = FreeRoadDirection::LeftDown;
    engine::SortingGroup* sortingGroup = nullptr;
    bool IsExpeComplete = false;
    float time = 0;
    bool isLeave = false;
    bool isEnd = false;

    // Ends the walk at once: off its bar's list, and destroyed.
    void End();
    // Goes on at the same progress along another line.
    void RefreshLine(const std::vector<FreeRoadPoint*>& points);
    // Length from the first point to the bar point (the whole line when it has none); sets expeEndIndex, ExpeDir.
    float GetAllDis();
    // Length from point max(1, expeEndIndex) to the last point.
    float GetLeaveDis() const;

    void TurnToVector(engine::Vector3 reference, engine::Vector3 v);
    void SetToward(FreeRoadDirection facing);

    // Where a walker at distance d along `points` from point `from` stands, and the segment it is on; false when
    // d lies beyond the last point. A negative d stands behind point `from`, on its segment's line.
    static bool PlaceAlong(const std::vector<FreeRoadPoint*>& points, std::size_t from, float d,
                           engine::Vector3& position, engine::Vector3& segment);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void MoveToBar();
    void ExpeComplete();
    void MoveLeave();
    void StartLeave() { isLeave = true; }
    void MoveTo(std::size_t from, float d);

    bool seenCountdown = false;
    engine::TimerHandle leaveTimer;
};
