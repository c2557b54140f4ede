/*
 * Computes rectangles from anchors, pivot and size delta on top of the parent's rectangle. Only
 * the local position is stored; the anchored position is derived from it by subtracting a
 * reference point in the parent. Changing anchors, pivot or size moves such references, so those
 * setters go through ChangeRect, which records anchored positions first and writes them back
 * afterwards. The utility functions at the end map screen points into a rectangle's local space.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

Rect RectTransform::ParentRect() const
{
    // The cast relies on IsRect, which the RectTransform constructor sets. GetRect asks for the
    // parent's rectangle in turn, so the cost grows with nesting depth.
    if (const Transform* p = Parent(); p && p->IsRect()) return static_cast<const RectTransform*>(p)->GetRect();
    return {};
}

// The point in the parent's space where anchored position zero lies: the pivot's fraction of the
// way between the anchors. For a parent spanning -540..540, anchors 0 and 1 with pivot 0.5 give 0;
// both anchors at 1 give 540.
Vector2 RectTransform::AnchorReference(const Rect& pr) const
{
    return {pr.x + pr.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
            pr.y + pr.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

Rect RectTransform::GetRect() const
{
    Rect pr = ParentRect();
    // The size delta adds to the anchored span: a 1080 wide parent, anchors 0 and 1 and a delta of
    // -40 give 1040, so with pivot 0.5 x runs from -520 to 520.
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::AnchoredPosition() const
{
    Vector2 ref = AnchorReference(ParentRect());
    return {localPosition_.x - ref.x, localPosition_.y - ref.y};
}

Vector3 RectTransform::AnchoredPosition3D() const
{
    Vector2 a = AnchoredPosition();
    return {a.x, a.y, localPosition_.z};
}

void RectTransform::SetAnchoredPosition(Vector2 v) { SetAnchoredPosition3D({v.x, v.y, localPosition_.z}); }

void RectTransform::SetAnchoredPosition3D(Vector3 v)
{
    Vector2 ref = AnchorReference(ParentRect());
    SetLocalPosition({ref.x + v.x, ref.y + v.y, v.z});
}

void RectTransform::CollectRects(std::vector<RectTransform*>& out)
{
    out.push_back(this);
    GameObject* g = GetGameObject();
    if (!g) return;
    // Parents are listed before their children, an order ChangeRect depends on. A child that is no
    // rectangle ends the descent, since rectangles below it see an empty parent rect, which this
    // change cannot alter.
    for (std::size_t i = 0; i < g->ChildCount(); ++i)
        if (auto* rt = dynamic_cast<RectTransform*>(g->GetChild(i)->GetTransform())) rt->CollectRects(out);
}

template <class F>
void RectTransform::ChangeRect(F&& change)
{
    std::vector<RectTransform*> rects;
    CollectRects(rects);
    std::vector<Vector3> kept;
    kept.reserve(rects.size());
    // All positions must be read before the change, while the old references still hold. If a
    // centred parent grows from 100 to 200 wide, a child anchored to its right edge at -10 moves
    // from local x 40 to 90.
    for (auto* r : rects) kept.push_back(r->AnchoredPosition3D());
    change();
    // Parents first: each child's reference then uses its parent's final rect.
    for (std::size_t i = 0; i < rects.size(); ++i) rects[i]->SetAnchoredPosition3D(kept[i]);
}

void RectTransform::SetAnchorMin(Vector2 v)
{
    ChangeRect([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v)
{
    ChangeRect([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    // Both anchors change in one pass, so descendants are repositioned once rather than twice.
    ChangeRect([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::SetPivot(Vector2 v)
{
    ChangeRect([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v)
{
    // Spares the walk over all descendants when nothing changes, as when a canvas repeats its
    // layout for the same screen size.
    if (v == sizeDelta_) return;
    ChangeRect([&] { sizeDelta_ = v; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    Rect pr = ParentRect();
    Vector2 sd = sizeDelta_;
    // Solves GetRect's formula for the delta: size 300 in a 1080 wide parent with anchors 0 and 1
    // needs 300 - 1080 = -780.
    if (axis == Axis::Horizontal)
        sd.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

void RectTransform::GetWorldCorners(Vector3 c[4]) const
{
    Rect r = GetRect();
    Matrix4x4 m = LocalToWorldMatrix();
    c[0] = m.MultiplyPoint({r.XMin(), r.YMin(), 0});
    c[1] = m.MultiplyPoint({r.XMin(), r.YMax(), 0});
    c[2] = m.MultiplyPoint({r.XMax(), r.YMax(), 0});
    c[3] = m.MultiplyPoint({r.XMax(), r.YMin(), 0});
}

void RectTransform::CopyFrom(const Transform& other)
{
    Transform::CopyFrom(other);
    // The fields are assigned directly, without repositioning descendants; a source that is no
    // rectangle leaves them as they were.
    if (auto* o = dynamic_cast<const RectTransform*>(&other)) {
        anchorMin_ = o->anchorMin_;
        anchorMax_ = o->anchorMax_;
        pivot_ = o->pivot_;
        sizeDelta_ = o->sizeDelta_;
    }
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* camera, Vector2& local)
{
    // Screen-space canvases live in screen pixels: their world point is the screen point, whatever the camera.
    const Canvas* canvas = rect.GetGameObject() ? rect.GetGameObject()->GetComponentInParent<Canvas>(true) : nullptr;
    // The root canvas's render mode decides, not a nested one's. A canvas that is not root has a
    // canvas above it, so the parent dereferenced here exists.
    while (canvas && !canvas->IsRootCanvas())
        canvas = canvas->GetGameObject()->Parent()->GetComponentInParent<Canvas>(true);
    // A rectangle under no canvas counts as screen space, so a given camera is ignored there too.
    const bool screenSpace = !canvas || canvas->renderMode != RenderMode::WorldSpace;
    Vector3 world =
        (camera && !screenSpace) ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
    Matrix4x4 inv = rect.WorldToLocalMatrix();
    // Intersect with the rectangle's plane (z = 0 locally), as a 2D canvas is flat.
    Vector3 p = inv.MultiplyPoint({world.x, world.y, rect.Position().z});
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera)
{
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    Rect r = rect.GetRect();
    // All four edges are inclusive, so a point on an edge shared by two rectangles hits both.
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

}  // namespace engine
