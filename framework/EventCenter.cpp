/*
 * Queues events under a mutex and hands them to the handlers registered for their id. TriggerEvent
 * only appends; nothing runs until BoardcastEvent takes events off the front, while
 * BoardcastEventImmediately bypasses the queue. Both end in BoardcaseEvent, which finds the
 * receiver by id. The mutex guards the queue alone, so the receiver map must stay on the main
 * thread.
 */
#include "framework/EventCenter.h"

#include <algorithm>

#include "framework/ObjectText.h"

namespace framework {

IEvent::IEvent(engine::Object* sender) : sender(sender), senderText(sender ? DescribeObject(sender) : "") {}

std::string IEvent::ToString() const { return "EventSender:" + senderText + "   EventId:" + std::to_string(Id()); }

bool EventReceiver::AddHandler(const EventHandler& handle)
{
    // Refusing duplicates means that one successful RemoveHandler is enough to unregister a
    // handler.
    if (!canAddHandler || ContainsHandler(handle)) return false;
    events.push_back(handle);
    return true;
}

bool EventReceiver::RemoveHandler(const EventHandler& handle)
{
    if (!canRemoveHandler) return false;
    auto it = std::find(events.begin(), events.end(), handle);
    if (it == events.end()) return false;
    events.erase(it);
    return true;
}

bool EventReceiver::ContainsHandler(const EventHandler& handle) const
{
    return std::find(events.begin(), events.end(), handle) != events.end();
}

void EventReceiver::BoardcastEvent(IEvent* evt) const
{
    // A copy: handlers that register or unregister change later dispatches only.
    const std::vector<EventHandler> snapshot = events;
    // A handler removed by an earlier one during this dispatch is therefore still called this
    // time. Empty callbacks are skipped.
    for (const EventHandler& handler : snapshot)
        if (handler) handler(evt);
}

EventCenter& EventCenter::Instance()
{
    // A function-local static is made once, under the language's own lock.
    static EventCenter* center = new EventCenter();
    // The center is never deleted, so it stays usable during static destruction at exit.
    return *center;
}

bool EventCenter::CheckIsEnable(bool throwException) const
{
    bool enabled = isEnable.load();
    if (!enabled && throwException)
        throw EventCenterIsEnableException("Current EventCenter State:IsEnable = false,Are You Sure BoardcaseEvent?");
    return enabled;
}

bool EventCenter::RegisterEventHandler(int eventId, const EventHandler& handle)
{
    if (!CheckIsEnable(false)) return false;
    auto it = eventDic.find(eventId);
    // The receiver is made on first registration and stays in the map after its last handler is
    // removed, so EventTypeCount does not drop.
    if (it == eventDic.end()) it = eventDic.emplace(eventId, EventReceiver(eventId)).first;
    return it->second.AddHandler(handle);
}

bool EventCenter::UnRegisterEventHandler(int eventId, const EventHandler& handle)
{
    if (!CheckIsEnable(false)) return false;
    auto it = eventDic.find(eventId);
    if (it == eventDic.end()) return false;
    return it->second.RemoveHandler(handle);
}

void EventCenter::TriggerEvent(std::shared_ptr<IEvent> evt)
{
    if (!CheckIsEnable(false)) return;
    std::lock_guard lock(queueMutex);
    eventsQueue.push_back(std::move(evt));
}

// The flag tells an empty queue from a queued null event, as both return null. The lock ends on
// return, before handlers run, so a handler may call TriggerEvent without deadlocking.
std::shared_ptr<IEvent> EventCenter::TakeFirst(bool& taken)
{
    std::lock_guard lock(queueMutex);
    taken = !eventsQueue.empty();
    if (!taken) return nullptr;
    std::shared_ptr<IEvent> evt = std::move(eventsQueue.front());
    eventsQueue.pop_front();
    return evt;
}

void EventCenter::BoardcastEvent(framework::BoardcastType type)
{
    CheckIsEnable(true);
    if (type == framework::BoardcastType::All) {
        // With two events queued and a handler adding a third, the count stays 2 and the third
        // remains queued. Without the fixed count, a handler that requeues its own event would
        // keep the loop going.
        std::size_t count = QueuedCount();  // events queued by the handlers wait for the next call
        for (std::size_t i = 0; i < count; ++i) {
            bool taken = false;
            std::shared_ptr<IEvent> evt = TakeFirst(taken);
            // A handler can empty the queue itself by a nested broadcast, leaving fewer events
            // than counted.
            if (!taken) break;
            BoardcaseEvent(evt);
        }
    } else {
        bool taken = false;
        std::shared_ptr<IEvent> evt = TakeFirst(taken);
        if (taken) BoardcaseEvent(evt);
    }
}

void EventCenter::BoardcastEventImmediately(const std::shared_ptr<IEvent>& evt)
{
    if (!evt) return;
    CheckIsEnable(true);
    BoardcaseEvent(evt);
}

void EventCenter::BoardcaseEvent(const std::shared_ptr<IEvent>& evt)
{
    if (!evt || eventDic.empty()) return;
    auto it = eventDic.find(evt->Id());
    if (it == eventDic.end()) return;  // nobody listens: the event is consumed
    // Handlers get a raw pointer, valid during the call because the caller's shared pointer holds
    // the event. One that needs the event later must copy what it needs.
    it->second.BoardcastEvent(evt.get());
}

std::size_t EventCenter::QueuedCount() const
{
    std::lock_guard lock(queueMutex);
    return eventsQueue.size();
}

void EventCenter::Reset()
{
    eventDic.clear();
    {
        // Other threads may be queuing during the reset, so clearing the queue takes the lock.
        std::lock_guard lock(queueMutex);
        eventsQueue.clear();
    }
    isEnable = true;
    isNativeTrigger = false;
    boardcastType = framework::BoardcastType::PieceType;
}

}  // namespace framework
