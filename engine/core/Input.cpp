/*
 * Turns queued pointer downs, moves and ups into handler calls on scene objects. Process drains
 * the queue in order and passes each event to Press, Move or Release with the state kept for that
 * pointer id. Press picks the targets for the whole gesture and stores them as Refs, which Move
 * and Release read again later. Raycast finds the object under a position, asking the registered
 * raycasters before it walks the scene tree.
 */
#include "engine/core/Input.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Calls `call` on every active, enabled component of `target` implementing I.
template <class I, class F>
void Send(GameObject* target, const char* what, F&& call)
{
    if (!target) return;
    // Handlers may add or remove components or destroy the target, so the loop runs over a
    // snapshot of Refs instead of the live list.
    std::vector<Ref<Component>> components;
    for (auto& c : target->Components()) components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.Get();
        // Checked just before each call, since an earlier handler may have removed or disabled
        // this component.
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<I*>(c)) {
            // A throwing handler is logged, and the remaining components still get the event.
            try {
                call(handler);
            } catch (...) {
                Log::Write(LogType::Exception, Log::Describe(std::current_exception()),
                           "in " + c->TypeName() + "." + what + " of \"" + target->Path() + "\"");
            }
        }
    }
}

bool InFront(const RaycastResult& a, const RaycastResult& b)
{
    if (!b.IsValid()) return true;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Order 5 at distance 9 beats order 2 at distance 1; distance only decides between equal
    // orders. A full tie returns false, so the hit found first stays.
    return a.distance < b.distance;
}

void SceneHitTest(GameObject* g, Vector2 position, RaycastResult& best)
{
    // An inactive object cuts off its whole subtree.
    if (!g->ActiveInHierarchy()) return;
    for (auto& c : g->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        auto* target = dynamic_cast<IPointerHitTarget*>(c.get());
        if (!target) continue;
        RaycastResult hit;
        bool touched = false;
        try {
            touched = target->HitTest(position, hit);
        } catch (...) {
            Log::Exception(std::current_exception(), "hit test of \"" + g->Path() + "\"");
        }
        // A hit test that threw leaves touched false and counts as a miss.
        if (!touched) continue;
        // A target need not name an object; without this default the hit would be invalid and
        // InFront would let any later hit replace it.
        if (!hit.gameObject) hit.gameObject = g;
        hit.screenPosition = position;
        if (InFront(hit, best)) best = hit;
    }
    for (std::size_t i = 0; i < g->ChildCount(); ++i) SceneHitTest(g->GetChild(i), position, best);
}

}  // namespace

InputRouter::InputRouter(World& world) : world_(world) {}

void InputRouter::PointerDown(int pointerId, Vector2 p) { queue_.push_back({Kind::Down, pointerId, p}); }
void InputRouter::PointerMove(int pointerId, Vector2 p) { queue_.push_back({Kind::Move, pointerId, p}); }
void InputRouter::PointerUp(int pointerId, Vector2 p) { queue_.push_back({Kind::Up, pointerId, p}); }
void InputRouter::Tap(Vector2 p, int pointerId)
{
    PointerDown(pointerId, p);
    PointerUp(pointerId, p);
}

int InputRouter::AddRaycaster(Raycaster* raycaster, int priority)
{
    int id = nextRaycasterId_++;
    // The pointer is stored without ownership, so the raycaster must live until its entry is
    // removed.
    raycasters_.push_back({id, priority, raycaster});
    // The stable sort keeps equal priorities in the order they were added: a(0), b(5), c(0) are
    // asked as b, a, c.
    std::stable_sort(raycasters_.begin(), raycasters_.end(),
                     [](const RaycasterEntry& a, const RaycasterEntry& b) { return a.priority > b.priority; });
    return id;
}

void InputRouter::RemoveRaycaster(int id)
{
    raycasters_.erase(std::remove_if(raycasters_.begin(), raycasters_.end(), [id](auto& r) { return r.id == id; }),
                      raycasters_.end());
}

RaycastResult InputRouter::Raycast(Vector2 position)
{
    // Iterates over a copy, so a raycaster that adds or removes entries during its call does not
    // disturb the loop.
    auto entries = raycasters_;
    for (auto& entry : entries) {
        RaycastResult hit;
        bool touched = false;
        try {
            touched = entry.raycaster->Raycast(position, hit);
        } catch (...) {
            Log::Exception(std::current_exception(), "UI raycast");
        }
        // The first valid hit wins outright; its sorting order is not compared with later
        // raycasters or the scene.
        if (touched && hit.IsValid()) {
            hit.screenPosition = position;
            return hit;
        }
    }
    RaycastResult best;
    for (GameObject* root : world_.Roots()) SceneHitTest(root, position, best);
    return best;
}

bool InputRouter::IsPointerDown(int pointerId) const
{
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.down;
}

Vector2 InputRouter::PointerPosition(int pointerId) const
{
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? Vector2{} : it->second.lastPosition;
}

void InputRouter::Reset()
{
    queue_.clear();
    // Click history goes too, so the next click counts as 1.
    pointers_.clear();
}

