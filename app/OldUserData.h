#pragma once
// Carrying the entries of the older storage file "userData.log" (one "key|value" per line) into the key-value
// store, once per installation.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <string>
#include <utility>
#include <vector>

struct OldUserDataParse {
    // The old game wrote a few dozen short entries; a larger key or value is skipped with a log line.
    static constexpr std::size_t kMaxEntryBytes = 4096;

    // In the order the keys were first met; a later line of the same key replaced the value.
    std::vector<std::pair<std::string, std::string>> entries;
    std::size_t skippedLines = 0;
    std::size_t oversizedEntries = 0;  // of the skipped lines, those with a key or value over kMaxEntryBytes
    bool readError = false;  // the stream failed before its end; `entries` holds what came before
};

// Each line is trimmed of white space at both ends and split at every "|"; exactly two parts make an entry,
// kept as they stand (spaces next to the "|" stay). Other lines are skipped.
OldUserDataParse ParseOldUserData(std::istream& in);

struct OldUserDataMigration {
    static constexpr const char* kFlagKey = "old_values";  // true once the migration is done
    static constexpr const char* kAttemptsKey = "old_values_attempts";
    static constexpr const char* kFileName = "userData.log";
    static constexpr std::int32_t kMaxAttempts = 3;
    // Only the first MiB is read (whole lines); the rest of a larger file is left out with a log line.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    enum class Outcome { AlreadyDone, NoFile, Migrated, Unreadable, ReadError };
    struct Report {
        Outcome outcome = Outcome::AlreadyDone;
        std::size_t copied = 0;  // entries written
        std::size_t keptExisting = 0;  // entries skipped because the store already held the key
    };

    // Runs the migration against the key-value store (LocalData, whose hooks must already point at the
    // preference store). `isStored` tells whether the store already holds a key: stored progress is never
    // overwritten, and the file's own copy of the flag is ignored. The flag is set once the file was read to its
    // end (or is absent); a file that cannot be opened or read is logged and left alone, and tried again on the
    // next starts, at most kMaxAttempts times. Only a regular file is read (a pipe or device would block start-up),
    // and only its first kMaxFileBytes. The file itself is never changed.
    static Report Run(const std::filesystem::path& file, const std::function<bool(const std::string& key)>& isStored);
};
