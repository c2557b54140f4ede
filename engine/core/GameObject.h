#pragma once
// GameObject: a scene object with a name, a tag, an active flag, a transform, ordered children and components.
// Objects are made by a World (CreateGameObject, Instantiate) and owned by their parent or the world.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;
class ObjectTemplate;

class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs creation (first time), OnEnable and OnDisable hooks of the objects whose activity in the hierarchy changes.
    void SetActive(bool active);

    Transform* GetTransform() const { return transform_; }
    World* GetWorld() const { return world_; }

    GameObject* Parent() const { return parent_; }
    // Null makes it a scene root. worldPositionStays keeps its world placement; false keeps its local values.
    // Refuses (logs an error) to parent an object under itself or its own descendant.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const
    {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    std::vector<GameObject*> GetChildren() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Direct child by name, inactive included.
    GameObject* FindChild(std::string_view name) const;
    // Descendant by relative path "a/b/c" (a plain name is a direct child), inactive included; "" is this object.
    GameObject* Find(std::string_view path) const;
    // "root/child/grandchild", for messages.
    std::string Path() const;
    bool IsChildOf(const GameObject* ancestor) const;

    // The world's SceneStamp at the last change of the scene in this object's subtree (this object included):
    // what a walk from it finds stays the same while this and its ancestors' activity do (for a root: while this
    // does).
    std::uint64_t SubtreeStamp() const { return subtreeStamp_; }

    // Components (the transform is always the first).
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // The ComponentKind bits of all its components together.
    std::uint8_t ComponentKinds() const { return componentKinds_; }
    template <class T>
    T* GetComponent() const
    {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then descendants depth first; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const GameObject* g = this; g; g = g->parent_) {
            if (!includeInactive && !g->activeInHierarchy_) continue;
            if (auto* t = g->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // Adds a component; its creation hook runs at once when the object is active in the hierarchy.
    // A Transform-derived type replaces the plain transform (keeping local values and children).
    template <class T, class... A>
    T* AddComponent(A&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        if constexpr (std::is_base_of_v<Transform, T>) {
            if (auto* existing = dynamic_cast<T*>(transform_)) return existing;
        }
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetOrAddComponent()
    {
        if (auto* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }

    // The template this object was built from (null when made in code), and its node there (for copies).
    const std::shared_ptr<const ObjectTemplate>& SourceTemplate() const { return sourceTemplate_; }
    const void* SourceNode() const { return sourceNode_; }
    // Set by the template builder.
    void SetTemplateSource(std::shared_ptr<const ObjectTemplate> source, const void* node)
    {
        sourceTemplate_ = std::move(source);
        sourceNode_ = node;
    }

    // The first active object with this name in the current world (see World::FindActive).
    static GameObject* FindActive(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);

private:
    friend class World;
    GameObject(World* world, std::string name);
    void RefreshComponentKinds();

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint8_t componentKinds_ = 0;
    std::uint64_t subtreeStamp_ = 0;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::shared_ptr<const ObjectTemplate> sourceTemplate_;
    const void* sourceNode_ = nullptr;
};

template <class T>
T* Component::GetComponent() const
{
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const
{
    return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const
{
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const
{
    return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine
