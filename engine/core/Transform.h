#pragma once
// Transform: local position, rotation (Euler degrees, z first, then x, then y) and scale, with the hierarchy
// kept by the scene object. World values are computed on demand, so they are right straight after any change; the
// world matrix is kept until a local value of this transform or an ancestor changes, or the parent does.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { Self, World };

class Transform : public Component {
public:
    Transform() = default;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Vector3 LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 degrees);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 Position() const;
    void SetPosition(Vector3 worldPosition);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& worldRotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // Product of the local scales up the hierarchy (keeps the sign of a flip).
    Vector3 LossyScale() const;

    virtual Matrix4x4 LocalMatrix() const;
    // Kept until this transform or an ancestor moves (the draw order reads every renderer's each frame).
    const Matrix4x4& LocalToWorldMatrix() const
    {
        if (worldDirty_) UpdateWorld();
        return world_;
    }
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().InverseAffine(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }
    Vector3 TransformVector(Vector3 local) const { return LocalToWorldMatrix().MultiplyVector(local); }
    Vector3 InverseTransformVector(Vector3 world) const { return WorldToLocalMatrix().MultiplyVector(world); }

    // Self: along the object's own rotated axes (not scaled); World: along world axes.
    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);

    // Hierarchy (kept by the scene object).
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    // Child by name or relative path "a/b/c", inactive children included; null when absent.
    Transform* Find(std::string_view path) const;
    Transform* Root() const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A rectangle's transform (RectTransform): told without a cast, as layout asks it of every parent.
    bool IsRect() const { return isRect_; }

protected:
    // Called after any local value changes; a derived transform may refresh what depends on it.
    virtual void OnTransformChanged() {}
    // A derived transform that replaces a plain one takes over its local values.
    virtual void CopyFrom(const Transform& other);
    friend class GameObject;

    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    bool isRect_ = false;  // set by RectTransform alone

private:
    // This transform's and every descendant's world matrix are to be computed again.
    void MarkWorldDirty();
    void UpdateWorld() const;
    // A dirty transform's descendants are all dirty (computing one computes its ancestors first), so marking
    // stops at a dirty child.
    mutable Matrix4x4 world_;
    mutable bool worldDirty_ = true;
};

}  // namespace engine
