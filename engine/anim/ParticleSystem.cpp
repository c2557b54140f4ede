/*
 * Emits, moves and draws particles. The animation tick calls Simulate, which ages and removes the
 * living, then fires due bursts and the continuous rate through Emit; Emit takes place and
 * direction from SpawnPoint. Emission and particle life end separately, so a system can go on
 * simulating after it stops emitting. The two drawing components only choose a matrix and a tint
 * and hand them to DrawParticles.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"

namespace engine {

// Rewinds the clock and emission state but leaves living particles alone; OnEnable clears them
// itself.
void ParticleSystem::Restart()
{
    time = 0;
    emitDebt = 0;
    nextBurst = 0;
    // No cycle has this number, so the first step always enters its cycle afresh.
    burstCycle = -1;
    emitting = true;
    // A seed other than 0 gives the same random sequence at every start.
    rng.seed(seed ? seed : static_cast<unsigned>(Random::Range(1, 2147483646)));
    // Simulate walks the bursts with one index and stops at the first that is not yet due, so they
    // must be in time order.
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleSystem::Play()
{
    if (state == State::Paused) {
        state = State::Playing;
        return;
    }
    if (state == State::Playing) return;
    Restart();
    state = State::Playing;
}

void ParticleSystem::Pause()
{
    if (state == State::Playing) state = State::Paused;
}

// Particles that are not cleared keep moving: AnimationTick runs while some are left, and Simulate
// returns before its emission part.
void ParticleSystem::Stop(bool clear)
{
    state = State::Stopped;
    emitting = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles.clear(); }

// Takes the bounds in either order. The generator's smallest value is not 0, so it is subtracted
// to let u cover 0 to 1.
float ParticleSystem::Rand(float a, float b)
{
    if (b < a) std::swap(a, b);
    const float u = static_cast<float>(rng() - rng.min()) / static_cast<float>(rng.max() - rng.min());
    return a + (b - a) * u;
}

Vector2 ParticleSystem::SpawnPoint(Vector2& outward)
{
    Vector2 p;
    switch (shape) {
        case ParticleShape::Point: {
            // Spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to
            // 120 degrees.
            const float angle = (direction + Rand(-spread / 2, spread / 2)) * Mathf::Deg2Rad;
            outward = {std::cos(angle), std::sin(angle)};
            p = {0, 0};
            break;
        }
        case ParticleShape::Circle: {
            const float angle = Rand(0, 2 * Mathf::PI);
            outward = {std::cos(angle), std::sin(angle)};
            // The square root spreads points evenly over the disc. Half its area lies within 0.71
            // of the radius, and a draw of 0.5 gives just that; without the root, points would
            // crowd the centre.
            const float r = emitFromEdge ? radius : radius * std::sqrt(Rand(0, 1));
            p = outward * r;
            break;
        }
        case ParticleShape::Mesh: {
            const float angle = Rand(0, 2 * Mathf::PI);
            outward = {std::cos(angle), std::sin(angle)};
            if (!mesh || mesh->triangles.size() < 3) break;
            // The running area sums are built once for a mesh object and reused for later
            // particles.
            if (meshFor != mesh.get()) {
                meshAreas.clear();
                float sum = 0;
                for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
                    Vector2 a = mesh->vertices[mesh->triangles[i]], b = mesh->vertices[mesh->triangles[i + 1]],
                            c = mesh->vertices[mesh->triangles[i + 2]];
                    sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
                    meshAreas.push_back(sum);
                }
                meshFor = mesh.get();
            }
            if (meshAreas.empty() || meshAreas.back() <= 0) break;
            // Triangles of area 1 and 3 give sums 1 and 4; a pick of 2.5 finds the second, which
            // is thus chosen three times in four.
            const float pick = Rand(0, meshAreas.back());
            std::size_t tri = std::lower_bound(meshAreas.begin(), meshAreas.end(), pick) - meshAreas.begin();
            tri = std::min(tri, meshAreas.size() - 1);
            Vector2 a = mesh->vertices[mesh->triangles[tri * 3]], b = mesh->vertices[mesh->triangles[tri * 3 + 1]],
                    c = mesh->vertices[mesh->triangles[tri * 3 + 2]];
            float u = Rand(0, 1), v = Rand(0, 1);
            // u and v cover a parallelogram; its far half lies outside the triangle and is folded
            // back, so 0.8 and 0.6 become 0.2 and 0.4.
            if (u + v > 1) u = 1 - u, v = 1 - v;
            p = a + (b - a) * u + (c - a) * v;
            break;
        }
    }
    // The scale stretches the place only; the outward direction, and so the speed, is not changed
    // by it.
    return {p.x * shapeScale.x, p.y * shapeScale.y};
}

gfx::Affine ParticleSystem::SimulationToWorld() const
{
    if (simulationSpace == ParticleSpace::World) return {};
    return WorldAffine(*GetTransform());
}

// Particles beyond maxParticles are dropped, not kept for later.
void ParticleSystem::Emit(int count)
{
    const gfx::Affine toWorld = simulationSpace == ParticleSpace::World ? WorldAffine(*GetTransform()) : gfx::Affine{};
    for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
        Vector2 dir;
        Vector2 p = SpawnPoint(dir);
        Particle q;
        // The lower limit keeps the division of age by lifetime in DrawParticles valid.
        q.lifetime = std::max(1e-3f, Rand(startLifetime.x, startLifetime.y));
        q.size = Rand(startSize.x, startSize.y);
        Vector2 v = dir * Rand(startSpeed.x, startSpeed.y);
        if (simulationSpace == ParticleSpace::World) {
            gfx::Pt wp = toWorld.Apply({p.x, p.y});
            // A velocity must turn and scale with the object but not shift with it. Apply adds the
            // translation, so it is taken off again below: with tx 10, (1, 0) becomes (11, 0) and
            // then (1, 0).
            gfx::Pt wv = toWorld.Apply({v.x, v.y});
            p = {wp.x, wp.y};
            v = {wv.x - toWorld.tx, wv.y - toWorld.ty};
        }
        q.position = p;
        q.velocity = v;
        particles.push_back(q);
    }
}

// The living move before new ones are emitted, so a particle born in this step is at age 0 at its
// spawn point until the next.
void ParticleSystem::Simulate(float dt)
{
    if (state == State::Paused || dt <= 0) return;
    // Age and move what is alive.
    for (auto& p : particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles.erase(
        std::remove_if(particles.begin(), particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles.end());
    // Reached after Stop, or after a run without loop has passed its duration. In the second case
    // the state stays Playing until the last particle dies.
    if (!emitting) {
        if (state == State::Playing && particles.empty()) state = State::Stopped;
        return;
    }
    const float from = time;
    const float to = time + dt;
    const float length = std::max(duration, 1e-3f);
    // Bursts whose time falls in this step, each loop's again.
    float cursor = from;
    // One pass per cycle touched. With length 1, a step from 0.9 to 2.1 visits cycles 0, 1 and 2,
    // each with its own bursts. The guard bounds the work of a step that spans very many cycles.
    for (int guard = 0; guard < 10000; ++guard) {
        const long cycle = loop ? static_cast<long>(std::floor(cursor / length)) : 0;
        if (cycle != burstCycle) {
            burstCycle = cycle;
            nextBurst = 0;
        }
        const float cycleStart = cycle * length, cycleEnd = cycleStart + length;
        const float segEnd = loop ? std::min(to, cycleEnd) : to;
        while (nextBurst < bursts.size() && cycleStart + bursts[nextBurst].time <= segEnd) {
            // In a loop, a burst at or after the cycle's length is passed over without emitting.
            if (!loop || bursts[nextBurst].time < length) Emit(bursts[nextBurst].count);
            ++nextBurst;
        }
        if (!loop || to < cycleEnd) break;
        cursor = cycleEnd;
    }
    // Continuous emission.
    const float emitTime = loop ? dt : std::max(0.0f, std::min(to, length) - from);
    // The fraction is carried over, or a low rate would never emit. At 10 per second and steps of
    // 0.016 the debt grows by 0.16; the seventh step reaches 1.12, emits one and keeps 0.12.
    emitDebt += rateOverTime * emitTime;
    const int n = static_cast<int>(emitDebt);
    emitDebt -= n;
    Emit(n);
    time = to;
    if (!loop && time >= length) {
        emitting = false;
        if (particles.empty()) state = State::Stopped;
    }
}

void ParticleSystem::AnimationTick(float dt)
{
    if (state == State::Stopped && particles.empty()) return;
    // A negative speed counts as 0, and Simulate then returns at once.
    Simulate(dt * std::max(0.0f, simulationSpeed));
}

void ParticleSystem::OnEnable()
{
    AnimSystem::For(*GetWorld()).Add(this, AnimationTickable::Kind::Particles, this);
    if (playOnAwake) {
        Clear();
        // Play only resumes a paused system and ignores a playing one, so the state is set to
        // Stopped first to force a restart.
        state = State::Stopped;
        Play();
    }
}

void ParticleSystem::OnDisable()
{
    if (auto* s = AnimSystem::Find(GetWorld())) s->Remove(this);
}

void ParticleSystem::OnDestroy() { OnDisable(); }

void ParticleSystem::DrawParticles(gfx::Painter& painter, const gfx::Affine& toScreen, Color tint)
{
    if (particles.empty()) return;
    SDL_Texture* device = nullptr;
    const Texture* picture = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1, aspect = 1;
    if (sprite) {
        if (Texture* tex = sprite->GetTexture()) {
            device = tex->Get(painter.Renderer());
            picture = tex;
            const IntRect r = sprite->Rect();
            if (tex->Width() > 0 && tex->Height() > 0) {
                u0 = float(r.x) / tex->Width();
                u1 = float(r.x + r.w) / tex->Width();
                v0 = float(r.y) / tex->Height();
                v1 = float(r.y + r.h) / tex->Height();
            }
            // A particle's size is its width; the height follows the sprite's proportions, so 32
            // by 64 gives an aspect of 2.
            if (r.w > 0) aspect = float(r.h) / r.w;
        }
        // A sprite without a device texture draws nothing; plain squares are for systems with no
        // sprite set.
        if (!device) return;
    }
    // A box around every particle at its largest: when it lies wholly beside the target (a farm out of view) there
    // is nothing to build.
    {
        float x0 = particles.front().position.x, x1 = x0, y0 = particles.front().position.y, y1 = y0, reach = 0;
        for (const auto& p : particles) {
            x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
            y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
            reach = std::max(reach, std::fabs(p.size));
        }
        // Covers both the start and the end size, whichever is larger, and is generous: quads
        // extend only half the size. Size 1, end factor 3 and aspect 2 give a reach of 6, while
        // the tallest quad reaches 3.
        reach *= std::max(1.0f, std::fabs(endSizeFactor)) * std::max(1.0f, std::fabs(aspect));
        const gfx::Pt box[4] = {toScreen.Apply({x0 - reach, y0 - reach}), toScreen.Apply({x1 + reach, y0 - reach}),
                                toScreen.Apply({x1 + reach, y1 + reach}), toScreen.Apply({x0 - reach, y1 + reach})};
        if (painter.OffTarget(box, 4)) return;
    }
    // The buffers are members, so their capacity is reused from one draw to the next.
    vertices.clear();
    indices.clear();
    vertices.reserve(particles.size() * 4);
    if (!picture) indices.reserve(particles.size() * 6);
    for (const auto& p : particles) {
        const float t = Mathf::Clamp01(p.age / p.lifetime);
        // Half the current size, as corners are offset from the centre. Size 2 with end factor 0.5
        // is 1.5 wide at mid-life, so 0.75 here.
        const float s = p.size * (1 + (endSizeFactor - 1) * t) / 2;
        Color c = Color::Lerp(startColor, endColor, t) * tint;
        if (c.a <= 0 || s <= 0) continue;
        const float hx = s, hy = s * aspect;
        const int base = static_cast<int>(vertices.size());
        // The lower corners take v1 because texture v runs against local y.
        vertices.push_back({toScreen.Apply({p.position.x - hx, p.position.y - hy}), u0, v1, c});
        vertices.push_back({toScreen.Apply({p.position.x + hx, p.position.y - hy}), u1, v1, c});
        vertices.push_back({toScreen.Apply({p.position.x + hx, p.position.y + hy}), u1, v0, c});
        vertices.push_back({toScreen.Apply({p.position.x - hx, p.position.y + hy}), u0, v0, c});
        // Two triangles sharing corners 0 and 2; picture quads are passed on without indices.
        if (!picture)
            for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    if (vertices.empty()) return;
    if (picture)
        painter.DrawPictureQuads(*picture, device, vertices);
    else
        painter.DrawTriangles(device, vertices, indices);
}

ParticleSystem* ParticleSystemRenderer::System()
{
    ParticleSystem* ps = system_.Get();
    // Looked up again when the kept system is gone or sits on another object.
    if (!ps || ps->GetGameObject() != GetGameObject()) {
        ps = GetComponent<ParticleSystem>();
        system_ = ps;
    }
    return ps;
}

void ParticleSystemRenderer::Draw(RenderContext& ctx)
{
    auto* ps = System();
    if (!ps) return;
    // The right-hand matrix applies first: simulation space to world, then world to screen.
    ps->DrawParticles(ctx.painter, ctx.worldToScreen * ps->SimulationToWorld(), Color::White());
}

void UIParticleSystem::DrawUI(UIDrawContext& ctx)
{
    auto* ps = GetComponent<ParticleSystem>();
    if (!ps) return;
    // ctx.toScreen maps this object's space; world-space particles are first brought back into it.
    gfx::Affine m = ps->simulationSpace == ParticleSpace::World ? ctx.toScreen * WorldAffine(*GetTransform()).Inverse()
                                                                : ctx.toScreen;
    ps->DrawParticles(ctx.painter, m, DrawColor(ctx));
}

}  // namespace engine
