/*
 * Static accessors that look up the current world on each call and read its time, so nothing is
 * kept here and a change of world changes the clock. Setters go through the World instead of
 * writing its TimeState, and do nothing when there is no world.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {
namespace {
TimeState* State()
{
    World* w = World::Current();
    return w ? &w->GetTimeState() : nullptr;
}
}  // namespace

float Time::DeltaTime()
{
    auto* s = State();
    if (!s) return 0;
    // Code running in a fixed step gets 0.02 s at the default settings, however long the frame
    // took.
    return s->inFixedStep ? s->fixedDeltaTime : s->deltaTime;
}
float Time::UnscaledDeltaTime()
{
    auto* s = State();
    return s ? s->unscaledDeltaTime : 0;
}
float Time::CurrentTime()
{
    auto* s = State();
    return s ? static_cast<float>(s->time) : 0;
}
double Time::CurrentTimeAsDouble()
{
    auto* s = State();
    return s ? s->time : 0;
}
float Time::UnscaledTime()
{
    auto* s = State();
    return s ? static_cast<float>(s->unscaledTime) : 0;
}
float Time::TimeScale()
{
    auto* s = State();
    // Without a world the scale is 1, not 0, so multiplying by it changes nothing.
    return s ? s->timeScale : 1;
}
void Time::SetTimeScale(float scale)
{
    if (World* w = World::Current()) w->SetTimeScale(scale);
}
float Time::FixedDeltaTime()
{
    auto* s = State();
    return s ? s->fixedDeltaTime : 1.0f / 50.0f;
}
void Time::SetFixedDeltaTime(float seconds)
{
    if (World* w = World::Current()) w->SetFixedDeltaTime(seconds);
}
float Time::MaximumDeltaTime()
{
    auto* s = State();
    return s ? s->maximumDeltaTime : 1.0f / 3.0f;
}
std::int64_t Time::FrameCount()
{
    auto* s = State();
    return s ? s->frameCount : 0;
}
float Time::RealtimeSinceStartup()
{
    World* w = World::Current();
    return w ? static_cast<float>(w->RealtimeSinceStartup()) : 0;
}

}  // namespace engine
