/*
 * Walks a visitor to the bar, lets it wait and walks it off along the rest of the line. On the way
 * in, the position follows the bar's money countdown, not the visitor's own clock; after the wait,
 * time counts up by frame time. Both legs share allDis_ and allTime, which ExpeComplete switches
 * from the first to the second. End takes the visitor off the lines and destroys it.
 */
#include "scene/ExpePeople.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "model/Decor.h"
#include "model/FishField.h"
#include "scene/DecorateLines.h"
#include "scene/Farm.h"

namespace {

engine::Vector3 At(const std::vector<FreeRoadPoint*>& points, std::size_t i)
{
    return points[i]->GetTransform()->LocalPosition();
}

// A visitor stands this long at the bar before it walks on.
constexpr float kWaitAtBar = 1.0f;

}  // namespace

// Uses up d segment by segment. With lengths 3 and 4 and d = 5, the first leaves 2, the second
// gives -2, and the point lies 4 - 2 = 2 along the second. A d equal to or beyond the total
// returns false and leaves position unset; a negative d lands before the first point, on the first
// segment's extension.
bool ExpePeople::PlaceAlong(const std::vector<FreeRoadPoint*>& points, std::size_t from, float d,
                            engine::Vector3& position, engine::Vector3& segment)
{
    for (std::size_t i = from; i + 1 < points.size(); ++i) {
        segment = At(points, i + 1) - At(points, i);
        const float length = segment.Magnitude();
        d -= length;
        if (d < 0) {
            position = At(points, i) + segment.Normalized() * (length + d);
            return true;
        }
    }
    return false;
}

void ExpePeople::Start()
{
    progress = comProgress = 0;
    if (!decorateLines.Get() && GetGameObject()->Parent())
        decorateLines = GetGameObject()->Parent()->GetComponent<DecorateLines>();
    if (GetGameObject()->ChildCount() > 0) {
        Child = GetGameObject()->GetChild(0)->GetTransform();
        // The unturned scale is kept, as SetToward works out each facing from it and not from the
        // scale last set.
        Scale = Child->LocalScale();
        skeletonAnimation = Child->GetComponent<engine::SkeletonAnimation>();
    }
    sortingGroup = GetGameObject()->GetOrAddComponent<engine::SortingGroup>();
    if (ownFarm) sortingGroup->sortingOrder = ownFarm->farmId() * 5 - 3;
    if (DecorateLines* lines = decorateLines.Get()) {
        if (auto* list = lines->BarList(type))
            if (DecorItem* item = list->Current()) timer = &item->createMoneyTimer;
    }
    GetAllDis();
}

void ExpePeople::Update()
{
    if (isEnd) return;
    if (!IsExpeComplete) {
        if (!timer) return;
        const double previous = countdown;
        countdown = timer->countDown;
        // A countdown that went up means the money timer restarted since the last frame: the bar made its money
        // and the visitor is due there, even when the step jumped over the arrival window.
        const bool restarted = seenCountdown && countdown > previous;
        // Until one countdown has been read there is nothing to compare with, so the first frame
        // never counts as a restart.
        seenCountdown = true;
        // The second test also keeps the division below from meeting a zero walk time.
        if (restarted || allTime <= 0) {
            ExpeComplete();
            return;
        }
        // With allTime 6, a countdown of 1.5 gives 0.75; a countdown above allTime gives a value
        // below zero.
        progress = static_cast<float>(1 - countdown / allTime);
        MoveToBar();
    } else if (isLeave) {
        time += engine::Time::DeltaTime();
        if (allTime <= 0) {
            End();
            return;
        }
        comProgress = static_cast<float>(time / allTime);
        MoveLeave();
    }
}

void ExpePeople::MoveTo(std::size_t from, float d)
{
    engine::Vector3 position, segment;
    if (!PlaceAlong(freeRoadPoints, from, d, position, segment)) return;
    position.z += GetTransform()->Position().y / -12.0f * -2.0f;
    GetTransform()->SetLocalPosition(position);
    TurnToVector({1, 0, 0}, segment);
}

