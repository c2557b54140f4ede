/*
 * Each event pairs its sender with an id from GameConst, and some also carry farms. Events are
 * queued, so a farm may be destroyed before its event is handled; farms are therefore held as
 * handles, and a handler should check the pointer it gets for null.
 */
#pragma once
// The game events the scene and the screens queue on the event center.
#include "engine/core/Object.h"
#include "framework/EventCenter.h"
#include "game/GameConst.h"

class FarmPort;

// Carries both sides of a farm change, so a handler can undo work on the old farm and set up the
// new one from a single event.
class FishFarmChangedEvent : public framework::IEvent {
public:
    FishFarmChangedEvent(engine::Object* sender, FarmPort* oldFarm, FarmPort* persentFarm);
    int Id() const override { return GameConst::OnFishFarmChangedEventId; }
    FarmPort* oldFarm() const { return oldFarm_.Get(); }
    FarmPort* persentFarm() const { return persentFarm_.Get(); }

private:
    engine::Ref<FarmPort> oldFarm_;
    engine::Ref<FarmPort> persentFarm_;
};

// Also the base of the other events that carry one farm.
class ClickFarmGroundEvent : public framework::IEvent {
public:
    ClickFarmGroundEvent(engine::Object* sender, FarmPort* farm);
    int Id() const override { return GameConst::OnClickFarmGroundEventId; }
    FarmPort* farm() const { return farm_.Get(); }

private:
    engine::Ref<FarmPort> farm_;
};

// Carries the farm like a ground tap but is its own event: handlers of id 2 never see it.
class ClickFarmWaterEvent : public ClickFarmGroundEvent {
public:
    using ClickFarmGroundEvent::ClickFarmGroundEvent;
    int Id() const override { return GameConst::OnClickFarmWaterEventId; }
};

// Reuses the farm field and constructor. A dynamic_cast to ClickFarmGroundEvent succeeds on this
// event too, so handlers must tell them apart by Id().
class FarmFishLowEvent : public ClickFarmGroundEvent {
public:
    using ClickFarmGroundEvent::ClickFarmGroundEvent;
    int Id() const override { return GameConst::OnFarmFishLowEventId; }
};

// Has no data beyond the sender; its id is the message.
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
