/*
 * Ties test resources to object lifetime: a temporary folder that goes away with its owner, and a
 * log listener that collects messages and restores the quiet setting at the end. A free function
 * reads a whole file back as text.
 */
#pragma once
// Small helpers shared by the framework tests.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace framework::test {

// A fresh folder under the system temporary folder, removed with everything in it.
struct TempDir {
    std::filesystem::path path;
    TempDir()
    {
        // mkdtemp overwrites the six X characters in place with a unique ending, so the pattern
        // must be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "pond-framework-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        if (!made) std::abort();
        path = made;
    }
    ~TempDir()
    {
        std::error_code ec;
        // This form reports a failed removal through ec; an exception leaving a destructor would
        // end the program.
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

// Gives an empty string for a file that cannot be opened, the same as for an empty file.
inline std::string ReadFileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Records what the engine log receives while it lives, and keeps stderr quiet.
class LogCapture {
public:
    struct Entry {
        engine::LogType type;
        std::string message;
    };
    LogCapture()
    {
        wasQuiet = engine::Log::IsQuiet();
        engine::Log::SetQuiet(true);
        id = engine::Log::AddListener([this](engine::LogType type, const std::string& message, const std::string&) {
            // Guards entries against a message logged from another thread while a test reads them.
            std::lock_guard lock(mutex);
            entries.push_back({type, message});
        });
    }
    ~LogCapture()
    {
        // The listener holds this, so it has to go before the members it writes to.
        engine::Log::RemoveListener(id);
        engine::Log::SetQuiet(wasQuiet);
    }
    // Messages that contain `text`.
    int Count(const std::string& text) const
    {
        std::lock_guard lock(mutex);
        int n = 0;
        // Counts messages, not occurrences: a message that holds the text twice adds one.
        for (const auto& e : entries)
            if (e.message.find(text) != std::string::npos) ++n;
        return n;
    }
    std::vector<Entry> Entries() const
    {
        std::lock_guard lock(mutex);
        return entries;
    }
    std::string All() const
    {
        std::lock_guard lock(mutex);
        std::string text;
        for (const auto& e : entries) text += std::string(engine::LogTypeName(e.type)) + ": " + e.message + "\n";
        return text;
    }

private:
    mutable std::mutex mutex;
    std::vector<Entry> entries;
    int id = 0;
    bool wasQuiet = false;
};

}  // namespace framework::test