void ExpePeople::MoveToBar()
{
    // Arrival is taken slightly early, because PlaceAlong finds no place once the full length of
    // the line is used up.
    if (progress >= 0.99f) {
        ExpeComplete();
        return;
    }
    MoveTo(0, progress * allDis_);
}

// Runs once per visitor. It swaps in the length of the remaining way and a time of half that, so 8
// units take 4 seconds, and sets the clock to zero before the leaving leg reads it.
void ExpePeople::ExpeComplete()
{
    if (IsExpeComplete) return;
    progress = 1;
    IsExpeComplete = true;
    SetToward(ExpeDir);
    comProgress = 0;
    time = 0;
    allDis_ = GetLeaveDis();
    allTime = allDis_ * 0.5;
    leaveTimer = GetWorld()->Timers().ScheduleOnce(this, kWaitAtBar, [this] { StartLeave(); });
}

void ExpePeople::MoveLeave()
{
    if (comProgress >= 1) {
        End();
        return;
    }
    MoveTo(static_cast<std::size_t>(expeEndIndex), comProgress * allDis_);
}

// Adds up the segments before the first DecorPoint and notes its index and direction. With
// segments of 3, 4 and 5 and the third point a DecorPoint, the length is 7 and expeEndIndex is 2.
// Without one, the whole line counts and ExpeDir keeps its value.
float ExpePeople::GetAllDis()
{
    expeEndIndex = 0;
    float length = 0;
    for (std::size_t i = 0; i + 1 < freeRoadPoints.size(); ++i) {
        if (freeRoadPoints[i]->pointType == FreeRoadPointType::DecorPoint) {
            expeEndIndex = static_cast<int>(i);
            ExpeDir = freeRoadPoints[i]->direction;
            break;
        }
        length += (At(freeRoadPoints, i + 1) - At(freeRoadPoints, i)).Magnitude();
    }
    allDis_ = length;
    return length;
}

float ExpePeople::GetLeaveDis() const
{
    float length = 0;
    for (std::size_t i = static_cast<std::size_t>(std::max(1, expeEndIndex)); i + 1 < freeRoadPoints.size(); ++i)
        length += (At(freeRoadPoints, i + 1) - At(freeRoadPoints, i)).Magnitude();
    return length;
}

// allTime and the progress stay, so a visitor halfway along the old line goes on from halfway
// along the new one. GetAllDis must come first: it finds the new bar index that GetLeaveDis starts
// from, and it overwrites allDis_.
void ExpePeople::RefreshLine(const std::vector<FreeRoadPoint*>& points)
{
    freeRoadPoints = points;
    GetAllDis();
    if (IsExpeComplete) allDis_ = GetLeaveDis();
}

void ExpePeople::TurnToVector(engine::Vector3 reference, engine::Vector3 v) { SetToward(FreeRoadFacing(reference, v)); }

void ExpePeople::SetToward(FreeRoadDirection facing)
{
    if (!Child) return;
    Child->SetLocalScale({FreeRoadScaleX(facing, Scale.x), Scale.y, Scale.z});
    if (!skeletonAnimation) return;
    // Restarting the same walk every frame would freeze it on its first pose.
    const std::string& walk = FreeRoadWalkAnimation(facing);
    auto current = skeletonAnimation->State().GetCurrent(0);
    if (!current || current->AnimationName() != walk) skeletonAnimation->SetAnimation(0, walk, true);
}

void ExpePeople::End()
{
    if (isEnd) return;
    // Set before Destroy, so that OnDestroy doesn't ask the lines to remove this visitor a second
    // time.
    isEnd = true;
    leaveTimer.Cancel();
    if (DecorateLines* lines = decorateLines.Get()) lines->RemoveExpePeople(type, id);
    engine::Destroy(GetGameObject());
}

void ExpePeople::OnDestroy()
{
    // Destroyed with its farm or from elsewhere: the lines must not keep it.
    if (DecorateLines* lines = decorateLines.Get(); lines && !isEnd) lines->RemoveExpePeople(type, id);
    isEnd = true;
}
