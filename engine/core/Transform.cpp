/*
 * Keeps a local position, rotation and scale, and derives world values from them through the
 * parent chain. The hierarchy itself lives in GameObject, so parent, child and sibling calls are
 * forwarded there and a transform without one acts as a root with no children. Local setters store
 * the value, mark the cached world matrices of the subtree stale, then call OnTransformChanged;
 * world setters convert to the parent's space and end in the local ones. UpdateWorld rebuilds the
 * cached matrix.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

// Setting the value a transform already has changes nothing: its subtree's world matrices stay.
void Transform::SetLocalPosition(Vector3 p)
{
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkWorldDirty();
    OnTransformChanged();
}

void Transform::SetLocalEulerAngles(Vector3 degrees)
{
    if (degrees == localEuler_) return;
    // The angles are kept as given, so 370 reads back as 370 although the rotation equals that of
    // 10.
    localEuler_ = degrees;
    localRotation_ = Quaternion::Euler(degrees);
    MarkWorldDirty();
    OnTransformChanged();
}

// Angles are derived again from the normalized quaternion, so they may differ from those last set.
// There is no test for an equal value: each call marks the subtree and notifies.
void Transform::SetLocalRotation(const Quaternion& rotation)
{
    localRotation_ = rotation.Normalized();
    localEuler_ = localRotation_.EulerAngles();
    MarkWorldDirty();
    OnTransformChanged();
}

void Transform::SetLocalScale(Vector3 s)
{
    if (s == localScale_) return;
    localScale_ = s;
    MarkWorldDirty();
    OnTransformChanged();
}

Transform* Transform::Parent() const
{
    GameObject* g = GetGameObject();
    return (g && g->Parent()) ? g->Parent()->GetTransform() : nullptr;
}

Matrix4x4 Transform::LocalMatrix() const { return Matrix4x4::TRS(localPosition_, localRotation_, localScale_); }

void Transform::UpdateWorld() const
{
    const Transform* p = Parent();
    world_ = p ? p->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
    worldDirty_ = false;
}

// Skips children that are already dirty, which relies on nothing below a dirty transform being
// clean. UpdateWorld fits this by asking for the parent's matrix before it clears its own flag.
void Transform::MarkWorldDirty()
{
    worldDirty_ = true;
    GameObject* g = GetGameObject();
    if (!g) return;
    for (std::size_t i = 0; i < g->ChildCount(); ++i)
        if (Transform* t = g->GetChild(i)->GetTransform(); t && !t->worldDirty_) t->MarkWorldDirty();
}

Vector3 Transform::Position() const { return LocalToWorldMatrix().Translation(); }

void Transform::SetPosition(Vector3 worldPosition)
{
    Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(worldPosition) : worldPosition);
}

Quaternion Transform::Rotation() const
{
    Quaternion q = localRotation_;
    // Ancestors multiply on the left, nearest first, giving root * ... * parent * local. Scale
    // plays no part.
    for (Transform* p = Parent(); p; p = p->Parent()) q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotation(const Quaternion& worldRotation)
{
    Transform* p = Parent();
    // World rotation is parent * local, so the parent's inverse goes on the left to leave the
    // local part.
    SetLocalRotation(p ? p->Rotation().Inverse() * worldRotation : worldRotation);
}

// Combines local scales only and ignores rotations, so it is not exact when a rotated child sits
// under an unevenly scaled parent.
Vector3 Transform::LossyScale() const
{
    Vector3 s = localScale_;
    for (Transform* p = Parent(); p; p = p->Parent()) s = Vector3::Scale(p->localScale_, s);
    return s;
}

void Transform::Translate(Vector3 delta, Space relativeTo)
{
    if (relativeTo == Space::World) {
        SetPosition(Position() + delta);
    } else {
        // Only rotation is applied to the delta: (0, 0, 1) moves one world unit along the
        // transform's own z axis even at a scale of 2.
        SetPosition(Position() + Rotation() * delta);
    }
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo)
{
    Quaternion r = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * Rotation());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (GameObject* g = GetGameObject()) g->SetParent(parent ? parent->GetGameObject() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const
{
    GameObject* g = GetGameObject();
    return g ? static_cast<int>(g->ChildCount()) : 0;
}

Transform* Transform::GetChild(int index) const
{
    GameObject* g = GetGameObject();
    // A negative index is refused before the cast, which would turn it into a huge unsigned one.
    if (!g || index < 0) return nullptr;
    GameObject* c = g->GetChild(static_cast<std::size_t>(index));
    return c ? c->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const
{
    GameObject* g = GetGameObject();
    GameObject* found = g ? g->Find(path) : nullptr;
    return found ? found->GetTransform() : nullptr;
}

Transform* Transform::Root() const
{
    GameObject* g = GetGameObject();
    if (!g) return const_cast<Transform*>(this);
    while (g->Parent()) g = g->Parent();
    return g->GetTransform();
}

bool Transform::IsChildOf(const Transform* ancestor) const
{
    GameObject* g = GetGameObject();
    if (!g || !ancestor) return false;
    // A transform counts as a child of itself here.
    if (ancestor == this) return true;
    return g->IsChildOf(ancestor->GetGameObject());
}

int Transform::GetSiblingIndex() const
{
    GameObject* g = GetGameObject();
    return g ? g->GetSiblingIndex() : 0;
}

void Transform::SetSiblingIndex(int index)
{
    if (GameObject* g = GetGameObject()) g->SetSiblingIndex(index);
}

void Transform::SetAsLastSibling()
{
    // An index beyond any real child count; this relies on GameObject::SetSiblingIndex taking it
    // as the last place.
    if (GameObject* g = GetGameObject()) g->SetSiblingIndex(1 << 30);
}

// Copies local values, so under another parent the world pose differs. Angles are copied, not
// derived, and the fields are all set before the single notification.
void Transform::CopyFrom(const Transform& other)
{
    localPosition_ = other.localPosition_;
    localEuler_ = other.localEuler_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    MarkWorldDirty();
    OnTransformChanged();
}

}  // namespace engine
