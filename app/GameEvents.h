/*
 * Pairs each event with the id its handlers are chosen by, plus the sender and, for farm events,
 * checked handles to the farms. Events wait in a queue, so a farm may be gone by the time a
 * handler runs; the getters resolve the handle at the call and then return null.
 */
#pragma once
// The game events the scene and the screens queue on the event center.
#include "app/GameConst.h"
#include "engine/core/Object.h"
#include "framework/EventCenter.h"

class Farm;

class FishFarmChangedEvent : public framework::IEvent {
public:
    FishFarmChangedEvent(engine::Object* sender, Farm* oldFarm, Farm* persentFarm);
    int Id() const override { return GameConst::OnFishFarmChangedEventId; }
    Farm* oldFarm() const { return oldFarm_.Get(); }
    Farm* persentFarm() const { return persentFarm_.Get(); }

private:
    engine::Ref<Farm> oldFarm_;
    engine::Ref<Farm> persentFarm_;
};

class ClickFarmGroundEvent : public framework::IEvent {
public:
    ClickFarmGroundEvent(engine::Object* sender, Farm* farm);
    int Id() const override { return GameConst::OnClickFarmGroundEventId; }
    Farm* farm() const { return farm_.Get(); }

private:
    engine::Ref<Farm> farm_;
};

// Carries the farm like a ground tap but is its own event: handlers of id 2 never see it.
class ClickFarmWaterEvent : public ClickFarmGroundEvent {
public:
    using ClickFarmGroundEvent::ClickFarmGroundEvent;
    int Id() const override { return GameConst::OnClickFarmWaterEventId; }
};

// Derives from the ground tap only to reuse its farm handle. A cast to ClickFarmGroundEvent
// succeeds for this event too, so tell the events apart by Id(), not by type.
class FarmFishLowEvent : public ClickFarmGroundEvent {
public:
    using ClickFarmGroundEvent::ClickFarmGroundEvent;
    int Id() const override { return GameConst::OnFarmFishLowEventId; }
};

// Triggered by GameMgr::TriggerGuideCheck, once for each time the guide check was switched on and
// found at most one screen open.
class GameStartEvent : public framework::IEvent {
public:
    explicit GameStartEvent(engine::Object* sender) : IEvent(sender) {}
    int Id() const override { return GameConst::OnGameStartEventId; }
};

class EndDragEvent : public framework::IEvent {
public:
    explicit EndDragEvent(engine::Object* sender) : IEvent(sender) {}
    int Id() const override { return GameConst::OnEndDragEventId; }
};

class Reach4UpUICloseEvent : public framework::IEvent {
public:
    explicit Reach4UpUICloseEvent(engine::Object* sender) : IEvent(sender) {}
    int Id() const override { return GameConst::OnReach4UpUICloseEventId; }
};

class ClickUnLockEvent : public framework::IEvent {
public:
    explicit ClickUnLockEvent(engine::Object* sender) : IEvent(sender) {}
    int Id() const override { return GameConst::OnClickUnLockEventId; }
};
