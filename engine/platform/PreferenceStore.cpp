/*
 * Keeps typed preferences in memory and saves them to one SQLite table. Opening reads the whole
 * table into values_, and the getters answer from there without touching the disk. A change goes
 * to values_ and to pending_, and Save writes pending_ in one transaction, forgetting it only once
 * the commit has succeeded. If opening fails, the constructor falls back to a read-only load, a
 * fresh database after moving the bad file aside, or memory alone; db_ and readOnly_ record which.
 * No lock is taken here, so calls on one store must not overlap between threads.
 */
#include "engine/platform/PreferenceStore.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// These numbers are stored in the type column, so renumbering them would make existing databases
// read wrongly.
enum class ValueType : int { Int = 0, Float = 1, String = 2 };

// Why an open failed: a bad file is moved aside; a busy or failing device is left alone.
struct OpenError : std::runtime_error {
    // True lets the constructor rename the file and start afresh, so it must stay false for causes
    // that may pass.
    bool badFile;
    bool mayBeReadOnly = false;  // refused for want of write access: the file may still be read
    OpenError(const std::string& what, bool bad, bool readOnly = false)
        : std::runtime_error(what), badFile(bad), mayBeReadOnly(readOnly)
    {
    }
};

bool IsNoWriteAccessCode(int rc)
{
    // SQLite's extended codes keep the primary code in the low byte: 1032 & 0xff is 8,
    // SQLITE_READONLY.
    switch (rc & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
            return true;
        default:
            return false;
    }
}

// The three codes for missing write access are listed here too; the constructor tries a read-only
// load for them before it treats the file as bad.
bool IsBadFileCode(int rc)
{
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_ERROR:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
        case SQLITE_RANGE:
        case SQLITE_AUTH:
            return true;
        default:  // busy, locked, I/O error, full disk, out of memory: not the file's fault
            return false;
    }
}

// Joins the general text for the code with the connection's own message, unless both say the same.
// Without a connection only the general text is given.
std::string ErrorText(sqlite3* db, int rc)
{
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* message = sqlite3_errmsg(db);
        if (message && text != message) text += std::string(": ") + message;
    }
    return text;
}

// Turns a failing code into an OpenError whose two flags are derived from that code, so the
// constructor can choose its fallback without knowing SQLite codes.
void Check(sqlite3* db, int rc, std::string_view what)
{
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
    throw OpenError(std::string(what) + ": " + ErrorText(db, rc), IsBadFileCode(rc), IsNoWriteAccessCode(rc));
}

// Runs one statement and returns the first column of each row.
std::vector<std::string> Query(sqlite3* db, const char* sql)
{
    std::vector<std::string> rows;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        Check(db, rc, sql);
    }
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        // A NULL column becomes an empty string, so the number of entries still equals the number
        // of rows.
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    // Finalized before the check, which may throw. By now rc is SQLITE_DONE or the error that
    // ended the loop.
    sqlite3_finalize(statement);
    Check(db, rc, sql);
    return rows;
}

// Finalizes its statement on every way out of a scope, early returns and exceptions included.
// Finalizing a null handle does nothing, so a failed prepare needs no special case.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

std::string Timestamp()
{
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    // The text takes 15 characters and its terminator, well within the buffer, and names built
    // from it sort by time.
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
    return buffer;
}

// SQLite tells a full disk met while opening as an I/O error: the player is told the cause.
bool NoSpaceLeft(const fs::path& file)
{
    struct statvfs disk {};
    // A bare file name has no parent, so the current folder's disk is examined.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // f_bavail counts the blocks open to ordinary users, so a disk with only its reserved blocks
    // left is full here. If the disk cannot be queried the answer is false.
    return ::statvfs(folder.c_str(), &disk) == 0 && disk.f_bavail == 0;
}

