#pragma once
// Whole-number conversions and sums that clamp at the type's limits instead of overflowing: stored values,
// configuration and content reach them unchecked, and a cast of a value that does not fit is undefined behaviour.
#include <cmath>
#include <cstdint>
#include <limits>

namespace Saturate {

// NaN gives 0; values beyond the range give the nearest limit; the rest truncate.
template <class Int>
Int FromDouble(double value)
{
    static_assert(std::numeric_limits<Int>::is_signed);
    if (std::isnan(value)) return 0;
    // Both limits are powers of two, exact as doubles; `high` is one past the largest value.
    constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double high = -low;
    if (value <= low) return std::numeric_limits<Int>::min();
    if (value >= high) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

inline std::int32_t Add(std::int32_t a, std::int32_t b)
{
    std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

inline std::int32_t Sub(std::int32_t a, std::int32_t b)
{
    std::int64_t difference = static_cast<std::int64_t>(a) - b;
    if (difference > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (difference < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(difference);
}

}  // namespace Saturate
