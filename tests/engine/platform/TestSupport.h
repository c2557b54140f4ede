/*
 * Gives a test a folder that is removed with its owner, a record of log entries, whole-file reads
 * and writes, and a loop that runs queued main-thread work while waiting. The recorder's listener
 * appends under a mutex and its queries work on a copy taken by Entries, so entries may arrive
 * from another thread while a test looks at them.
 */
#pragma once
// Shared helpers for the platform tests: a temporary folder, a log recorder, and main-thread pumping.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace platform_test {

class TempFolder {
public:
    explicit TempFolder(std::filesystem::path base = testing::TempDir())
    {
        // mkdtemp overwrites the six X's in place, so it needs a writable string, and path_ is set
        // only once the name is final.
        std::string pattern = (base / "pond-platform-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder()
    {
        // With an error_code, remove_all reports a file system failure there instead of throwing,
        // which would end the program from a destructor.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Records log entries while alive and keeps stderr quiet.
class LogRecorder {
public:
    LogRecorder() : wasQuiet_(engine::Log::IsQuiet())
    {
        engine::Log::SetQuiet(true);
        id_ = engine::Log::AddListener([this](engine::LogType type, const std::string& message, const std::string&) {
            std::lock_guard lock(mutex_);
            entries_.emplace_back(type, message);
        });
    }
    ~LogRecorder()
    {
        // The listener captures this, so it is removed before the members it writes to are
        // destroyed.
        engine::Log::RemoveListener(id_);
        engine::Log::SetQuiet(wasQuiet_);
    }
    std::vector<std::pair<engine::LogType, std::string>> Entries() const
    {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    int Count(engine::LogType type) const
    {
        int n = 0;
        // The comparison adds 1 for a matching type and 0 otherwise.
        for (const auto& [t, m] : Entries()) n += t == type;
        return n;
    }
    bool Has(engine::LogType type, const std::string& fragment) const
    {
        for (const auto& [t, m] : Entries())
            if (t == type && m.find(fragment) != std::string::npos) return true;
        return false;
    }
    std::string All() const
    {
        std::string out;
        for (const auto& [t, m] : Entries()) out += std::string(engine::LogTypeName(t)) + ": " + m + "\n";
        return out;
    }

private:
    bool wasQuiet_;
    int id_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::pair<engine::LogType, std::string>> entries_;
};

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened gives an empty string, the same as an empty file.
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// Drains the main-thread queue until `done` holds; gives up (returns false) after a generous guard so a broken
// build fails instead of hanging. Not a timing assertion.
template <class Done>
bool PumpUntil(Done done, std::chrono::seconds guard = std::chrono::seconds(30))
{
    const auto until = std::chrono::steady_clock::now() + guard;
    while (!done()) {
        // The condition is tested before the clock, so one that already holds returns true even
        // with a guard of zero.
        if (std::chrono::steady_clock::now() > until) return false;
        engine::MainThread::RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace platform_test
