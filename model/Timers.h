#pragma once
// Time and chance of the model: countdowns fed by the tick, wall-clock waits
// sampled once per tick, the local clock and the model's random source.
#include <cstdint>
#include <functional>

// Counts down by the steps its owner feeds it.
class CountDownTimer {
public:
    double totalTime = 0;
    double countDown = 0;

    void SetTime(double time)
    {
        totalTime = time;
        countDown = time;
    }
    // Restart at the last length.
    void SetTime() { countDown = totalTime; }
    void Tick(double dt) { countDown -= dt; }
    bool IsDone() const { return countDown <= 0; }
    bool IsTimeUp() const { return countDown <= 0; }
    double Progress() const { return 1 - countDown / totalTime; }
};

// A wait on the wall clock; reads the clock sampled by Poll once per tick.
class RealTimer {
public:
    double totalTime = 0;
    double startTime = 0;
    static double now;

    static void Poll();
    void StartTimer(double time);
    double RestTime() const { return totalTime - (now - startTime); }
    bool IsDone() const { return totalTime <= now - startTime; }
    double Progress() const { return (now - startTime) / totalTime; }
};

// Local wall-clock seconds since 1970-01-01 00:00 (the time zone's offset is
// included, so the day number changes at local midnight).
class TimeUtil {
public:
    using Clock = std::function<double()>;

    static double Now();
    static std::int32_t Today();
    static std::int32_t DayOf(double time);
    static double LocalClock();

    // Tests replace the clock; ResetClock puts the local clock back.
    static void SetClock(Clock clock);
    static void ResetClock();
};

// The model's one random source. Every draw goes through Value, so a test can
// seed it or script the values it returns.
class RandomUtil {
public:
    // [0, 1)
    static double Value();
    // [min, max) for min < max
    static double Range(double min, double max);
    // [min, max); min when max <= min
    static int RangeInt(int min, int max);

    static void Seed(std::uint64_t seed);
    // Tests: every Value() returns source() (clamped into [0, 1)).
    static void SetSource(std::function<double()> source);
    static void ResetSource();
};