// Renames the database and its journal files to "<name>.corrupt-<UTC time>[-n]" (journals keep their "-wal",
// "-shm", "-journal" endings so the set can still be opened together). Returns the new database path.
fs::path MoveAside(const fs::path& path)
{
    const std::string base = path.string() + ".corrupt-" + Timestamp();
    fs::path target = base;
    std::error_code error;
    // symlink_status does not follow links, so even a dangling link counts as a taken name. Each
    // try starts again from base: "-1", then "-2", never "-1-2".
    for (int n = 1; fs::exists(fs::symlink_status(target, error)) ||
         fs::exists(fs::symlink_status(target.string() + "-wal", error));
         ++n)
        target = base + "-" + std::to_string(n);
    // The database goes first: if this fails, the function throws with the journals still beside
    // it and the set is whole.
    fs::rename(path, target, error);
    if (error) throw std::runtime_error("cannot rename it to " + target.string() + ": " + error.message());
    // A journal left under the old name could be taken as belonging to the fresh database. A
    // failure here is only logged, because the database itself has already moved.
    for (const char* ending : {"-wal", "-shm", "-journal"}) {
        const fs::path sidecar = path.string() + ending;
        if (fs::exists(fs::symlink_status(sidecar, error))) {
            fs::rename(sidecar, target.string() + ending, error);
            if (error) Log::Warning("Preference store: cannot move " + sidecar.string() + " aside: " + error.message());
        }
    }
    return target;
}

}  // namespace

// Does not let an open failure out: whatever happens to the file, the object is usable afterwards,
// if only in memory. At most one file is moved aside, and Open is tried at most twice.
PreferenceStore::PreferenceStore(fs::path databaseFile) : path_(std::move(databaseFile))
{
    // Clearing values_ drops what a failed load had already read, so callers see defaults and not
    // half of the stored set.
    auto memoryOnly = [this](const std::string& why) {
        Close();
        values_.clear();
        Log::Error("Preference store " + path_.string() + ": " + why +
                   "; preferences are kept in memory only and will not be saved");
    };
    // On success the values are loaded but db_ is null, because OpenReadOnly closes its
    // connection. The flag is what then makes Save refuse quietly.
    auto readOnly = [this](const OpenError& error) {
        std::string readOnlyWhy;
        if (!OpenReadOnly(readOnlyWhy)) return false;
        readOnly_ = true;
        Log::Error("Preference store " + path_.string() + " cannot be written (" + error.what() +
                   (NoSpaceLeft(path_) ? "; no space is left on its disk" : "") +
                   "); the stored progress was read, but progress cannot be saved there");
        return true;
    };
    try {
        Open();
        return;
    } catch (const OpenError& error) {
        // The connection must be closed before the file is renamed or opened in another mode.
        Close();
        values_.clear();
        // Busy, I/O, full-disk and folder errors come here, and the stored file keeps its name and
        // place.
        if (!error.badFile) {
            // A full disk or a failing device: what is stored is still read (and never replaced by a fresh start).
            if (!HasStoredFile() || !readOnly(error)) memoryOnly(error.what());
            return;
        }
        // A sound store in a place that cannot be written is not corrupt: read it and play on.
        if (error.mayBeReadOnly && readOnly(error)) return;
        std::error_code existsError;
        // Nothing at the path means that creation itself failed, so there is no file to move
        // aside.
        if (!fs::exists(fs::symlink_status(path_, existsError))) {
            memoryOnly(std::string("cannot be created (") + error.what() + ")");
            return;
        }
        try {
            movedAside_ = MoveAside(path_);
        } catch (const std::exception& moveError) {
            memoryOnly(std::string("corrupt or unreadable (") + error.what() + ") and " + moveError.what());
            return;
        }
        Log::Error("Preference store " + path_.string() + " is corrupt or unreadable (" + error.what() +
                   "); moved it aside to " + movedAside_->string() + " and starting with empty preferences");
    } catch (const std::exception& error) {
        // Errors other than OpenError say nothing about the state of the file, so it stays where
        // it is.
        memoryOnly(error.what());
        return;
    }
    // The path is free now, so this creates a new database. A second failure ends in memory-only
    // mode, without another move.
    try {
        Open();
    } catch (const std::exception& error) {
        memoryOnly(error.what());
    }
}

// An empty file counts as nothing stored, and so does one whose size cannot be read.
bool PreferenceStore::HasStoredFile() const
{
    std::error_code error;
    const auto size = fs::file_size(path_, error);
    return !error && size > 0;
}

// True when the disk has data that this object did not load: no connection, no read-only load, yet
// a file with content. After a move aside and a successful reopen db_ is set, so the answer is
// false.
bool PreferenceStore::HoldsUnreadProgress() const { return !db_ && !readOnly_ && HasStoredFile(); }

std::unique_ptr<PreferenceStore> PreferenceStore::OpenDefault()
{
    fs::path folder;
    try {
        folder = Paths::EnsurePersistentDataPath();
    } catch (const std::exception& error) {
        Log::Error(std::string("Preference store: ") + error.what());
        // The path is used although the folder could not be made; the constructor meets the same
        // trouble and picks a fallback, so the caller still gets a store.
        folder = Paths::PersistentDataPath();
    }
    return std::make_unique<PreferenceStore>(folder / kFileName);
}

