#pragma once
// Engine time of the current world, advanced once per frame by World::Step.
#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;  // scaled, capped
    float unscaledDeltaTime = 0;  // as stepped
    double time = 0;  // scaled seconds since the world began
    double unscaledTime = 0;  // unscaled seconds since the world began
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    float fixedDeltaTime = 1.0f / 50.0f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

// Reads the current world's time (zeros when there is none).
struct Time {
    // Scaled by the time scale, capped at the maximum step; inside a fixed step, the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled seconds since the world began.
    static float CurrentTime();
    static double CurrentTimeAsDouble();
    static float UnscaledTime();
    static float TimeScale();
    // Negative values are taken as 0.
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float MaximumDeltaTime();
    static std::int64_t FrameCount();
    // Wall-clock seconds since the process started (the world's clock, replaceable in tests).
    static float RealtimeSinceStartup();
};

}  // namespace engine
