/*
 * Reads a saved preference database directly through SQLite into a map, so tests can check what is
 * on disk. Values are fetched as text, so an integer 5 comes back as "5".
 */
#include "tests/support/Store.h"

#include <sqlite3.h>

#include <stdexcept>

namespace pondtest {

std::map<std::string, std::string> ReadStore(const std::filesystem::path& file)
{
    if (!std::filesystem::is_regular_file(file)) throw std::runtime_error("no store at " + file.string());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. A handle can
        // exist even after a failed open and has to be closed.
        std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("cannot open the store " + file.string() + ": " + why);
    }
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
        std::string why = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("cannot read the store " + file.string() + ": " + why);
    }
    std::map<std::string, std::string> values;
    while (sqlite3_step(select) == SQLITE_ROW) {
        // These pointers last until the next step, so the text is copied into the map at once;
        // NULL becomes "".
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        values[key ? key : ""] = value ? value : "";
    }
    // The statement goes first, because sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(select);
    sqlite3_close(db);
    return values;
}

}  // namespace pondtest
