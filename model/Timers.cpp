/*
 * Supplies clock readings and random draws from sources that can be replaced while running. Now
 * uses the override clock if one is set, else the system clock shifted by the zone offset.
 * RealTimer compares against a shared sample that Poll must refresh, while StartTimer reads the
 * clock directly.
 */
#include "model/Timers.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <random>

double RealTimer::now = 0;

void RealTimer::Poll() { now = TimeUtil::Now(); }

void RealTimer::StartTimer(double time)
{
    // This can be later than the sample in now: with now 100, start 100.5 and length 10, RestTime
    // gives 10.5 until the next Poll.
    startTime = TimeUtil::Now();
    totalTime = time;
}

namespace {
TimeUtil::Clock& OverrideClock()
{
    static TimeUtil::Clock clock;
    return clock;
}
}  // namespace

double TimeUtil::LocalClock()
{
    using namespace std::chrono;
    auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    std::time_t whole = static_cast<std::time_t>(sinceEpoch / 1000000);
    // The zone offset changes rarely; look it up at most once a minute.
    static std::time_t offsetCheckedAt = 0;
    static long offset = 0;
    static bool haveOffset = false;
    // The last test handles a clock set back, which would otherwise keep the old offset until time
    // caught up.
    if (!haveOffset || whole - offsetCheckedAt >= 60 || whole < offsetCheckedAt) {
        std::tm local{};
        if (localtime_r(&whole, &local)) offset = local.tm_gmtoff;
        offsetCheckedAt = whole;
        haveOffset = true;
    }
    return static_cast<double>(sinceEpoch) / 1e6 + static_cast<double>(offset);
}

double TimeUtil::Now()
{
    auto& clock = OverrideClock();
    return clock ? clock() : LocalClock();
}

std::int32_t TimeUtil::DayOf(double time)
{
    double day = time / 86400.0;
    // Checked before the cast, because converting NaN or an out-of-range double to an integer is
    // undefined.
    if (!std::isfinite(day) || day < 0) return 0;
    if (day > 2147483647.0) return 2147483647;
    return static_cast<std::int32_t>(day);
}

std::int32_t TimeUtil::Today() { return DayOf(Now()); }

void TimeUtil::SetClock(Clock clock) { OverrideClock() = std::move(clock); }

void TimeUtil::ResetClock() { OverrideClock() = nullptr; }

namespace {
std::mt19937_64& Engine()
{
    static std::mt19937_64 engine(
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return engine;
}
std::function<double()>& Source()
{
    static std::function<double()> source;
    return source;
}
constexpr double kBelowOne = 0.99999999999999989;  // largest double below 1
}  // namespace

double RandomUtil::Value()
{
    auto& source = Source();
    if (source) {
        double v = source();
        if (!(v >= 0)) return 0;
        return v < 1 ? v : kBelowOne;
    }
    // The top 53 bits fit a double exactly, so the result cannot round up to 1.
    return static_cast<double>(Engine()() >> 11) * 0x1.0p-53;
}

double RandomUtil::Range(double min, double max) { return (max - min) * Value() + min; }

int RandomUtil::RangeInt(int min, int max)
{
    if (max <= min) return min;
    // Subtracted as doubles, since max - min can overflow an int.
    double span = static_cast<double>(max) - static_cast<double>(min);
    auto offset = static_cast<long long>(std::floor(Value() * span));
    long long result = static_cast<long long>(min) + offset;
    if (result >= max) result = static_cast<long long>(max) - 1;
    return static_cast<int>(result);
}

void RandomUtil::Seed(std::uint64_t seed) { Engine().seed(seed); }

void RandomUtil::SetSource(std::function<double()> source) { Source() = std::move(source); }

void RandomUtil::ResetSource() { Source() = nullptr; }
