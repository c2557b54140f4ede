/*
 * Drives EventCenter through its queue: TriggerEvent adds an event, and a later BoardcastEvent
 * call hands queued events to the handlers registered for their id, one per call with PieceType or
 * the waiting batch with All. Listener objects record what reaches them, so the assertions compare
 * lists of values to prove order, loss and repetition. The center is one shared instance, which is
 * why the fixture resets it before and after a test. The tests of IEvent's text at the end work on
 * events alone and need no center.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "framework/EventCenter.h"

using namespace framework;

namespace {

// The id picks the receivers, while the value tells events of one id apart in the recorded lists.
struct NumberedEvent : IEvent {
    NumberedEvent(int id, int value, engine::Object* sender = nullptr) : IEvent(sender), id(id), value(value) {}
    int Id() const override { return id; }
    int id;
    int value;
};

std::shared_ptr<IEvent> Make(int id, int value) { return std::make_shared<NumberedEvent>(id, value); }

// A handler object: its member functions give callbacks with identity.
struct Listener {
    std::vector<int> got;
    // Runs after On has stored the value, so a hook that reads got.size() counts the current event
    // too, and a hook that throws still leaves its value recorded.
    std::function<void(IEvent*)> also;
    // The cast is unchecked, so a Listener may be registered only for ids whose events are
    // NumberedEvent.
    void On(IEvent* evt)
    {
        got.push_back(static_cast<NumberedEvent*>(evt)->value);
        if (also) also(evt);
    }
    // Stores the negated value, so one list shows which method ran: 7 through On and then Other
    // gives {7, -7}.
    void Other(IEvent* evt) { got.push_back(-static_cast<NumberedEvent*>(evt)->value); }
};

class EventCenterTest : public ::testing::Test {
protected:
    void SetUp() override { EventCenter::Instance().Reset(); }
    // Listeners live on the stack of the test body and are gone by now, so nothing may be
    // dispatched between the end of the body and this reset.
    void TearDown() override { EventCenter::Instance().Reset(); }
    EventCenter& center = EventCenter::Instance();
};

}  // namespace

TEST_F(EventCenterTest, HandlersAreKnownByObjectAndMethod)
{
    Listener a;
    EXPECT_TRUE(center.RegisterEventHandler(2, EventHandler(&a, &Listener::On)));
    EXPECT_FALSE(center.RegisterEventHandler(2, EventHandler(&a, &Listener::On)));  // a newly made equal one
    EXPECT_TRUE(center.RegisterEventHandler(2, EventHandler(&a, &Listener::Other)));
    center.TriggerEvent(Make(2, 7));
    center.BoardcastEvent(BoardcastType::PieceType);
    EXPECT_EQ(a.got, (std::vector<int>{7, -7}));

    EXPECT_TRUE(center.UnRegisterEventHandler(2, EventHandler(&a, &Listener::On)));
    EXPECT_FALSE(center.UnRegisterEventHandler(2, EventHandler(&a, &Listener::On)));
    // Nothing was ever registered for id 9; asking to remove from it is a plain false, not an
    // error.
    EXPECT_FALSE(center.UnRegisterEventHandler(9, EventHandler(&a, &Listener::On)));
    center.TriggerEvent(Make(2, 8));
    center.BoardcastEvent(BoardcastType::PieceType);
    EXPECT_EQ(a.got, (std::vector<int>{7, -7, -8}));
    // Id 2 still counts because Other remains registered, and the failed removal for id 9 has
    // added no entry.
    EXPECT_EQ(center.EventTypeCount(), 1);
}

TEST_F(EventCenterTest, PieceTypeDeliversOneEventPerCallInOrder)
{
    Listener a;
    center.RegisterEventHandler(1, EventHandler(&a, &Listener::On));
    for (int v : {1, 2, 3}) center.TriggerEvent(Make(1, v));
    for (int frame = 1; frame <= 3; ++frame) {
        center.BoardcastEvent(BoardcastType::PieceType);
        EXPECT_EQ(a.got.size(), std::size_t(frame));
    }
    EXPECT_EQ(a.got, (std::vector<int>{1, 2, 3}));
    center.BoardcastEvent(BoardcastType::PieceType);  // empty queue: nothing
    EXPECT_EQ(a.got.size(), 3u);
}

TEST_F(EventCenterTest, AllDeliversWhatWasQueuedAtTheCallOnly)
{
    Listener a;
    // Values below 10 queue a follow-up of 10 or more, which queues nothing itself, so the chain
    // ends. Value 1 is the first recorded and gives 10 + 1 = 11; value 2 gives 12.
    a.also = [&](IEvent* evt) {
        if (static_cast<NumberedEvent*>(evt)->value < 10) center.TriggerEvent(Make(1, 10 + a.got.size()));
    };
    center.RegisterEventHandler(1, EventHandler(&a, &Listener::On));
    center.TriggerEvent(Make(1, 1));
    center.TriggerEvent(Make(1, 2));
    center.BoardcastEvent(BoardcastType::All);
    EXPECT_EQ(a.got, (std::vector<int>{1, 2}));
    // Both follow-ups still wait. Were All to run until the queue is empty, they would have
    // arrived in the first call, and a handler that always queues another event would never let it
    // return.
    EXPECT_EQ(center.QueuedCount(), 2u);
    center.BoardcastEvent(BoardcastType::All);
    EXPECT_EQ(a.got, (std::vector<int>{1, 2, 11, 12}));
}

TEST_F(EventCenterTest, EventsWithoutReceiversOrNullAreConsumed)
{
    center.TriggerEvent(Make(4, 1));  // no receivers at all
    center.BoardcastEvent(BoardcastType::PieceType);
    EXPECT_EQ(center.QueuedCount(), 0u);

    Listener a;
    center.RegisterEventHandler(2, EventHandler(&a, &Listener::On));
    center.TriggerEvent(Make(3, 1));  // another id: lost
    center.TriggerEvent(nullptr);
    center.TriggerEvent(Make(2, 5));
    // One call uses up one queue entry even if nobody receives it: first the event with id 3, then
    // the null, and only the third call reaches value 5.
    center.BoardcastEvent(BoardcastType::PieceType);
    center.BoardcastEvent(BoardcastType::PieceType);
    EXPECT_TRUE(a.got.empty());
    center.BoardcastEvent(BoardcastType::PieceType);
    EXPECT_EQ(a.got, (std::vector<int>{5}));
}

TEST_F(EventCenterTest, ChangesDuringDispatchApplyToLaterEvents)
{
    Listener self, added;
    // Removes the running handler and adds another in mid-dispatch. Event 1 must still go to self
    // alone, and event 2 to added alone.
    self.also = [&](IEvent*) {
        center.UnRegisterEventHandler(1, EventHandler(&self, &Listener::On));
        center.RegisterEventHandler(1, EventHandler(&added, &Listener::On));
    };
    center.RegisterEventHandler(1, EventHandler(&self, &Listener::On));
    center.TriggerEvent(Make(1, 1));
    center.TriggerEvent(Make(1, 2));
    center.BoardcastEvent(BoardcastType::PieceType);
    EXPECT_EQ(self.got, (std::vector<int>{1}));
    EXPECT_TRUE(added.got.empty());
    center.BoardcastEvent(BoardcastType::PieceType);
    EXPECT_EQ(self.got, (std::vector<int>{1}));
    EXPECT_EQ(added.got, (std::vector<int>{2}));
}

TEST_F(EventCenterTest, AFailingHandlerEndsTheDispatchAndReachesTheCaller)
{
    Listener first, second;
    first.also = [](IEvent* evt) {
        if (static_cast<NumberedEvent*>(evt)->value == 1) throw std::runtime_error("handler failed");
    };
    center.RegisterEventHandler(1, EventHandler(&first, &Listener::On));
    center.RegisterEventHandler(1, EventHandler(&second, &Listener::On));
    for (int v : {1, 2}) center.TriggerEvent(Make(1, v));
    EXPECT_THROW(center.BoardcastEvent(BoardcastType::All), std::runtime_error);
    // The second handler was registered after the throwing one, so event 1 never gets to it.
    EXPECT_TRUE(second.got.empty());
    EXPECT_EQ(center.QueuedCount(), 1u);  // the failing event is consumed, the next one waits
    center.BoardcastEvent(BoardcastType::All);
    EXPECT_EQ(second.got, (std::vector<int>{2}));
}

TEST_F(EventCenterTest, DisabledCenterRefusesEverything)
{
    Listener a;
    center.RegisterEventHandler(1, EventHandler(&a, &Listener::On));
    center.TriggerEvent(Make(1, 1));
    center.SetIsEnable(false);
    EXPECT_FALSE(center.RegisterEventHandler(1, EventHandler(&a, &Listener::Other)));
    EXPECT_FALSE(center.UnRegisterEventHandler(1, EventHandler(&a, &Listener::On)));
    // Refused without an exception, unlike the two broadcast calls below; value 2 must not turn up
    // once the center is enabled again.
    center.TriggerEvent(Make(1, 2));
    try {
        center.BoardcastEvent(BoardcastType::PieceType);
        FAIL() << "no failure";
    } catch (const EventCenter::EventCenterIsEnableException& e) {
        EXPECT_STREQ(e.what(), "Current EventCenter State:IsEnable = false,Are You Sure BoardcaseEvent?");
    }
    EXPECT_THROW(center.BoardcastEventImmediately(Make(1, 3)), EventCenter::EventCenterIsEnableException);
    center.SetIsEnable(true);
    center.BoardcastEvent(BoardcastType::All);
    // Value 1 was queued before the center was disabled and has survived, as has the registration
    // of On.
    EXPECT_EQ(a.got, (std::vector<int>{1}));
    center.BoardcastEventImmediately(Make(1, 4));
    EXPECT_EQ(a.got, (std::vector<int>{1, 4}));
}

TEST_F(EventCenterTest, ProducerThreadsLoseNothingAndKeepTheirOrder)
{
    constexpr int kThreads = 8;
    constexpr int kEach = 5000;
    std::map<int, int> next;
    int delivered = 0;
    bool ordered = true;
    // EventHandler takes an object and a member function, so this wraps the lambda in one.
    struct Sink {
        std::function<void(IEvent*)> fn;
        void On(IEvent* e) { fn(e); }
    } sink{[&](IEvent* e) {
        auto* n = static_cast<NumberedEvent*>(e);
        // The value packs producer and index as t * kEach + i: 10003 is index 3 of producer 2. A
        // lost, repeated or swapped event breaks the expected count for its producer. The counters
        // need no lock, since the handler runs on the dispatching thread.
        int producer = n->value / kEach, index = n->value % kEach;
        if (next[producer] != index) ordered = false;
        next[producer] = index + 1;
        ++delivered;
    }};
    center.RegisterEventHandler(1, EventHandler(&sink, &Sink::On));

    std::atomic<bool> done{false};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) center.TriggerEvent(Make(1, t * kEach + i));
        });
    // Joining on a separate thread keeps this one free to dispatch. The flag is set only after the
    // last producer has ended, so once it is seen and the queue is empty, nothing more can arrive.
    std::thread joiner([&] {
        for (auto& p : producers) p.join();
        done = true;
    });
    // Dispatch on this thread while the producers run.
    while (!done || center.QueuedCount() > 0) center.BoardcastEvent(BoardcastType::All);
    joiner.join();
    EXPECT_EQ(delivered, kThreads * kEach);
    EXPECT_TRUE(ordered);
}

TEST(IEventText, NamesTheSenderAndTheId)
{
    NumberedEvent none(5, 0);
    // Without a sender its name is empty, but the label and the spaces before the id stay.
    EXPECT_EQ(none.ToString(), "EventSender:   EventId:5");
}

namespace {
class FarmProbe : public engine::Component {};
}  // namespace

TEST(IEventText, TakesTheSenderTextWhenRaised)
{
    engine::World world;
    auto* farm = world.CreateGameObject("Farm3")->AddComponent<FarmProbe>();
    NumberedEvent evt(2, 0, farm);
    EXPECT_EQ(evt.Sender(), farm);
    world.Destroy(farm->GetGameObject());
    world.ProcessDestroys();
    EXPECT_EQ(evt.Sender(), nullptr);  // gone by dispatch: no dangling sender
    // The text was taken when the event was constructed, so it outlives the object it names.
    EXPECT_EQ(evt.ToString(), "EventSender:Farm3 (FarmProbe)   EventId:2");
}
