#pragma once
// Pointer input: platform touches (screen position in logical pixels, origin bottom left) become pointer events
// on the object under the pointer. The UI raycasters are asked first (the topmost hit wins); when none hits,
// the scene's hit-test components are asked. The first object (the hit or an ancestor) with an active, enabled
// handler for an event receives it.
//   touch without movement: down, up, click.
//   drag: down, begin drag, drag (once a frame with movement), up, end drag (no click).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;
class World;

struct RaycastResult {
    Ref<GameObject> gameObject;
    // Higher sorting order is in front; for equal orders a smaller distance is in front.
    int sortingOrder = 0;
    float distance = 0;
    Vector2 screenPosition{};
    Vector3 worldPosition{};
    bool IsValid() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};  // current screen position
    Vector2 delta{};  // movement since the previous drag event (or move)
    Vector2 pressPosition{};  // where the pointer went down
    float clickTime = 0;  // unscaled time of the last click
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> pointerPress;  // receives up
    Ref<GameObject> rawPointerPress;  // the object hit at press time
    Ref<GameObject> pointerDrag;  // receives the drag events
    Ref<GameObject> pointerClick;  // receives the click
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool used = false;
    void Use() { used = true; }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// A raycaster finds the frontmost object under a screen position. The ui folder registers one for canvases
// (topmost canvas first; disabled or non-raycast graphics catch nothing).
class Raycaster {
public:
    virtual ~Raycaster() = default;
    virtual bool Raycast(Vector2 screenPosition, RaycastResult& hit) = 0;
};

// A scene component that can be touched without physics: report a hit at a screen position.
class IPointerHitTarget {
public:
    virtual ~IPointerHitTarget() = default;
    // True when screenPosition is over this target; fill hit.sortingOrder / distance / worldPosition.
    virtual bool HitTest(Vector2 screenPosition, RaycastResult& hit) = 0;
};

class InputRouter {
public:
    explicit InputRouter(World& world);

    // Platform side (any time before the frame's input phase; delivered in that phase, in order).
    void PointerDown(int pointerId, Vector2 screenPosition);
    void PointerMove(int pointerId, Vector2 screenPosition);
    void PointerUp(int pointerId, Vector2 screenPosition);
    // Convenience for tests and scripts: down then up at the same place.
    void Tap(Vector2 screenPosition, int pointerId = 0);

    // UI raycasters, asked in descending priority before the scene. Returns an id for RemoveRaycaster.
    int AddRaycaster(Raycaster* raycaster, int priority = 0);
    void RemoveRaycaster(int id);

    // Distance in logical pixels the pointer must move from its press before a drag begins (default 10).
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
    float DragThreshold() const { return dragThreshold_; }

    // The frontmost hit: UI raycasters, then scene hit targets.
    RaycastResult Raycast(Vector2 screenPosition);

    bool IsPointerDown(int pointerId = 0) const;
    // The latest known position of a pointer.
    Vector2 PointerPosition(int pointerId = 0) const;

    // The frame loop's input phase.
    void Process();
    // Drops queued events and pressed state (no events sent).
    void Reset();

private:
    enum class Kind { Down, Move, Up };
    struct Event {
        Kind kind;
        int pointerId;
        Vector2 position;
    };
    struct Pointer {
        PointerEventData data;
        bool down = false;
        bool movePending = false;
        Vector2 pendingPosition{};
        Vector2 lastPosition{};
        Ref<GameObject> lastClickObject;
    };
    struct RaycasterEntry {
        int id;
        int priority;
        Raycaster* raycaster;
    };

    void Press(Pointer& p, Vector2 position);
    void Move(Pointer& p, Vector2 position);
    void Release(Pointer& p, Vector2 position);

    World& world_;
    std::vector<Event> queue_;
    std::map<int, Pointer> pointers_;
    std::vector<RaycasterEntry> raycasters_;
    int nextRaycasterId_ = 1;
    float dragThreshold_ = 10.0f;
};

// The first object from `target` up its ancestors with an active, enabled component implementing I.
template <class I>
GameObject* GetEventHandler(GameObject* target)
{
    for (GameObject* g = target; g; g = g->Parent()) {
        for (auto& c : g->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) return g;
    }
    return nullptr;
}

}  // namespace engine
