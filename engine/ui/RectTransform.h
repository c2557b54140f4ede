#pragma once
// A rectangle transform: anchors (fractions of the parent's rect), pivot, anchored position and size delta,
// in logical pixels of the 1080 x 1920 screen. It writes the object's local position directly, so world
// positions are right straight after any change; a change of its own rect keeps its children's anchored
// positions (and so moves them with it).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() { isRect_ = true; }

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector2 AnchoredPosition() const;
    Vector3 AnchoredPosition3D() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);
    // Sets the size along one axis, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // In local space: x = -pivot.x * width, y = -pivot.y * height.
    Rect GetRect() const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The parent's rect (a zero rect at its origin when the parent is no rectangle).
    Rect ParentRect() const;

protected:
    void CopyFrom(const Transform& other) override;

private:
    Vector2 AnchorReference(const Rect& parentRect) const;
    // Runs `change` on this rect while keeping its own and every descendant rectangle's anchored position.
    template <class F>
    void ChangeRect(F&& change);
    void CollectRects(std::vector<RectTransform*>& out);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

struct RectTransformUtility {
    // Screen point -> local point of `rect`, through `camera` (null: screen-space canvas, where world = screen).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const class Camera* camera, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const class Camera* camera = nullptr);
};

}  // namespace engine
