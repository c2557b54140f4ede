// The store on a file system with no room left: a write-ahead log that an earlier program left full is emptied
// and the save goes through.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/PreferenceStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TmpfsMount.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;

namespace {

std::string Value(int n) { return std::to_string(n) + std::string(3000, 'x'); }

// Another program writes the same key over and over without ever copying its log into the database, until the disk
// is full, and ends without closing the database, so the log stays.
void FillTheLog(const fs::path& file)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) _exit(2);
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
        for (int n = 1; n < 100000; ++n) {
            const std::string sql = "UPDATE prefs SET value = '" + Value(n) + "' WHERE key = 'k'";
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) _exit(0);
        }
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(PreferenceStoreOnAFullDisk, ALogLeftFullIsEmptiedAndTheSaveGoesThrough)
{
    pondtest::TmpfsMount disk("256k");
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const fs::path file = disk.Path() / "prefs.sqlite3";
    {
        PreferenceStore store(file);
        store.SetString("k", Value(0));
        ASSERT_TRUE(store.Save());
    }
    FillTheLog(file);
    ASSERT_GT(fs::file_size(fs::path(file.string() + "-wal")), 64u * 1024u);

    pondtest::LogCapture log;
    {
        PreferenceStore store(file);
        ASSERT_TRUE(store.IsPersistent()) << log.All();
        store.SetString("k", "saved");
        EXPECT_TRUE(store.Save()) << log.All();
        EXPECT_EQ(fs::file_size(fs::path(file.string() + "-wal")), 0u);
    }
    PreferenceStore reopened(file);
    const std::string stored = reopened.GetString("k");
    EXPECT_TRUE(stored == "saved") << stored.substr(0, 20);
}

}  // namespace
