/*
 * Listens to the engine log from construction to destruction and copies each entry into a list for
 * tests to query. The listener and the queries take the same mutex, so other threads may log while
 * a test reads.
 */
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

// Collects log entries for the lifetime of the object and keeps stderr quiet.
class LogCapture {
public:
    struct Entry {
        engine::LogType type;
        std::string message;
        std::string stack;
    };

    LogCapture()
    {
        // The earlier setting is kept and put back at the end, so a capture inside another leaves
        // the log quiet.
        wasQuiet_ = engine::Log::IsQuiet();
        engine::Log::SetQuiet(true);
        id_ = engine::Log::AddListener(
            [this](engine::LogType type, const std::string& message, const std::string& stack) {
                std::lock_guard lock(mutex_);
                entries_.push_back({type, message, stack});
            });
    }
    ~LogCapture()
    {
        // The listener holds this, so it goes before the members it writes to are destroyed.
        engine::Log::RemoveListener(id_);
        engine::Log::SetQuiet(wasQuiet_);
    }

    std::vector<Entry> Entries() const
    {
        // Hands out a copy, so the caller can walk it while logging goes on.
        std::lock_guard lock(mutex_);
        return entries_;
    }
    // Errors and exceptions: what a failure in a hook or routine produces.
    int Failures() const
    {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (auto& e : entries_)
            if (e.type == engine::LogType::Error || e.type == engine::LogType::Exception) ++n;
        return n;
    }
    bool Contains(const std::string& text) const
    {
        std::lock_guard lock(mutex_);
        for (auto& e : entries_)
            if (e.message.find(text) != std::string::npos || e.stack.find(text) != std::string::npos) return true;
        return false;
    }
    void Clear()
    {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    int id_ = 0;
    bool wasQuiet_ = false;
};
