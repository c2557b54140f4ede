/*
 * Puts a seat on a road point when its line opens and parks it in the object pool when the line
 * locks. An unlock leads to CreateSeat, at once or through a timer, which takes a seat from
 * GetSeat, gives it the level of the farm's gear and shows it. The seat reference and the pending
 * timer are the state that a later lock undoes.
 */
#include "scene/RoadPoint.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/GameAssets.h"
#include "game/ObjectPool.h"
#include "model/FishField.h"
#include "model/FishRunner.h"
#include "scene/CameraController.h"
#include "scene/Farm.h"
#include "scene/Seat.h"

// Whether there is gear is read from the first item, the level from the current one: current Level
// 2 gives 3, no current item gives 1.
int SeatLevelOf(const FishField* field)
{
    if (!field || !field->decoraters) return 1;
    const auto& gear = field->decoraters->gear;
    const DecorItem* first = gear.At(0);
    if (!first || !first->isOpen) return 1;
    const DecorItem* current = gear.Current();
    return (current ? current->Level : 0) + 1;
}

void RoadPoint::ChangeRoadPintState(FishingLineState state, bool showEffect, Farm* farm)
{
    // Comes before either branch, so a second unlock within the delay replaces the waiting seat
    // instead of adding another.
    pendingSeat.Cancel();
    if (state == FishingLineState::Unlock) {
        if (auto* camera = CameraController::Instance()) camera->SetTargetPosition(GetTransform()->Position().x);
        if (!showEffect) {
            CreateSeat(false, farm);
            return;
        }
        // The farm may go away during the delay; the Ref then yields null and CreateSeat falls
        // back to the current field.
        engine::Ref<Farm> farmRef(farm);
        // Cancelled by a lock within the delay, so a line locked meanwhile gets no seat.
        pendingSeat = engine::Schedule(this, kSeatDelay, [this, farmRef] { CreateSeat(true, farmRef.Get()); });
        return;
    }
    if (Seat* s = seat.Get()) {
        s->HideAllTong();
        if (auto* pool = ObjectPool::Instance()) pool->Set("Seat", s->GetGameObject());
    }
    // Parked once only: a second lock must not hand the same seat to two points.
    seat.Reset();
}

void RoadPoint::SetSeatLevel(int level)
{
    if (GetGameObject()->ChildCount() == 0) return;
    if (auto* s = GetGameObject()->GetChild(0)->GetComponent<Seat>()) s->SetLevel(level);
}

Seat* RoadPoint::GetSeat(const std::string& name)
{
    engine::GameObject* go = nullptr;
    if (auto* pool = ObjectPool::Instance()) go = pool->Get(name);
    if (!go) {
        go = GameAssets::Instantiate("prefab", name);
        go->SetName(name);
    }
    Seat* s = go->GetComponent<Seat>();
    seat = s;
    return s;
}

void RoadPoint::CreateSeat(bool showEffect, Farm* farm)
{
    Seat* s = nullptr;
    try {
        s = GetSeat("Seat");
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return;
    }
    if (!s) {
        engine::Log::Error("template \"Seat\" has no Seat component");
        return;
    }
    // The gear of the farm this point belongs to (the current field only when no farm is given).
    const FishField* field = farm ? farm->field : nullptr;
    if (!field)
        if (auto* runner = FishRunner::Instance(); runner && runner->fields.Count() > 0)
            field = &runner->CurrentField();
    const int level = SeatLevelOf(field);
    s->SetLevel(level);
    const float y = GetTransform()->Position().y;
    s->GetGameObject()->SetParent(GetGameObject(), false);
    // A pooled seat may still have its place at another point, so the local position is set anew.
    // The depth comes from the point's world height: y = -6 gives z = -1, y = 6 gives z = 1.
    s->GetTransform()->SetLocalPosition({0, 0, DepthOf(y)});
    s->ShowSeat(direction, level, showEffect);
}

std::string RoadPoint::ToString() const
{
    const engine::Vector3 p = GetTransform()->Position();
    std::ostringstream s;
    s << "{\"x\":" << p.x << ",\"y\":" << p.y << ",\"type\":" << static_cast<int>(pointType) << "}";
    return s.str();
}
