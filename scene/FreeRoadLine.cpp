/*
 * Counts up scaled frame time against a randomly drawn wait and, when it is over, creates a mover
 * under the line's own object, sets it on the first point, and hands it the speed and the point
 * list it will walk.
 */
#include "scene/FreeRoadLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "scene/FreeMoveObj.h"
#include "scene/FreeRoadPoint.h"

void FreeRoadLine::Start() { Countdown = engine::Random::Range(0.0f, MaxTime); }

void FreeRoadLine::Update()
{
    if (!IsFreeRoadLine) return;
    timing += engine::Time::DeltaTime();
    if (timing < Countdown) return;
    // Counting restarts from zero and a new wait is drawn each time: Interval 5 with MaxTime 3
    // gives 5 to 8 seconds.
    timing = 0;
    Countdown = engine::Random::Range(Interval, Interval + MaxTime);
    SpawnMoveObj();
}

void FreeRoadLine::SpawnMoveObj()
{
    if (!MovePrefab) {
        engine::Log::Error("free road " + GetGameObject()->Path() + " has no mover to send");
        return;
    }
    // A path needs two points, and the first one is read below for the starting position.
    if (freeRoadPoints.size() < 2 || !freeRoadPoints.front()) {
        engine::Log::Error("路径点不能为空: " + GetGameObject()->Path());
        return;
    }
    engine::GameObject* mover = GetWorld()->Instantiate(*MovePrefab, GetGameObject());
    mover->GetTransform()->SetLocalPosition(freeRoadPoints.front()->GetTransform()->LocalPosition());
    if (auto* move = mover->GetComponent<FreeMoveObj>()) {
        move->speed = Speed;
        move->freeRoadPoints = freeRoadPoints;
    } else {
        engine::Log::Error("mover of " + GetGameObject()->Path() + " has no FreeMoveObj");
    }
}