PreferenceStore::~PreferenceStore()
{
    // Without a connection Save could only fail and log, so it is skipped. Saving has to come
    // before Close.
    if (HasPendingChanges() && db_) Save();
    Close();
}

// Throws on failure and may leave db_ open and values_ partly filled; the constructor's handlers
// clean up both.
void PreferenceStore::Open()
{
    if (path_.has_parent_path()) {
        try {
            Paths::EnsureDirectory(path_.parent_path());
        } catch (const std::exception& error) {
            // A missing folder is not the file's fault, so this error must not lead to a move
            // aside.
            throw OpenError(error.what(), false);
        }
    }
    // SQLite usually hands back a connection even when opening fails; it supplies the error text
    // and still has to be closed.
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Check(db_, rc, "open");
    // Statements wait up to a second for another connection's lock before they report busy.
    sqlite3_busy_timeout(db_, 1000);
    // Everything is read and checked before anything is written, so a file that is then moved aside is
    // exactly as it was found. Reading the header happens on the first statement.
    const std::vector<std::string> check = Query(db_, "PRAGMA quick_check");
    // A healthy database answers with the single row "ok"; other answers describe the damage, and
    // the first of them goes into the error.
    if (check.size() != 1 || check.front() != "ok")
        throw OpenError("integrity check: " + (check.empty() ? std::string("no answer") : check.front()), true);
    const bool hasTable =
        Query(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'").at(0) != "0";
    // A new database has no table yet and simply yields no values.
    if (hasTable) Load();
    // WAL with synchronous=FULL: a commit is durable once COMMIT returns.
    Query(db_, "PRAGMA journal_mode=WAL");
    Query(db_, "PRAGMA synchronous=FULL");
    // The value column has no declared type on purpose to be kept: SQLite then stores each value
    // as it was bound, so the text "12" stays text. Load relies on this when it compares the
    // storage class with the recorded type.
    Query(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
}

// Makes two attempts, each from a closed connection and empty values_. On success values_ is
// filled and the connection closed again; on failure both are empty and why holds the reason of
// the last attempt.
bool PreferenceStore::OpenReadOnly(std::string& why)
{
    // Without the "-shm" file a WAL store opens read-only only as immutable (nothing else writes it here).
    for (const char* flags : {"?mode=ro", "?mode=ro&immutable=1"}) {
        Close();
        values_.clear();
        std::string uri = "file:";
        for (char c : path_.string()) {
            // These characters have a meaning in a URI, so they are written as % and two hex
            // digits. '#' is 0x23, so "saves#1.db" becomes "file:saves%231.db" before the flags
            // are added.
            if (c == '%' || c == '?' || c == '#') {
                static const char hex[] = "0123456789ABCDEF";
                uri += '%';
                uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
                uri += hex[static_cast<unsigned char>(c) & 0xf];
            } else {
                uri += c;
            }
        }
        uri += flags;
        try {
            int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            Check(db_, rc, "open read-only");
            const std::vector<std::string> check = Query(db_, "PRAGMA quick_check");
            if (check.size() != 1 || check.front() != "ok") throw OpenError("integrity check failed", true);
            // A database without the table still counts as read, with no preferences in it.
            if (Query(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'").at(0) != "0")
                Load();
            // All values are in memory now, and a null db_ keeps later code from writing through a
            // read-only connection.
            Close();
            return true;
        } catch (const std::exception& error) {
            why = error.what();
        }
    }
    Close();
    values_.clear();
    return false;
}

// Accepts a row by comparing its recorded type with the class SQLite actually stored. Rows that
// match become typed values, readable mismatches are kept as text, and the rest are skipped with a
// warning. It adds to values_ without clearing it, so callers start from an empty map.
void PreferenceStore::Load()
{
    int rc = SQLITE_OK;
    Statement select;
    rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &select.handle, nullptr);
    Check(db_, rc, "read preferences");
    while ((rc = sqlite3_step(select.handle)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.handle, 0));
        // The length is asked for after the text, because fetching the text may convert the value.
        // Using the length keeps zero bytes inside a key.
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select.handle, 0)));
        const int type = sqlite3_column_int(select.handle, 1);
        // Read before the value is fetched: once SQLite has converted a column, its reported type
        // is no longer defined.
        const int storage = sqlite3_column_type(select.handle, 2);
        if (type == static_cast<int>(ValueType::Int) && storage == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(select.handle, 2);
            // An integer outside 32 bits is not cut down: 3000000000 fails this test, leaves the
            // chain and is kept as the text "3000000000" below.
            if (value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max()) {
                values_[key] = static_cast<std::int32_t>(value);
                continue;
            }
        } else if (type == static_cast<int>(ValueType::Float) &&
                   (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            // SQLite may hand back a whole number as an integer, so a stored 2 is read as 2.0.
            values_[key] = static_cast<float>(sqlite3_column_double(select.handle, 2));
            continue;
        } else if (type == static_cast<int>(ValueType::Float) && storage == SQLITE_NULL) {
            values_[key] = std::numeric_limits<float>::quiet_NaN();  // SQLite stores NaN as NULL
            continue;
        } else if (type == static_cast<int>(ValueType::String) &&
                   (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)) {
            // A number put in by hand or by another tool: kept as SQLite writes it as text.
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select.handle, 2));
            values_[key] = std::string(text ? text : "");
            continue;
        } else if (type == static_cast<int>(ValueType::String) && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
            // An empty blob comes back as a null pointer, which the fallback to "" turns into an
            // empty string.
            const char* text = reinterpret_cast<const char*>(
                storage == SQLITE_TEXT ? sqlite3_column_text(select.handle, 2) : sqlite3_column_blob(select.handle, 2));
            values_[key] =
                std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select.handle, 2)));
            continue;
        }
        // What remains after this is a NULL or a blob under a type that does not allow it.
        if (storage == SQLITE_TEXT || storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
            // Not of its recorded type (put in by another tool): kept as its text, so it is neither lost nor
            // replaced by a default that a later save would write over it.
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select.handle, 2));
            std::string value(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select.handle, 2)));
            Log::Warning("Preference store: the value of key \"" + key +
                         "\" is not of its recorded type; kept as the text \"" + value + "\"");
            values_[key] = std::move(value);
            continue;
        }
        Log::Warning("Preference store: ignoring the unreadable value of key \"" + key + "\"");
    }
    // The loop also ends on an error; throwing then keeps a partial read from passing for the
    // whole set.
    Check(db_, rc, "read preferences");
}

