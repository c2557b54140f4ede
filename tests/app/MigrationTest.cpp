/*
 * Drives the parser and the one-time migration of an old key|value text file into PlayerPrefs. The
 * parse tests feed strings straight to ParseOldUserData, while the Migration fixture puts a real
 * file in the preference folder and calls Run on it. Results are read back through PlayerPrefs as
 * raw text and through LocalData as typed values. The stored old_values flag links the runs: once
 * it is true, a later Run reports AlreadyDone and leaves the file's contents out.
 */
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/OldUserData.h"
#include "model/LocalData.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries Parse(const std::string& text)
{
    std::istringstream in(text);
    return ParseOldUserData(in).entries;
}

// A line needs exactly one separator, so a|b|c is dropped whole. Trimming applies to the ends of
// the line and not around the bar: "  k | v  " gives the key "k " and the value " v". An empty key
// or value is still an entry. A repeated key keeps its first position but takes the last value,
// hence a=3 ahead of b=2.
TEST(OldUserDataParse, LinesAndSeparators)
{
    struct Case {
        std::string text;
        Entries expected;
    };
    const Case cases[] = {
        {"money|10\nexp|5\n", {{"money", "10"}, {"exp", "5"}}},
        {"  k | v  \n", {{"k ", " v"}}},
        {"k|\n", {{"k", ""}}},
        {"|v\n", {{"", "v"}}},
        {"a|b|c\nno separator\n\n   \n", {}},
        {"a|1\nb|2\na|3\n", {{"a", "3"}, {"b", "2"}}},
        {"\tx|y\r\n", {{"x", "y"}}},
        {"last|line-without-newline", {{"last", "line-without-newline"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(c.text), c.expected) << c.text;
}

class Migration : public ::testing::Test {
protected:
    std::filesystem::path File() const { return prefs.Folder() / OldUserDataMigration::kFileName; }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Run opens the file. Each call replaces the previous content.
    void Write(const std::string& text) { std::ofstream(File(), std::ios::binary) << text; }
    OldUserDataMigration::Report Run()
    {
        return OldUserDataMigration::Run(File(), [](const std::string& k) { return PlayerPrefs::HasKey(k); });
    }
    apptest::PrefsFixture prefs;
    apptest::LogCapture log;
};

TEST_F(Migration, CarriesEntriesOverOnceAndNeverReadsTheFileAgain)
{
    Write("money|1234.5\nexp|77\nlevel|3\n");
    auto report = Run();
    EXPECT_EQ(report.outcome, OldUserDataMigration::Outcome::Migrated);
    EXPECT_EQ(report.copied, 3u);
    EXPECT_EQ(PlayerPrefs::GetString("money"), "1234.5");
    EXPECT_DOUBLE_EQ(LocalData::Get("money", 0.0), 1234.5);
    EXPECT_TRUE(LocalData::Get("old_values", false));

    // The flag has to survive the reopened store. The file is then rewritten with another value
    // and a new key, so a second import would show in either of them.
    prefs.Reopen();
    Write("money|1\nextra|9\n");
    EXPECT_EQ(Run().outcome, OldUserDataMigration::Outcome::AlreadyDone);
    EXPECT_EQ(PlayerPrefs::GetString("money"), "1234.5");
    EXPECT_FALSE(PlayerPrefs::HasKey("extra"));
}

TEST_F(Migration, NoFileSetsTheFlagSoALaterFileIsIgnored)
{
    EXPECT_EQ(Run().outcome, OldUserDataMigration::Outcome::NoFile);
    Write("money|5\n");
    EXPECT_EQ(Run().outcome, OldUserDataMigration::Outcome::AlreadyDone);
    EXPECT_FALSE(PlayerPrefs::HasKey("money"));
}

TEST_F(Migration, NeverOverwritesStoredProgressNorRearmsItself)
{
    PlayerPrefs::SetString("money", "999999");
    // The file carries its own old_values|False line. It counts neither as copied (only ticket is)
    // nor as kept (only money is), and the flag must still read true after reopening. Importing it
    // would switch the migration on again.
    Write("money|5\nold_values|False\nticket|4\n");
    auto report = Run();
    EXPECT_EQ(report.copied, 1u);
    EXPECT_EQ(report.keptExisting, 1u);
    EXPECT_EQ(PlayerPrefs::GetString("money"), "999999");
    EXPECT_EQ(PlayerPrefs::GetString("ticket"), "4");
    prefs.Reopen();
    EXPECT_TRUE(LocalData::Get("old_values", false));
    EXPECT_EQ(Run().outcome, OldUserDataMigration::Outcome::AlreadyDone);
}

TEST_F(Migration, MalformedValueDoesNotBreakTypedReads)
{
    Write("money|abc\n");
    Run();
    // The migration copies text without checking it, so "abc" gets into the store, and the typed
    // read falls back to the caller's default of 7.
    EXPECT_DOUBLE_EQ(LocalData::Get("money", 7.0), 7.0);
}

TEST_F(Migration, UnreadableFileIsLoggedLeftAloneAndTriedAFewTimes)
{
    std::filesystem::create_directories(File());  // a folder where the file should be: cannot be read
    for (int attempt = 1; attempt <= OldUserDataMigration::kMaxAttempts; ++attempt) {
        EXPECT_EQ(Run().outcome, OldUserDataMigration::Outcome::Unreadable) << attempt;
        // The flag stays false through the failed attempts and turns true on the last one allowed.
        // With a limit of 3 the reads would be false, false, true, and the Run after the loop
        // reports AlreadyDone although the folder is still there.
        EXPECT_EQ(LocalData::Get("old_values", false), attempt == OldUserDataMigration::kMaxAttempts);
    }
    EXPECT_EQ(Run().outcome, OldUserDataMigration::Outcome::AlreadyDone);
    EXPECT_TRUE(log.Contains("load old version user data has error"));
    EXPECT_TRUE(std::filesystem::is_directory(File()));
}

TEST_F(Migration, APipeInPlaceOfTheFileIsRefusedWithoutWaiting)
{
    // Opening a FIFO for reading would wait for a writer for good.
    ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);
    EXPECT_EQ(Run().outcome, OldUserDataMigration::Outcome::Unreadable);
    EXPECT_TRUE(log.Contains("not a regular file"));
}

TEST_F(Migration, OversizedFilesAndValuesAreCutWithALogLine)
{
    // One byte over the limit, used once as a value and once as a key, which makes the two entries
    // that the log line counts.
    const std::string big(OldUserDataParse::kMaxEntryBytes + 1, 'v');
    std::string text = "money|12\nhuge|" + big + "\n" + big + "|1\n";
    while (text.size() <= OldUserDataMigration::kMaxFileBytes) text += "filler|" + std::to_string(text.size()) + "\n";
    text += "beyond|the limit";  // past the first MiB: left out, like the filler line it cuts through
    Write(text);
    auto report = Run();
    EXPECT_EQ(report.outcome, OldUserDataMigration::Outcome::Migrated);
    EXPECT_EQ(PlayerPrefs::GetString("money"), "12");
    EXPECT_FALSE(PlayerPrefs::HasKey("huge"));
    EXPECT_FALSE(PlayerPrefs::HasKey("beyond"));
    // These texts spell out the limits as numbers, so changing kMaxFileBytes or kMaxEntryBytes
    // means changing them too.
    EXPECT_TRUE(log.Contains("larger than 1048576 bytes"));
    EXPECT_TRUE(log.Contains("2 entries with a key or value over 4096 bytes left out"));
}

TEST(OldUserDataParse, TensOfThousandsOfKeysKeepFirstMetOrderAndTheLastValue)
{
    std::string text;
    constexpr int kKeys = 80000;
    for (int i = 0; i < kKeys; ++i) text += "k" + std::to_string(i) + "|a\n";
    // The second pass repeats the even keys only. k0 therefore ends as b and the last key, k79999,
    // stays a, while the count remains 80000 and not 120000.
    for (int i = 0; i < kKeys; i += 2) text += "k" + std::to_string(i) + "|b\n";
    const Entries entries = Parse(text);
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(kKeys));
    EXPECT_EQ(entries[0], (std::pair<std::string, std::string>{"k0", "b"}));
    EXPECT_EQ(entries[kKeys - 1], (std::pair<std::string, std::string>{"k" + std::to_string(kKeys - 1), "a"}));
}

}  // namespace
