/*
 * Drives pointer input through a World and compares the events that components receive, in order,
 * with an expected trace. Input calls such as PointerDown, PointerMove and Tap are followed by
 * World::Step; the handlers run in that step and append the object's name and the event to the
 * fixture's trace through the shared events pointer. Hits come from a fake UI raycaster first,
 * where a test adds one, then from rectangular scene areas ranked by order. The fixture's
 * full-size catcher takes the touches nothing else claims.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

using pondtest::LogCapture;

using namespace engine;
using Trace = std::vector<std::string>;

namespace {

// Points at the running fixture's trace, set in SetUp and cleared in TearDown; handlers write
// through it unchecked, so no event may reach them outside that span.
Trace* events = nullptr;

// Receives every pointer event and writes "<object> <event> (dx,dy)".
struct Handler : Component,
                 IPointerDownHandler,
                 IPointerUpHandler,
                 IPointerClickHandler,
                 IBeginDragHandler,
                 IDragHandler,
                 IEndDragHandler {
    bool throwOnDown = false;
    void Put(const char* what, const PointerEventData& d, bool withDelta = false)
    {
        std::string s = Name() + " " + what;
        if (withDelta) s += " " + std::to_string(int(d.delta.x)) + "," + std::to_string(int(d.delta.y));
        events->push_back(s);
    }
    void OnPointerDown(PointerEventData& d) override
    {
        Put("down", d);
        if (throwOnDown) throw std::runtime_error("down handler failed");
    }
    void OnPointerUp(PointerEventData& d) override { Put("up", d); }
    void OnPointerClick(PointerEventData& d) override { Put("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Put("begin", d); }
    void OnDrag(PointerEventData& d) override { Put("drag", d, true); }
    void OnEndDrag(PointerEventData& d) override { Put("end", d); }
};

struct DragOnly : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    void OnBeginDrag(PointerEventData&) override { events->push_back(Name() + " begin"); }
    void OnDrag(PointerEventData&) override { events->push_back(Name() + " drag"); }
    void OnEndDrag(PointerEventData&) override { events->push_back(Name() + " end"); }
};

struct PressClick : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    void OnPointerDown(PointerEventData&) override { events->push_back(Name() + " down"); }
    void OnPointerUp(PointerEventData&) override { events->push_back(Name() + " up"); }
    void OnPointerClick(PointerEventData&) override { events->push_back(Name() + " click"); }
};

struct ClickOnly : Component, IPointerClickHandler {
    void OnPointerClick(PointerEventData&) override { events->push_back(Name() + " click"); }
};

// A scene target covering a screen rectangle.
struct Area : Component, IPointerHitTarget {
    Rect rect;
    int order = 0;
    bool HitTest(Vector2 p, RaycastResult& hit) override
    {
        // A miss leaves hit untouched; a hit reports the order by which overlapping areas are
        // ranked, the highest in front.
        if (!rect.Contains(p)) return false;
        hit.sortingOrder = order;
        return true;
    }
};

// Stands for the UI: rectangles with a raycast-target flag, topmost first.
struct FakeUi : Raycaster {
    struct Item {
        GameObject* object;
        Rect rect;
        bool raycastTarget;
    };
    std::vector<Item> topmostFirst;
    bool Raycast(Vector2 p, RaycastResult& hit) override
    {
        for (auto& item : topmostFirst) {
            // The first entry that passes wins, so list order is depth. An item skipped here lets
            // the point through to what lies below it.
            if (!item.raycastTarget || !item.object->ActiveInHierarchy() || !item.rect.Contains(p)) continue;
            hit.gameObject = item.object;
            return true;
        }
        return false;
    }
};

struct InputFixture : ::testing::Test {
    Trace trace;
    World world;
    GameObject* catcher = nullptr;
    void SetUp() override
    {
        events = &trace;
        world.Input().SetDragThreshold(10);
        catcher = world.CreateGameObject("catcher");
        // Covers the 1080 by 1920 area at order 0, below the areas with order 1 or more that tests
        // add.
        catcher->AddComponent<Area>()->rect = {0, 0, 1080, 1920};
        catcher->AddComponent<Handler>();
        world.Step(0.016f);
    }
    void TearDown() override { events = nullptr; }
};

}  // namespace

using PointerEvents = InputFixture;

TEST_F(PointerEvents, ATouchWithoutMovementGivesDownUpAndClick)
{
    world.Input().PointerDown(0, {500, 800});
    world.Step(0.016f);
    EXPECT_EQ(trace, (Trace{"catcher down"}));
    EXPECT_TRUE(world.Input().IsPointerDown());
    // Moves by (4, 3), a distance of 5 against the threshold of 10, so the release still counts as
    // a click.
    world.Input().PointerMove(0, {504, 803});  // under the drag threshold
    world.Input().PointerUp(0, {504, 803});
    world.Step(0.016f);
    EXPECT_EQ(trace, (Trace{"catcher down", "catcher up", "catcher click"}));
    trace.clear();
    world.Input().Tap({10, 10});
    world.Step(0.016f);
    EXPECT_EQ(trace, (Trace{"catcher down", "catcher up", "catcher click"}));
}

TEST_F(PointerEvents, ADragIsDownBeginDragOncePerFrameThenUpAndEndWithoutClick)
{
    world.Input().PointerDown(0, {100, 100});
    world.Step(0.016f);
    // The frame's last position counts: from 100 to 130 gives 30,0, and the distance covered
    // before the threshold of 10 was reached is part of it. The begin and the first drag come in
    // the same step.
    world.Input().PointerMove(0, {110, 100});
    world.Input().PointerMove(0, {130, 100});  // two moves in one frame: one drag
    world.Step(0.016f);
    world.Step(0.016f);  // no movement: no drag
    world.Input().PointerMove(0, {130, 90});
    world.Step(0.016f);
    // Move and release fall in one step, and the drag of 10,0 is still delivered before up and
    // end.
    world.Input().PointerMove(0, {140, 90});
    world.Input().PointerUp(0, {140, 90});
    world.Step(0.016f);
    EXPECT_EQ(trace,
              (Trace{"catcher down", "catcher begin", "catcher drag 30,0", "catcher drag 0,-10", "catcher drag 10,0",
                     "catcher up", "catcher end"}));
    EXPECT_FALSE(world.Input().IsPointerDown());
}

TEST_F(PointerEvents, UiIsAskedFirstAndNonRaycastGraphicsLetTheTouchFallThrough)
{
    FakeUi ui;
    int id = world.Input().AddRaycaster(&ui);
    GameObject* popup = world.CreateGameObject("popup");
    GameObject* label = world.CreateGameObject("label", popup);  // no handler: the parent's handler answers
    popup->AddComponent<Handler>();
    GameObject* glass = world.CreateGameObject("glass");
    glass->AddComponent<Handler>();
    // Glass is on top and has a handler, but its false flag makes Raycast skip it; label is hit
    // next and its parent popup gets the events.
    ui.topmostFirst = {{glass, {0, 0, 1080, 1920}, false}, {label, {0, 0, 200, 200}, true}};
    world.Step(0.016f);

    world.Input().Tap({50, 50});
    world.Step(0.016f);
    EXPECT_EQ(trace, (Trace{"popup down", "popup up", "popup click"}));
    trace.clear();
    world.Input().Tap({500, 500});  // outside the popup, through the glass: the scene's touch catcher
    world.Step(0.016f);
    EXPECT_EQ(trace, (Trace{"catcher down", "catcher up", "catcher click"}));
    // A disabled handler does not take the event; the next ancestor with one would.
    trace.clear();
    popup->GetComponent<Handler>()->SetEnabled(false);
    world.Input().Tap({50, 50});
    world.Step(0.016f);
    EXPECT_TRUE(trace.empty());  // the label still blocks the scene, but nothing on it handles the touch
    // ui is a local and the world belongs to the fixture, so the world must let go of it before
    // this test returns.
    world.Input().RemoveRaycaster(id);
}

TEST_F(PointerEvents, FrontmostSceneTargetWinsAndReleaseElsewhereGivesNoClick)
{
    GameObject* fish = world.CreateGameObject("fish");
    auto* area = fish->AddComponent<Area>();
    area->rect = {100, 100, 50, 50};
    // Order 5 beats the catcher's 0. The fish handles clicks only, and the trace shows that its
    // down and up are not passed to the catcher behind.
    area->order = 5;
    fish->AddComponent<ClickOnly>();
    world.Step(0.016f);
    world.Input().Tap({120, 120});
    world.Step(0.016f);
    EXPECT_EQ(trace, (Trace{"fish click"}));
    trace.clear();
    world.Input().PointerDown(0, {120, 120});
    world.Input().PointerUp(0, {600, 600});  // released over another target: no click (and no drag handler)
    world.Step(0.016f);
    EXPECT_TRUE(trace.empty());
}

TEST_F(PointerEvents, AHandlerThatThrowsIsLoggedAndInputGoesOn)
{
    LogCapture capture;
    catcher->GetComponent<Handler>()->throwOnDown = true;
    world.Input().Tap({10, 10});
    world.Step(0.016f);
    // The exception ends only that handler call: up and click of the same tap still arrive.
    EXPECT_EQ(trace, (Trace{"catcher down", "catcher up", "catcher click"}));
    EXPECT_TRUE(capture.Contains("down handler failed"));
    EXPECT_TRUE(capture.Contains("OnPointerDown"));
}

TEST_F(PointerEvents, TheDraggedObjectDestroyedMidDragIsSafe)
{
    world.Input().PointerDown(0, {100, 100});
    world.Step(0.016f);
    world.Input().PointerMove(0, {150, 100});
    world.Step(0.016f);
    world.Destroy(catcher);
    // The destroy takes effect in this step; the later move and release find no object, so no
    // further drag, up or end is recorded.
    world.Step(0.016f);
    world.Input().PointerMove(0, {200, 100});
    world.Input().PointerUp(0, {200, 100});
    world.Step(0.016f);
    EXPECT_EQ(trace, (Trace{"catcher down", "catcher begin", "catcher drag 50,0"}));
}

TEST_F(PointerEvents, DraggingAListByOneOfItsButtonsReleasesTheButtonWithoutAClick)
{
    GameObject* list = world.CreateGameObject("list");
    auto* area = list->AddComponent<Area>();
    area->rect = {0, 0, 400, 400};
    area->order = 1;
    list->AddComponent<DragOnly>();
    GameObject* button = world.CreateGameObject("button", list);
    auto* buttonArea = button->AddComponent<Area>();
    buttonArea->rect = {0, 0, 100, 100};
    // The orders put button (2) over list (1) over catcher (0), so the press lands on the button
    // while the drag goes up to its parent list.
    buttonArea->order = 2;
    button->AddComponent<PressClick>();
    world.Step(0.016f);
    world.Input().PointerDown(0, {50, 50});
    world.Step(0.016f);
    // Moves 40, past the threshold. Once the list begins the drag, the button gets its up early
    // and loses its click, and the later release brings only the list's end. When one object takes
    // both press and drag, as the catcher does, its up waits for the release.
    world.Input().PointerMove(0, {50, 90});
    world.Step(0.016f);
    world.Input().PointerUp(0, {50, 90});
    world.Step(0.016f);
    EXPECT_EQ(trace, (Trace{"button down", "list begin", "button up", "list drag", "list end"}));
}