// May be called repeatedly and after a failed open. Clearing the pointer matters as much as
// closing, since a null db_ is how the other methods recognise a store without a connection.
void PreferenceStore::Close()
{
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// The pointer leads into values_ and is good only until that entry is replaced or removed.
const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const
{
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Updates the live value and the unsaved change together. A later change to the same key replaces
// the earlier one, a pending deletion included, so Save writes only the last state of each key.
void PreferenceStore::Put(std::string_view key, Value value)
{
    values_.insert_or_assign(std::string(key), value);
    pending_.insert_or_assign(std::string(key), std::move(value));
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    const Value* value = Find(key);
    // Types are not converted: a key that holds a float or a text gives the default here, just as
    // if it were missing.
    const auto* typed = value ? std::get_if<std::int32_t>(value) : nullptr;
    return typed ? *typed : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    const Value* value = Find(key);
    const auto* typed = value ? std::get_if<float>(value) : nullptr;
    return typed ? *typed : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const Value* value = Find(key);
    const auto* typed = value ? std::get_if<std::string>(value) : nullptr;
    return typed ? *typed : std::string(defaultValue);
}

// Gives any stored value as text, unlike GetString, which answers only for texts; nullopt means
// that the key is absent.
std::optional<std::string> PreferenceStore::GetText(std::string_view key) const
{
    const Value* value = Find(key);
    if (!value) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(value)) return *text;
    if (const auto* i = std::get_if<std::int32_t>(value)) return std::to_string(*i);
    const float f = std::get<float>(*value);
    // Handled before to_chars, which would write "nan" and "inf" instead of these spellings.
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    // Writes the shortest text that reads back as the same float, so 0.1f gives "0.1" and not its
    // longer double expansion.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
    return std::string(buffer, result.ptr);
}

bool PreferenceStore::HoldsText(std::string_view key) const
{
    const Value* value = Find(key);
    return value && std::holds_alternative<std::string>(*value);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

// The empty optional in pending_ tells Commit to delete the row. It is recorded even when values_
// lacks the key; deleting an absent row does no harm.
void PreferenceStore::DeleteKey(std::string_view key)
{
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

// Earlier unsaved changes are dropped because the wipe would undo them anyway. Commit wipes first
// and then writes pending_, so setting a, calling this and setting b leaves only b.
void PreferenceStore::DeleteAll()
{
    values_.clear();
    pending_.clear();
    pendingDeleteAll_ = true;
}

bool PreferenceStore::HasPendingChanges() const { return pendingDeleteAll_ || !pending_.empty(); }

// Returns true when nothing is left to save, even for a store in memory only. On failure the
// changes stay pending, and the next call tries them again.
bool PreferenceStore::Save()
{
    if (!HasPendingChanges()) return true;
    if (readOnly_) return false;  // said once at open
    if (!db_) {
        Log::Error("Preference store " + path_.string() + " is not open; the changes stay in memory only");
        return false;
    }
    std::string what;
    int rc = Commit(what);
    if ((rc & 0xff) == SQLITE_FULL) {
        // The log may hold what the database already has: empty it and try once more.
        Checkpoint();
        // Repeating is possible because Commit rolls back when it fails and leaves pending_ alone.
        rc = Commit(what);
    }
    if (rc != SQLITE_OK) {
        // Said once while the same cause lasts: a full disk would otherwise be told at every save.
        if (rc != lastFailure_) Log::Error("Saving preferences to " + path_.string() + " failed at " + what);
        // Remembered so that the same code stays quiet next time, a different one is logged, and
        // the first success reports the recovery.
        lastFailure_ = rc;
        return false;
    }
    if (lastFailure_ != SQLITE_OK) Log::Info("Preferences are saved to " + path_.string() + " again");
    lastFailure_ = SQLITE_OK;
    // Only now are the changes on disk; clearing them any earlier would lose them if the commit
    // failed.
    pending_.clear();
    pendingDeleteAll_ = false;
    // Copy the log into the database and empty it, so it never grows past one save's pages.
    Checkpoint();
    return true;
}

void PreferenceStore::Checkpoint()
{
    // The result is not used: the commit is already durable in the log, so a checkpoint that
    // cannot run now loses nothing.
    if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

// Writes everything pending in one transaction, so the file holds either all of it or none.
// Returns SQLITE_OK, or the failing code with the step and reason in what; the pending state is
// left for Save to clear.
int PreferenceStore::Commit(std::string& what)
{
    auto fail = [this, &what](int rc, std::string_view step) {
        what = std::string(step) + ": " + ErrorText(db_, rc);  // before the rollback replaces the message
        // SQLite ends the transaction itself after some errors, such as a full disk. Autocommit is
        // then on again and a ROLLBACK would only fail.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    };

    // IMMEDIATE takes the write lock at the start, so a competing writer shows up here and not
    // halfway through the changes.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "begin");
    if (pendingDeleteAll_) {
        rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "delete all");
    }
    {
        // The inner scope finalizes both statements before COMMIT runs.
        Statement upsert, remove;
        // On a key that exists both columns are replaced, so a preference may change its type, for
        // example from a number to a text.
        rc = sqlite3_prepare_v2(db_,
                                "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                -1, &upsert.handle, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "prepare");
        rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove.handle, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "prepare");

        for (const auto& [key, change] : pending_) {
            sqlite3_stmt* statement = change ? upsert.handle : remove.handle;
            // A statement that has been stepped must be reset before it takes new bindings;
            // clearing them keeps one key's value from reaching the next.
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (change) {
                if (const auto* i = std::get_if<std::int32_t>(&*change)) {
                    sqlite3_bind_int(statement, 2, static_cast<int>(ValueType::Int));
                    sqlite3_bind_int64(statement, 3, *i);
                } else if (const auto* f = std::get_if<float>(&*change)) {
                    sqlite3_bind_int(statement, 2, static_cast<int>(ValueType::Float));
                    // NaN goes in as NULL under the Float type, the pair that Load turns back into
                    // NaN.
                    if (std::isnan(*f))
                        sqlite3_bind_null(statement, 3);
                    else
                        sqlite3_bind_double(statement, 3, *f);
                } else {
                    const std::string& s = std::get<std::string>(*change);
                    sqlite3_bind_int(statement, 2, static_cast<int>(ValueType::String));
                    // The explicit length keeps zero bytes inside the text, and SQLITE_TRANSIENT
                    // makes SQLite take its own copy.
                    sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
                }
            }
            rc = sqlite3_step(statement);
            if (rc != SQLITE_DONE) return fail(rc, "write \"" + key + "\"");
        }
    }
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    // A failed COMMIT can leave the transaction open, so it goes through fail as well, which rolls
    // it back.
    if (rc != SQLITE_OK) return fail(rc, "commit");
    return SQLITE_OK;
}

}  // namespace engine
