#pragma once
namespace engine {
// Registers SkeletonAnimation, SkeletonGraphic, FrameAnimation, Animator, ParticleSystem,
// ParticleSystemRenderer and UIParticleSystem with the component registry (and their enum names).
void RegisterAnimComponents();
}  // namespace engine
