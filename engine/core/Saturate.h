#pragma once
// Conversion of a real to a whole number that clamps at the type's limits:
// a cast of a value that does not fit is undefined behaviour.
#include <cmath>
#include <limits>

namespace engine {

// NaN gives 0; values beyond the range give the nearest limit; the rest truncate.
template <class Int>
Int SaturatingCast(double value)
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

}  // namespace engine
