#pragma once
// Copies the engine log into one text file per day, written on a worker thread.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Log.h"

namespace framework {

struct MessageInfo {
    std::string Time;  // local date and time the message arrived
    std::string Type;  // "Log", "Warning", "Error", "Exception", "Assert"
    std::string Condition;  // the message text
    std::string StackTrace;  // empty when the engine gave none
};

// Locale-independent texts: "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS", local time.
std::string FormatLogDate(std::chrono::system_clock::time_point when);
std::string FormatLogTime(std::chrono::system_clock::time_point when);

// "\r\n" Time "\t" Condition "\t" Type "\n" StackTrace "\n"
std::string FormatLogRecord(const MessageInfo& info);

class LogWriter {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    struct Options {
        // Oldest messages are dropped beyond this many waiting, so a stuck file cannot eat memory.
        std::size_t maxQueued = 10000;
        Clock clock;  // defaults to the system clock
    };

    explicit LogWriter(std::filesystem::path folder);
    LogWriter(std::filesystem::path folder, Options options);
    ~LogWriter();

    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // Works out the day's file name, starts the worker (which opens the file) and starts capturing the engine log.
    void Start();
    // Stops capturing, writes what is still queued, closes the file. Safe to call twice.
    void Stop();

    // The engine log listener; any thread.
    void Receive(engine::LogType type, const std::string& condition, const std::string& stackTrace);

    const std::filesystem::path& FilePath() const { return path; }
    bool IsRunning() const { return running; }

    // Waits until nothing is queued or being written (or the file could not be opened). False on time-out.
    bool WaitIdle(std::chrono::milliseconds timeout) const;
    bool IsOpen() const;
    bool OpenFailed() const;
    std::size_t DroppedCount() const;
    std::size_t QueuedCount() const;

    struct State;

private:
    std::filesystem::path folder;
    std::filesystem::path path;
    Options options;
    std::shared_ptr<State> state;
    std::thread worker;
    int listenerId = 0;
    bool running = false;
};

}  // namespace framework
