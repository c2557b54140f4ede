#pragma once
// Typed key-value preferences on SQLite. Writes are held in memory; Save commits every pending change in one
// durable transaction, so a crash loses at most what came after the last Save and never leaves a half-written store.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.sqlite3";

    // Opens (or creates) the database. A corrupt or unreadable file is renamed aside with a timestamp suffix,
    // logged as an error, and the store starts empty; nothing is deleted. When no database can be used at all
    // (file locked by another process, folder unusable) the store works in memory only and Save fails. A store
    // that can be read but not written (a read-only folder or file, a full disk) is read, played on in memory,
    // and said once to be unsaveable; Save then fails without a further log line. After every save the
    // write-ahead log is copied into the database and emptied; a save refused for a full disk empties it and
    // tries once more.
    explicit PreferenceStore(std::filesystem::path databaseFile);
    // kFileName in the persistent-data folder, created on demand.
    static std::unique_ptr<PreferenceStore> OpenDefault();
    // Commits pending changes (a clean shutdown keeps everything).
    ~PreferenceStore();

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Each key holds one value of one type; a read of another type gives the default.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The value of any type as text: integers in decimal, floats in their shortest exact form ("NaN",
    // "Infinity", "-Infinity" for the special values); nothing when the key is absent.
    std::optional<std::string> GetText(std::string_view key) const;
    bool HoldsText(std::string_view key) const;
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits all pending changes in one transaction. True when they are durable (or there were none); on
    // failure the changes stay pending, the error is logged (once while the same error repeats) and false is
    // returned.
    bool Save();
    bool HasPendingChanges() const;

    const std::filesystem::path& DatabasePath() const { return path_; }
    // False when the store fell back to memory only.
    bool IsPersistent() const { return db_ != nullptr; }
    // True when the stored values were read but nothing can be written back (a read-only place, a full disk,
    // a failing device).
    bool IsReadOnly() const { return readOnly_; }
    // True when a stored database exists but could be neither opened nor read: the store is empty in memory
    // and must not be taken for a new player's.
    bool HoldsUnreadProgress() const;
    // Where a bad database found at open was moved to, if one was.
    const std::optional<std::filesystem::path>& MovedAsidePath() const { return movedAside_; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    using Map = std::map<std::string, Value, std::less<>>;

    void Open();
    bool OpenReadOnly(std::string& why);
    void Load();
    void Close();
    bool HasStoredFile() const;
    // One transaction of every pending change; SQLITE_OK, or the failing code with `what` telling the step.
    int Commit(std::string& what);
    void Checkpoint();
    const Value* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    Map values_;  // committed values with pending changes applied
    std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt = delete
    bool pendingDeleteAll_ = false;
    bool readOnly_ = false;
    int lastFailure_ = 0;  // the code of the last failed save, 0 once one succeeds
    std::optional<std::filesystem::path> movedAside_;
};

}  // namespace engine
