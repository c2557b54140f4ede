#pragma once
namespace engine {
// Registers Camera, SpriteRenderer, SortingGroup, MeshRenderer and WorldText with the component registry.
void RegisterRenderComponents();
}  // namespace engine
