#pragma once
// A simple particle emitter. Rules:
//  - Three states: playing, paused, stopped. Play starts a stopped system from its beginning (resumes a paused
//    one), Pause freezes it, Stop ends emission (its particles live out their lives unless cleared), Clear
//    removes the particles.
//  - With playOnAwake it starts from its beginning (old particles cleared) whenever its object becomes active,
//    so a pooled effect replays each time it is shown. Inactive, it does not simulate.
//  - Time is the world's scaled frame time times simulationSpeed. A run that does not loop stops after
//    `duration` once its particles are gone.
//  - Emission from a point (in any direction within `spread` around `direction`), a circle (outward from a
//    random point inside, or on the edge) or a mesh (a random point of its triangles, by area), scaled by
//    shapeScale; particles live in the object's space (Local) or stay where they were born (World).
//  - Drawn by ParticleSystemRenderer in the world or UIParticleSystem on a canvas (one of them, on the same
//    object). On a canvas one unit is one canvas pixel.
#include <memory>
#include <random>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ParticleShape { Point, Circle, Mesh };
enum class ParticleSpace { Local, World };

struct ParticleBurst {
    float time = 0;
    int count = 0;
};

struct Particle {
    Vector2 position;  // in the simulation space
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
};

class ParticleSystem : public Component, public AnimationTickable {
public:
    // Main.
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    Vector2 startLifetime{1, 1};  // random in [x, y]
    Vector2 startSpeed{1, 1};
    Vector2 startSize{0.2f, 0.2f};
    Color startColor = Color::White();
    Color endColor = Color::White();  // colour at the end of a particle's life
    float endSizeFactor = 1;  // size at the end of its life, as a factor of its start size
    Vector2 gravity{0, 0};  // units per second squared
    float simulationSpeed = 1;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    // Emission (the reader refuses an emitter with neither a rate above 0 nor a burst).
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // Shape.
    ParticleShape shape = ParticleShape::Point;
    float radius = 1;
    bool emitFromEdge = false;
    float direction = 90;  // degrees, for Point
    float spread = 360;
    std::shared_ptr<Mesh> mesh;
    Vector3 shapeScale{1, 1, 1};
    // Picture (null: plain squares of startColor).
    std::shared_ptr<Sprite> sprite;
    // 0: seeded from the engine's random source at each start.
    unsigned seed = 0;

    void Play();
    void Pause();
    void Stop(bool clear = false);
    void Clear();
    bool IsPlaying() const { return state == State::Playing; }
    bool IsPaused() const { return state == State::Paused; }
    bool IsStopped() const { return state == State::Stopped; }
    // Seconds into the current run.
    float Time() const { return time; }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    // Advances by `seconds` of simulation time (the tick passes the frame time times simulationSpeed).
    void Simulate(float seconds);

    // Draws every particle through `toScreen` (simulation space to screen), one batch.
    void DrawParticles(gfx::Painter& painter, const gfx::Affine& toScreen, Color tint);
    // The simulation space to world (identity in World space).
    gfx::Affine SimulationToWorld() const;

    void AnimationTick(float deltaTime) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };
    void Restart();
    void Emit(int count);
    float Rand(float a, float b);
    Vector2 SpawnPoint(Vector2& outward);

    State state = State::Stopped;
    bool emitting = false;
    float time = 0;
    float emitDebt = 0;
    std::size_t nextBurst = 0;
    long burstCycle = -1;
    std::vector<Particle> particles;
    std::minstd_rand rng;
    std::vector<float> meshAreas;  // cumulative, for picking triangles
    const Mesh* meshFor = nullptr;
    std::vector<gfx::Vertex> vertices;
    std::vector<int> indices;
};

class ParticleSystemRenderer : public Renderer {
public:
    void Draw(RenderContext& ctx) override;

private:
    // The object's particle system, found once and kept while it lives on this object (a lookup by type casts
    // every component before it, each frame).
    ParticleSystem* System();
    Ref<ParticleSystem> system_;
};

class UIParticleSystem : public Graphic {
public:
    UIParticleSystem() { raycastTarget = false; }
    void DrawUI(UIDrawContext& ctx) override;
};

}  // namespace engine
