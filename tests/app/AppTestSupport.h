#pragma once
// Shared bits of the shell's tests: a temporary folder, a preference store attached to the game, log capture.
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "app/PlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "model/LocalData.h"

namespace apptest {

class TempDir {
public:
    TempDir()
    {
        static std::atomic<int> counter{0};
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
            ("pond-app-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A preference store in a temporary folder, attached to PlayerPrefs and behind LocalData, as the game wires it.
class PrefsFixture {
public:
    PrefsFixture() { Open(); }
    ~PrefsFixture()
    {
        PlayerPrefs::Attach(nullptr);
        LocalData::Reset();
    }
    // Closes and reopens the store, as a restart would (pending writes are committed by the close).
    void Reopen()
    {
        PlayerPrefs::Attach(nullptr);
        store.reset();
        Open();
    }
    engine::PreferenceStore& Store() { return *store; }
    const std::filesystem::path& Folder() const { return dir.Path(); }

    TempDir dir;
    std::unique_ptr<engine::PreferenceStore> store;

private:
    void Open()
    {
        LocalData::Reset();
        store = std::make_unique<engine::PreferenceStore>(dir.Path() / "prefs.sqlite3");
        PlayerPrefs::Attach(store.get());
        LocalData::LocalGetter = [](const std::string& k, const std::string& d) {
            return PlayerPrefs::GetString(k, d);
        };
        LocalData::LocalSetter = [](const std::string& k, const std::string& v) { PlayerPrefs::SetString(k, v); };
        LocalData::Save = [] { PlayerPrefs::Save(); };
    }
};

class LogCapture {
public:
    LogCapture()
    {
        engine::Log::SetQuiet(true);
        id_ = engine::Log::AddListener([this](engine::LogType type, const std::string& m, const std::string&) {
            std::lock_guard lock(mutex_);
            lines_.push_back({type, m});
        });
    }
    ~LogCapture()
    {
        engine::Log::RemoveListener(id_);
        engine::Log::SetQuiet(false);
    }
    struct Line {
        engine::LogType type;
        std::string message;
    };
    std::vector<Line> Lines() const
    {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool Contains(const std::string& text) const
    {
        for (auto& l : Lines())
            if (l.message.find(text) != std::string::npos) return true;
        return false;
    }
    int Count(const std::string& text) const
    {
        int n = 0;
        for (auto& l : Lines())
            if (l.message.find(text) != std::string::npos) ++n;
        return n;
    }
    int Errors() const
    {
        int n = 0;
        for (auto& l : Lines())
            if (l.type == engine::LogType::Error || l.type == engine::LogType::Exception) ++n;
        return n;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int id_ = 0;
};

}  // namespace apptest
