/*
 * Keeps the tree of scene objects and their components. An object is owned by a unique_ptr in its
 * parent's child list or, without a parent, in the world's root list, so moving it means moving
 * that pointer from one list to the other. Changes to activity, parentage, order and components
 * are reported to the world with TouchScene; activity and parent changes then update the active
 * flags before the tree is refreshed. The transform sits at components_[0] from construction on,
 * with transform_ as a raw pointer to it.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World* world, std::string name) : world_(world), name_(std::move(name))
{
    auto transform = std::make_unique<Transform>();
    // Wired by hand because the transform branch of AddComponent copies from an existing
    // transform_ and replaces components_[0], and neither exists yet.
    transform->gameObject_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject()
{
    // Children before components, and handles see every part as gone.
    children_.clear();
    components_.clear();
}

void GameObject::SetActive(bool active)
{
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->TouchScene(this);
    world_->UpdateActiveFlags(this);
    world_->RefreshTree(this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays)
{
    if (parent == parent_) return;
    // IsChildOf also returns true for the object itself, so one test covers both cases. A cycle
    // would make the parent walks in Path and IsChildOf endless.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("cannot parent \"" + Path() + "\" under itself or its own child \"" + parent->Path() + "\"");
        return;
    }
    if (parent && parent->world_ != world_) {
        Log::Error("cannot parent \"" + Path() + "\" under an object of another world");
        return;
    }
    // World values are read before the move, because afterwards they would be worked out through
    // the new parent.
    Vector3 worldPosition = transform_->Position();
    Quaternion worldRotation = transform_->Rotation();
    Vector3 worldScale = transform_->LossyScale();

    // The old parent is stamped while the link still stands and the new place once parent_ is set,
    // since both subtrees change.
    world_->TouchScene(parent_);
    auto& from = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    // Ownership is taken out of the slot first; erasing a slot that still held the pointer would
    // destroy this object in the middle of the call.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    auto& to = parent ? parent->children_ : world_->roots_;
    to.push_back(std::move(self));
    parent_ = parent;
    world_->TouchScene(this);
    transform_->MarkWorldDirty();

    if (worldPositionStays) {
        Transform* p = parent ? parent->transform_ : nullptr;
        Vector3 parentScale = p ? p->LossyScale() : Vector3::One();
        // World scale 6 under a parent scale of 2 gives local scale 3; an axis where the parent's
        // scale is 0 keeps the world value instead of dividing by zero.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_->localScale_ = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                                   div(worldScale.z, parentScale.z)};
        transform_->SetLocalRotation(p ? p->Rotation().Inverse() * worldRotation : worldRotation);
        transform_->SetPosition(worldPosition);
    }
    world_->UpdateActiveFlags(this);
    world_->RefreshTree(this);
}

std::vector<GameObject*> GameObject::GetChildren() const
{
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

int GameObject::GetSiblingIndex() const
{
    const auto& list = parent_ ? parent_->children_ : world_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index)
{
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    int current = GetSiblingIndex();
    int last = static_cast<int>(list.size()) - 1;
    // The index is the final position: in [A, B, C], moving A to 2 erases it to [B, C] and inserts
    // at the end, giving [B, C, A]. Negative values become 0 and large ones the last position.
    index = std::clamp(index, 0, last);
    if (index == current) return;
    std::unique_ptr<GameObject> self = std::move(list[static_cast<std::size_t>(current)]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(self));
    world_->TouchScene(parent_);
}

GameObject* GameObject::FindChild(std::string_view name) const
{
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* at = this;
    if (path.empty()) return const_cast<GameObject*>(this);
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Paths such as "/a", "a//b" and "a/" end here with null.
        if (segment.empty()) return nullptr;
        // With duplicate names the first sibling is followed and there is no backtracking, so
        // "a/b" misses a "b" that sits only under a second "a".
        at = at->FindChild(segment);
        if (!at) return nullptr;
        if (slash == std::string_view::npos) return const_cast<GameObject*>(at);
        start = slash + 1;
    }
}

std::string GameObject::Path() const
{
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const
{
    // The walk starts at this object, so it counts as its own child; a null ancestor gives false.
    for (const GameObject* g = this; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component)
{
    if (!component) return nullptr;
    Component* c = component.get();
    c->gameObject_ = this;
    if (auto* t = dynamic_cast<Transform*>(c)) {
        // A derived transform takes the plain one's place and values.
        t->CopyFrom(*transform_);
        // The local keeps the old transform alive for NotifyDestroyed. It is freed on return, when
        // transform_ already points to the replacement.
        std::unique_ptr<Component> old = std::move(components_[0]);
        components_[0] = std::move(component);
        transform_ = t;
        world_->TouchScene(this);
        world_->NotifyDestroyed(*old);
        return t;
    }
    components_.push_back(std::move(component));
    componentKinds_ |= c->Kinds();
    world_->TouchScene(this);
    world_->RegisterComponent(c);
    world_->RefreshComponent(c);
    return c;
}

void GameObject::RefreshComponentKinds()
{
    // Rebuilt from zero because several components can share a bit, so one component's bits cannot
    // simply be cleared from the union.
    componentKinds_ = 0;
    for (auto& c : components_) componentKinds_ |= c->Kinds();
}

GameObject* GameObject::FindActive(std::string_view nameOrPath)
{
    World* w = World::Current();
    return w ? w->FindActive(nameOrPath) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag)
{
    World* w = World::Current();
    return w ? w->FindWithTag(tag) : nullptr;
}

}  // namespace engine
