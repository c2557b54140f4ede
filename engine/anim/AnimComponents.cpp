/*
 * Binds the JSON names used in content to the members of the animation and particle components, so
 * that component data can be read into them by field name. RegisterAnimComponents puts the enum
 * names and each component's field table into process-wide registries. The two skeleton components
 * share one set of playback fields through PlayerFields, and the particle emitter hands its
 * "emission" object to ReadEmission, which checks it whole before touching the component.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/FrameAnimation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {

// Adds the playback fields common to both skeleton components and returns the same builder, so the
// caller can go on chaining its own fields. The members are named through SkeletonPlayer, so T has
// to derive from it. The JSON key "skin" fills initialSkin; the other keys match their members.
template <class T>
ComponentTypeBuilder<T>& PlayerFields(ComponentTypeBuilder<T>& b)
{
    return b.Field("skeletonData", &SkeletonPlayer::skeletonData)
        .Field("skin", &SkeletonPlayer::initialSkin)
        .Field("animationName", &SkeletonPlayer::animationName)
        .Field("loop", &SkeletonPlayer::loop)
        .Field("timeScale", &SkeletonPlayer::timeScale);
}

// "emission": {"rateOverTime": 10, "bursts": [{"time": 0, "count": 20}]}
void ReadEmission(ParticleSystem& ps, const nlohmann::json& v, FieldContext& ctx)
{
    if (!v.is_object()) throw FieldError("expected {\"rateOverTime\": n, \"bursts\": [...]}, got " + JsonKind(v));
    // Values are gathered in locals first, so an error thrown halfway leaves the particle system's
    // emission as it was.
    float rate = 0;
    std::vector<ParticleBurst> bursts;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it.key() == "rateOverTime") {
            ReadField(rate, *it, ctx);
            if (rate < 0) throw FieldError("rateOverTime cannot be negative");
        } else if (it.key() == "bursts") {
            if (!it->is_array()) throw FieldError("bursts: expected a list");
            for (auto& b : *it) {
                // The order of these tests matters: b is const, and reading a missing key of a
                // const JSON object with [] is undefined, so contains must come first. A count of
                // 20 passes; 20.0 is stored as a float and is refused, as is 0.
                if (!b.is_object() || !b.contains("count") || !b["count"].is_number_integer() ||
                    b["count"].get<int>() <= 0)
                    throw FieldError("a burst is {\"time\": seconds, \"count\": a whole number above 0}");
                ParticleBurst burst;
                burst.count = b["count"].get<int>();
                // "time" is optional; without it the burst keeps the default time of
                // ParticleBurst.
                if (b.contains("time")) {
                    if (!b["time"].is_number() || b["time"].get<float>() < 0)
                        throw FieldError("a burst's time is a number of 0 or more");
                    burst.time = b["time"].get<float>();
                }
                bursts.push_back(burst);
            }
        } else {
            // A misspelt key such as "burst" stops with an error instead of being silently
            // ignored.
            throw FieldError("unknown emission field \"" + it.key() + "\" (rateOverTime, bursts)");
        }
    }
    // An empty object fails here, and so does a zero rate with an empty list. A zero rate with one
    // burst of 20 passes.
    if (rate <= 0 && bursts.empty()) throw FieldError("an emitter needs a rateOverTime above 0 or a burst");
    // Both members are replaced together: leaving out "bursts" clears earlier bursts, and leaving
    // out "rateOverTime" sets the rate to 0.
    ps.rateOverTime = rate;
    ps.bursts = std::move(bursts);
}

}  // namespace

void RegisterAnimComponents()
{
    RegisterEnumNames<ParticleShape>(
        {{"Point", ParticleShape::Point}, {"Circle", ParticleShape::Circle}, {"Mesh", ParticleShape::Mesh}});
    RegisterEnumNames<ParticleSpace>({{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});
    auto& reg = ComponentRegistry::Instance();
    {
        // The builder needs a name because PlayerFields takes it by non-const reference.
        auto b = reg.Register<SkeletonAnimation>("SkeletonAnimation");
        PlayerFields(b)
            .Field("color", &SkeletonAnimation::color)
            .Field("sortingLayer", &Renderer::sortingLayer)
            .Field("sortingOrder", &Renderer::sortingOrder);
    }
    {
        auto b = reg.Register<SkeletonGraphic>("SkeletonGraphic");
        PlayerFields(b)
            .Field("color", &Graphic::color)
            .Field("raycastTarget", &Graphic::raycastTarget)
            .Field("pixelsPerUnit", &SkeletonGraphic::pixelsPerUnit);
    }
    reg.Register<FrameAnimation>("FrameAnimation")
        .Field("clips", &FrameAnimation::clips)
        .Field("clip", &FrameAnimation::clip)
        .Field("playAutomatically", &FrameAnimation::playAutomatically);
    reg.Register<Animator>("Animator")
        .Field("clips", &Animator::clips)
        .Field("triggers", &Animator::triggers)
        .Field("defaultClip", &Animator::defaultClip);
    // "emission" goes through Custom because one JSON object fills two members, rateOverTime and
    // bursts, and needs checks across both.
    reg.Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("endSizeFactor", &ParticleSystem::endSizeFactor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Custom("emission", ReadEmission)
        .Field("shape", &ParticleSystem::shape)
        .Field("radius", &ParticleSystem::radius)
        .Field("emitFromEdge", &ParticleSystem::emitFromEdge)
        .Field("direction", &ParticleSystem::direction)
        .Field("spread", &ParticleSystem::spread)
        .Field("mesh", &ParticleSystem::mesh)
        .Field("shapeScale", &ParticleSystem::shapeScale)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("seed", &ParticleSystem::seed);
    reg.Register<ParticleSystemRenderer>("ParticleSystemRenderer")
        .Field("sortingLayer", &Renderer::sortingLayer)
        .Field("sortingOrder", &Renderer::sortingOrder);
    reg.Register<UIParticleSystem>("UIParticleSystem").Field("color", &Graphic::color);
}

}  // namespace engine
