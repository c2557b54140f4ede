/*
 * Draws all values from one mutex-guarded Mersenne Twister, so threads share a single sequence and
 * a seed repeats it only if calls come in the same order.
 */
#include "engine/core/Random.h"

#include <mutex>
#include <random>

namespace engine {
namespace {
std::mutex randomMutex;
std::mt19937& Generator()
{
    // Fixed start: without InitState each run draws the same sequence.
    static std::mt19937 generator(5489u);
    return generator;
}
std::uint32_t Next()
{
    std::lock_guard lock(randomMutex);
    return Generator()();
}
}  // namespace

void Random::InitState(std::uint32_t seed)
{
    std::lock_guard lock(randomMutex);
    Generator().seed(seed);
}

float Random::Value()
{
    // 24 bits over (2^24 - 1): exactly representable steps from 0 to 1 inclusive.
    constexpr std::uint32_t top = (1u << 24) - 1;
    return static_cast<float>(Next() >> 8) / static_cast<float>(top);
}

float Random::Range(float a, float b)
{
    float v = a + (b - a) * Value();
    // Rounding may step outside the ends.
    float lo = a < b ? a : b, hi = a < b ? b : a;
    return v < lo ? lo : (v > hi ? hi : v);
}

int Random::Range(int a, int b)
{
    if (b <= a) return a;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Scales 32 random bits to the span without a modulo: for span 10, a draw of 2^31 gives 5, and
    // the largest gives 9.
    std::uint64_t pick = (static_cast<std::uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(pick));
}

}  // namespace engine
