#pragma once
// Events queued from any thread and dispatched on the main thread to the handlers of their id.
#include <atomic>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Object.h"

namespace framework {

class IEvent {
public:
    virtual ~IEvent() = default;

    // The object that raised the event; null when there was none or it has been destroyed since.
    engine::Object* Sender() const { return sender.Get(); }

    // "EventSender:<sender>   EventId:<id>"
    virtual std::string ToString() const;
    virtual int Id() const = 0;

protected:
    explicit IEvent(engine::Object* sender);

private:
    engine::Ref<engine::Object> sender;
    std::string senderText;  // taken when raised: the sender may be gone by dispatch
};

enum class BoardcastType : int {
    PieceType = 0,  // one queued event per call
    All = 1,  // every event queued at the call
};

using EventHandler = engine::Callback<void(IEvent*)>;

class EventReceiver {
public:
    EventReceiver() = default;
    explicit EventReceiver(int id) : id(id) {}

    int EventId() const { return id; }
    void SetEventId(int value) { id = value; }
    bool CanAddHandler() const { return canAddHandler; }
    void SetCanAddHandler(bool value) { canAddHandler = value; }
    bool CanRemoveHandler() const { return canRemoveHandler; }
    void SetCanRemoveHandler(bool value) { canRemoveHandler = value; }
    int HandleCount() const { return static_cast<int>(events.size()); }

    // False when adding is off or an equal handler is registered already.
    bool AddHandler(const EventHandler& handle);
    // Removes the first equal handler; false when removing is off or there is none.
    bool RemoveHandler(const EventHandler& handle);
    bool ContainsHandler(const EventHandler& handle) const;
    // Calls the handlers registered when the call began, in order. A handler's failure ends the call.
    void BoardcastEvent(IEvent* evt) const;
    void Clear() { events.clear(); }

private:
    std::vector<EventHandler> events;
    int id = 0;
    bool canAddHandler = true;
    bool canRemoveHandler = true;
};

class EventCenter {
public:
    class EventCenterIsEnableException : public std::runtime_error {
    public:
        explicit EventCenterIsEnableException(const std::string& message) : std::runtime_error(message) {}
    };

    static EventCenter& Instance();

    bool IsEnable() const { return isEnable; }
    void SetIsEnable(bool value) { isEnable = value; }
    bool IsNativeTrigger() const { return isNativeTrigger; }
    void SetIsNativeTrigger(bool value) { isNativeTrigger = value; }
    framework::BoardcastType BoardcastType() const { return boardcastType; }
    void SetBoardcastType(framework::BoardcastType value) { boardcastType = value; }
    int EventTypeCount() const { return static_cast<int>(eventDic.size()); }

    // Main thread.
    bool RegisterEventHandler(int eventId, const EventHandler& handle);
    bool UnRegisterEventHandler(int eventId, const EventHandler& handle);

    // Any thread. Dropped while disabled; a null event is queued and skipped at dispatch.
    void TriggerEvent(std::shared_ptr<IEvent> evt);

    // Main thread. Throws EventCenterIsEnableException while disabled; a handler's failure passes through,
    // its event consumed (in All mode, the events after it stay queued).
    void BoardcastEvent(framework::BoardcastType type);
    void BoardcastEventImmediately(const std::shared_ptr<IEvent>& evt);

    std::size_t QueuedCount() const;
    // Back to the state of a fresh center: no receivers, empty queue, enabled (tests).
    void Reset();

private:
    EventCenter() = default;
    bool CheckIsEnable(bool throwException) const;
    void BoardcaseEvent(const std::shared_ptr<IEvent>& evt);
    std::shared_ptr<IEvent> TakeFirst(bool& taken);

    std::map<int, EventReceiver> eventDic;
    mutable std::mutex queueMutex;
    std::deque<std::shared_ptr<IEvent>> eventsQueue;
    std::atomic<bool> isEnable{true};
    bool isNativeTrigger = false;
    framework::BoardcastType boardcastType = framework::BoardcastType::PieceType;
};

}  // namespace framework
