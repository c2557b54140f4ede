#pragma once
// The engine's random source (separate from the model's). Seedable; one shared generator.
#include <cstdint>

namespace engine {

struct Random {
    static void InitState(std::uint32_t seed);
    // In [0, 1], both ends included.
    static float Value();
    // In [a, b], both ends included (any order of a and b).
    static float Range(float a, float b);
    // In [a, b), b excluded; a when b <= a.
    static int Range(int a, int b);
};

}  // namespace engine