void InputRouter::Process()
{
    std::vector<Event> events;
    // Events queued by handlers land in the emptied queue_ and wait for the next Process, and the
    // vector being iterated never grows.
    events.swap(queue_);
    auto flush = [this](Pointer& p) {
        if (!p.movePending) return;
        p.movePending = false;
        Move(p, p.pendingPosition);
    };
    for (const Event& e : events) {
        // Creates the state on a pointer's first event; map references stay valid when other
        // pointers are added.
        Pointer& p = pointers_[e.pointerId];
        p.data.pointerId = e.pointerId;
        switch (e.kind) {
            case Kind::Down:
                flush(p);
                if (p.down) Release(p, p.lastPosition);  // a lost release: end the old press first
                Press(p, e.position);
                break;
            case Kind::Move:
                // Without a press, a move only records the position and no handler is called.
                if (!p.down) {
                    p.lastPosition = e.position;
                    p.data.position = e.position;
                    break;
                }
                // A later move overwrites the pending one: from x = 10, moves to 12, 15 and 20
                // become a single Move with delta 10.
                p.pendingPosition = e.position;
                p.movePending = true;
                break;
            case Kind::Up:
                // The pending move goes first, so a drag gets its last step, or a new one begins
                // and cancels the click, before the release.
                flush(p);
                if (p.down) Release(p, e.position);
                break;
        }
    }
    // Moves are coalesced: at most one drag event per pointer per frame.
    for (auto& [id, p] : pointers_) flush(p);
}

void InputRouter::Press(Pointer& p, Vector2 position)
{
    PointerEventData& d = p.data;
    d.position = position;
    d.pressPosition = position;
    d.delta = {};
    d.dragging = false;
    d.eligibleForClick = true;
    d.used = false;
    RaycastResult hit = Raycast(position);
    d.pointerCurrentRaycast = hit;
    d.pointerPressRaycast = hit;
    GameObject* go = hit.gameObject.Get();
    d.rawPointerPress = go;
    // Each event kind climbs from the hit on its own, so targets can differ: a button inside a
    // scrolling area may take down and click while the area takes the drag.
    GameObject* downTarget = GetEventHandler<IPointerDownHandler>(go);
    GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(go);
    GameObject* upTarget = downTarget ? downTarget : GetEventHandler<IPointerUpHandler>(go);
    d.pointerPress = upTarget ? upTarget : clickTarget;
    d.pointerClick = clickTarget;
    d.pointerDrag = GetEventHandler<IDragHandler>(go);
    // Set before sending, so IsPointerDown is already true inside OnPointerDown.
    p.down = true;
    p.lastPosition = position;
    Send<IPointerDownHandler>(downTarget, "OnPointerDown", [&](IPointerDownHandler* h) { h->OnPointerDown(d); });
}

void InputRouter::Move(Pointer& p, Vector2 position)
{
    PointerEventData& d = p.data;
    Vector2 delta = position - p.lastPosition;
    if (delta == Vector2{}) return;
    d.delta = delta;
    d.position = position;
    p.lastPosition = position;
    // Distance is measured from the press point, in squares: with threshold 10, an offset of (6,
    // 8) gives 100 and starts a drag, while (6, 7) gives 85 and does not. Without a drag target no
    // distance cancels the click.
    if (!d.dragging && d.pointerDrag &&
        (position - d.pressPosition).SqrMagnitude() >= dragThreshold_ * dragThreshold_) {
        GameObject* target = d.pointerDrag.Get();
        d.dragging = true;
        d.eligibleForClick = false;
        Send<IBeginDragHandler>(target, "OnBeginDrag", [&](IBeginDragHandler* h) { h->OnBeginDrag(d); });
        // A press on something other than the dragged object ends here (a button under a drag is released).
        GameObject* press = d.pointerPress.Get();
        if (press && press != target) {
            Send<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
            // Cleared so that Release does not send a second up to the same object.
            d.pointerPress = nullptr;
        }
    }
    // The move that begins a drag also delivers its first OnDrag.
    if (d.dragging) {
        Send<IDragHandler>(d.pointerDrag.Get(), "OnDrag", [&](IDragHandler* h) { h->OnDrag(d); });
    }
}

void InputRouter::Release(Pointer& p, Vector2 position)
{
    PointerEventData& d = p.data;
    d.delta = position - p.lastPosition;
    d.position = position;
    p.lastPosition = position;
    RaycastResult hit = Raycast(position);
    d.pointerCurrentRaycast = hit;

    Send<IPointerUpHandler>(d.pointerPress.Get(), "OnPointerUp", [&](IPointerUpHandler* h) { h->OnPointerUp(d); });

    GameObject* clickUnder = GetEventHandler<IPointerClickHandler>(hit.gameObject.Get());
    GameObject* clickTarget = d.pointerClick.Get();
    // Press and release may hit different children, as long as both lead up to the same click
    // handler object.
    if (d.eligibleForClick && clickTarget && clickTarget == clickUnder) {
        float now = static_cast<float>(world_.GetTimeState().unscaledTime);
        // The gap runs from the previous click: clicks on one object at 1.0, 1.2 and 1.6 seconds
        // count 1, 2, 1.
        if (p.lastClickObject.Get() == clickTarget && now - d.clickTime < 0.3f)
            ++d.clickCount;
        else
            d.clickCount = 1;
        d.clickTime = now;
        p.lastClickObject = clickTarget;
        Send<IPointerClickHandler>(clickTarget, "OnPointerClick",
                                   [&](IPointerClickHandler* h) { h->OnPointerClick(d); });
    }
    if (d.dragging) {
        Send<IEndDragHandler>(d.pointerDrag.Get(), "OnEndDrag", [&](IEndDragHandler* h) { h->OnEndDrag(d); });
    }
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.pointerClick = nullptr;
    d.rawPointerPress = nullptr;
    // Cleared after the sends, so handlers of up, click and end drag still see the pointer as
    // down.
    p.down = false;
}

}  // namespace engine
