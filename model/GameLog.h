#pragma once
// The model's text sinks. `Log` takes debug texts (discarded unless someone
// plugs a target in); `Error` takes reports about bad input and defaults to
// standard error. Writers test IsEnabled() before building a debug text.
#include <functional>
#include <string>

class GameLog {
public:
    using LogHandler = std::function<void(const std::string&)>;

    static LogHandler Log;
    static void NoLog(const std::string& text);
    static bool IsEnabled();

    // Reports of bad input (corrupt stored values, clock jumps, bad calls).
    static LogHandler Error;
    static void WriteError(const std::string& text);
    static void StdErr(const std::string& text);

    // Test build flag: switches on the dollar system's extra error-log lines.
    static bool isTest;

    // Back to the start-up state (tests).
    static void Reset();
};
