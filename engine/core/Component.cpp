/*
 * Reaches a component's transform, world and name through its scene object, and tells the world
 * when its enabled state or known empty hooks change.
 */
#include "engine/core/Component.h"

#include "engine/core/World.h"

namespace engine {

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

World* Component::GetWorld() const { return gameObject_ ? gameObject_->GetWorld() : nullptr; }

const std::string& Component::Name() const
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return gameObject_ ? gameObject_->Name() : none;
}

void Component::NoteEmptyHook(std::uint8_t hook)
{
    if (emptyHooks_ & hook) return;
    emptyHooks_ |= hook;
    if (classEmptyHooks_) classEmptyHooks_->fetch_or(hook, std::memory_order_relaxed);
    // An unregistered component leaves the world's hook lists unmarked.
    if (World* w = GetWorld(); w && registered_) w->staleHookLists_ |= hook;
}

void Component::SetEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_ && gameObject_->GetWorld()) gameObject_->GetWorld()->RefreshComponent(this);
}

}  // namespace engine
