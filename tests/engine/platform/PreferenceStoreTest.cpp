/*
 * Exercises a store on a real SQLite file in a fresh temporary folder. A second store opened on
 * the same path shows what has been committed, since reads on the first also see its own pending
 * changes. Later tests put a lock, a bad file or a read-only folder in the way and check what is
 * kept and what is logged. MovedAsideFiles finds renamed files by their names, and LogCapture
 * holds the messages to check.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cmath>
#include <limits>

#include "engine/platform/PreferenceStore.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using engine::LogType;
using engine::PreferenceStore;
using pondtest::LogCapture;
using pondtest::TempDir;
namespace fs = std::filesystem;

namespace {

struct PreferenceStoreTest : testing::Test {
    TempDir temp;
    // Built from temp, so it must stay declared after it: members are initialised in declaration
    // order.
    fs::path db = temp / "prefs.sqlite3";

    // Matches on the name alone, so folders and companion files carrying the mark are included, in
    // no particular order.
    std::vector<fs::path> MovedAsideFiles() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(temp.Path()))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(entry.path());
        return found;
    }
};

// Runs SQL on the file directly, as another program would.
void RawSql(const fs::path& file, const char* sql)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    // Stays null unless sqlite3_exec reports an error; sqlite3_free accepts null, so one call
    // serves both outcomes.
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(raw);
}

}  // namespace

TEST_F(PreferenceStoreTest, TypedValuesSurviveReopenExactly)
{
    const float floats[] = {0.0f,
                            -0.0f,
                            1.5f,
                            -3.25e-7f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity()};
    // The explicit length 10 keeps the bytes after the nul; built from the bare literal, the
    // string would end after its first three letters.
    const std::string texts[] = {"", "plain", "多字节 ✓", std::string("nul\0inside", 10), std::string(100000, 'x')};
    {
        PreferenceStore store(db);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        store.SetInt("", 42);  // an empty key is a key like any other
        for (std::size_t i = 0; i < std::size(floats); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        // NaN is unequal to itself, so it is kept out of the array and checked with isnan.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        for (std::size_t i = 0; i < std::size(texts); ++i) store.SetString("s" + std::to_string(i), texts[i]);
        store.SetString(std::string("key\0with nul", 12), "v");
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(db);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(store.HasKey(""));
    EXPECT_EQ(store.GetInt("", 0), 42);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // The default 99 is none of the stored values, so a missing key cannot pass for one.
        const float back = store.GetFloat("f" + std::to_string(i), 99.0f);
        EXPECT_EQ(back, floats[i]) << i;
        // -0.0f == 0.0f holds, so only the sign bit tells whether negative zero came back.
        EXPECT_EQ(std::signbit(back), std::signbit(floats[i])) << i;
    }
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(store.GetString("s" + std::to_string(i), "?"), texts[i]) << i;
    EXPECT_EQ(store.GetString(std::string("key\0with nul", 12)), "v");
    // A key cut off at its nul would have been stored under this shorter name.
    EXPECT_FALSE(store.HasKey("key"));
}

TEST_F(PreferenceStoreTest, EachKeyHoldsOneTypeAndOtherReadsGiveTheDefault)
{
    PreferenceStore store(db);
    store.SetString("n", "5");
    EXPECT_TRUE(store.HasKey("n"));
    // The text "5" is not converted: a read of another type returns the default, here 7.
    EXPECT_EQ(store.GetInt("n", 7), 7);
    EXPECT_EQ(store.GetFloat("n", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("n"), "5");

    store.SetInt("n", 6);  // a write of another type replaces the value and its type
    EXPECT_EQ(store.GetString("n", "none"), "none");
    EXPECT_EQ(store.GetInt("n"), 6);
    ASSERT_TRUE(store.Save());

    // The reopened store has to recover the type from the file as well as the value.
    PreferenceStore again(db);
    EXPECT_EQ(again.GetInt("n"), 6);
    EXPECT_EQ(again.GetString("n", "none"), "none");
    EXPECT_EQ(again.GetInt("absent", -3), -3);
    EXPECT_EQ(again.GetString("absent", "d"), "d");
}

TEST_F(PreferenceStoreTest, NothingReachesTheFileBeforeSaveAndSaveCommitsEveryKindOfChange)
{
    {
        PreferenceStore store(db);
        store.SetInt("keep", 1);
        store.SetInt("drop", 2);
        store.SetInt("wiped", 3);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore writer(db);
    writer.SetInt("keep", 10);
    writer.DeleteKey("drop");
    writer.SetString("new", "n");
    EXPECT_TRUE(writer.HasPendingChanges());
    // Reads on the writer see the pending delete at once, while the reader below still finds the
    // key.
    EXPECT_FALSE(writer.HasKey("drop"));
    {
        PreferenceStore reader(db);  // what a crash right now would leave
        EXPECT_EQ(reader.GetInt("keep"), 1);
        EXPECT_TRUE(reader.HasKey("drop"));
        EXPECT_FALSE(reader.HasKey("new"));
    }
    ASSERT_TRUE(writer.Save());
    EXPECT_FALSE(writer.HasPendingChanges());
    {
        PreferenceStore reader(db);
        EXPECT_EQ(reader.GetInt("keep"), 10);
        EXPECT_FALSE(reader.HasKey("drop"));
        EXPECT_EQ(reader.GetString("new"), "n");
        // Still in the file here, so its absence at the end is the work of DeleteAll.
        EXPECT_TRUE(reader.HasKey("wiped"));
    }
    writer.DeleteAll();
    writer.SetInt("after", 5);  // a write after DeleteAll in the same save survives it
    EXPECT_FALSE(writer.HasKey("keep"));
    ASSERT_TRUE(writer.Save());
    PreferenceStore reader(db);
    EXPECT_FALSE(reader.HasKey("keep"));
    EXPECT_FALSE(reader.HasKey("wiped"));
    EXPECT_EQ(reader.GetInt("after"), 5);
}

TEST_F(PreferenceStoreTest, ACleanShutdownSavesPendingChanges)
{
    {
        // The temporary is destroyed at the end of this statement, so its destructor has to make
        // the save.
        PreferenceStore(db).SetInt("late", 9);
    }
    EXPECT_EQ(PreferenceStore(db).GetInt("late"), 9);
}

TEST_F(PreferenceStoreTest, AFailedSaveKeepsTheChangesAndReportsFailure)
{
    PreferenceStore store(db);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("a", 2);

    // Another program holds the write lock, so the commit cannot happen.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until the first
    // statement that needs it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Has(LogType::Error, "Saving preferences")) << log.All();
    }
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(store.GetInt("a"), 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Nothing is set again: the change kept from the failed save is what gets committed now.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(db).GetInt("a"), 2);
}

// A bad file found at open is renamed aside untouched, logged, and play starts with an empty, working store.
struct BadFile {
    // Becomes part of the test's name, so it has to be unique among the cases and hold only
    // letters, digits or underscores.
    const char* name;
    // Puts the bad content at a path where nothing exists yet; the lambdas below capture nothing,
    // so they convert to this pointer.
    void (*make)(const fs::path& db);
};

// Inherits the temporary folder and the path in it, so each case starts in a folder of its own.
class PreferenceStoreBadFileTest : public PreferenceStoreTest, public testing::WithParamInterface<BadFile> {};

TEST_P(PreferenceStoreBadFileTest, IsMovedAsideAndPlayStartsFresh)
{
    GetParam().make(db);
    // A folder in the way has no bytes to compare, so its text stays empty and the content check
    // is skipped.
    const bool wasFile = fs::is_regular_file(db);
    const std::string before = wasFile ? pondtest::ReadText(db) : "";

    LogCapture log;
    {
        PreferenceStore store(db);
        EXPECT_TRUE(store.IsPersistent());
        ASSERT_TRUE(store.MovedAsidePath().has_value());
        // The damaged-pages case stored this key, so finding it would mean that old content had
        // reached the new store.
        EXPECT_FALSE(store.HasKey("old"));
        EXPECT_TRUE(log.Has(LogType::Error, "moved it aside to " + store.MovedAsidePath()->string())) << log.All();
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save());
    }
    const auto moved = MovedAsideFiles();
    ASSERT_FALSE(moved.empty());
    if (wasFile) {
        EXPECT_TRUE(pondtest::ReadText(moved.front()) == before);  // nothing lost or changed
    }

    // The second open must accept the replacement file and move nothing aside again.
    PreferenceStore again(db);
    EXPECT_FALSE(again.MovedAsidePath().has_value());
    EXPECT_EQ(again.GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceStoreBadFileTest,
    testing::Values(BadFile{"NotADatabase",
                            [](const fs::path& db) { pondtest::WriteText(db, std::string(5000, 'g')); }},
                    BadFile{"DamagedPages",
                            [](const fs::path& db) {
                                {
                                    // The inner block destroys this store before the file is read
                                    // back and altered.
                                    PreferenceStore store(db);
                                    // 2000 values of 50 bytes make 100,000 bytes of text alone,
                                    // well over the 20,000 required below.
                                    for (int i = 0; i < 2000; ++i)
                                        store.SetString("old" + std::to_string(i), std::string(50, 'v'));
                                    store.SetInt("old", 1);
                                    store.Save();
                                }
                                std::string bytes = pondtest::ReadText(db);
                                ASSERT_GT(bytes.size(), 20000u);
                                // The first 4096 bytes stay intact, so the file still begins as a
                                // SQLite database; after that one byte in 97 is overwritten, at
                                // 4106, 4203, 4300 and so on.
                                for (std::size_t i = 4096 + 10; i < bytes.size(); i += 97) bytes[i] = '\xA5';
                                pondtest::WriteText(db, bytes);
                            }},
                    BadFile{"ForeignSchema",
                            [](const fs::path& db) {
                                // A valid database whose prefs table has the wrong column, so it
                                // is the schema and not the bytes that must be rejected.
                                RawSql(db, "CREATE TABLE prefs (something); INSERT INTO prefs VALUES (1);");
                            }},
                    BadFile{"FolderInTheWay", [](const fs::path& db) { fs::create_directories(db / "inner"); }}),
    [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

TEST_F(PreferenceStoreTest, AnEmptyFileIsANewStoreNotACorruptOne)
{
    // SQLite treats a file of zero bytes as a new, empty database.
    pondtest::WriteText(db, "");
    PreferenceStore store(db);
    EXPECT_FALSE(store.MovedAsidePath().has_value());
    EXPECT_TRUE(MovedAsideFiles().empty());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
}

TEST_F(PreferenceStoreTest, TwoBadFilesInOneSecondAreBothKept)
{
    LogCapture quiet;
    pondtest::WriteText(db, "first garbage");
    {
        PreferenceStore store(db);
    }
    // The path gets garbage again right after the first move, so both moves usually fall in the
    // same second and need different names.
    pondtest::WriteText(db, "second garbage");
    {
        PreferenceStore store(db);
    }
    const auto moved = MovedAsideFiles();
    std::vector<std::string> contents;
    // SQLite's -wal and -shm companions may carry the mark too; they are left out, so the list
    // holds the database files alone.
    for (const auto& file : moved)
        if (fs::is_regular_file(file) && file.string().find("-wal") == std::string::npos &&
            file.string().find("-shm") == std::string::npos)
            contents.push_back(pondtest::ReadText(file));
    // Directory order is unspecified, so the texts are sorted before the comparison.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

namespace {

// In a child process without write access to the folder (root is given up for an ordinary user, whom the
// permissions bind): the stored values are read, play goes on in memory, and the store says once that
// nothing can be saved.
int ReadOnlyChild(const fs::path& db)
{
    // The group goes first: once the user is no longer root, setgid would be refused. Each check
    // has its own exit code, 10 to 17, so a failure shows where it stopped.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
    pondtest::LogCapture log;
    PreferenceStore store(db);
    if (store.GetInt("money") != 4321) return 11;
    if (!store.IsReadOnly() || store.MovedAsidePath()) return 12;
    if (log.Count(LogType::Error) != 1 || !log.Has(LogType::Error, "progress cannot be saved there")) return 13;
    if (log.Has(LogType::Error, "corrupt")) return 14;
    store.SetInt("money", 5000);
    // Two attempts in a row must both fail, while the error count below stays at one.
    if (store.Save() || store.Save()) return 15;
    if (store.GetInt("money") != 5000) return 16;
    if (log.Count(LogType::Error) != 1) return 17;
    return 0;
}

}  // namespace

TEST_F(PreferenceStoreTest, AReadOnlyFolderIsReadAndSaidOnceToBeUnsaveable)
{
    {
        PreferenceStore store(db);
        store.SetInt("money", 4321);
        ASSERT_TRUE(store.Save());
    }
    fs::permissions(db, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Execute permission stays on the folder so that the file can be reached; without write
    // permission no file can be created beside it.
    fs::permissions(temp.Path(),
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec);
    // The exit test runs its statement in a child process, so giving up root there leaves this
    // process as it was.
    EXPECT_EXIT(std::exit(ReadOnlyChild(db)), testing::ExitedWithCode(0), "");
    // Write access comes back so that the store can open normally and the folder's contents can be
    // removed.
    fs::permissions(temp.Path(), fs::perms::owner_all);
    fs::permissions(db, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(PreferenceStore(db).GetInt("money"), 4321) << "the file is as it was";
    EXPECT_TRUE(MovedAsideFiles().empty());
}
