#pragma once
// Records what the engine log receives while it lives, and keeps stderr quiet.
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace pondtest {

class LogCapture {
public:
    struct Entry {
        engine::LogType type;
        std::string message;
        std::string stack;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    // Messages that contain `text`.
    int Count(const std::string& text) const;
    int Count(engine::LogType type) const;
    bool Has(engine::LogType type, const std::string& text) const;
    // A message or a stack that contains `text`.
    bool Contains(const std::string& text) const;
    // Errors and exceptions: what a failure in a hook or routine produces.
    int Failures() const;
    // Every entry, one a line, for a failure message.
    std::string All() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    int id_ = 0;
    bool wasQuiet_ = false;
};

}  // namespace pondtest
