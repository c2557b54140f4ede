// The real program on data folders that fill up, stopped by the signals a terminal sends, and started twice.
#include <signal.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/support/Program.h"
#include "tests/support/Store.h"
#include "tests/support/TempDir.h"
#include "tests/support/TmpfsMount.h"

namespace fs = std::filesystem;

namespace {

using pondtest::RunResult;
using pondtest::TempDir;
using pondtest::TmpfsMount;

std::vector<std::string> Args(const fs::path& data, std::vector<std::string> extra)
{
    std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--assets", POND_E2E_ASSETS,
                                     "--seed",     "7"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

RunResult Play(const fs::path& data, std::vector<std::string> extra,
               const std::function<bool(const std::string&)>& onLine = nullptr, int stopSignal = SIGKILL)
{
    return pondtest::RunProgram(POND_PROGRAM, Args(data, std::move(extra)), 120, onLine, stopSignal);
}

void SetStored(const fs::path& data, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "preferences.sqlite3").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
    return n;
}

// "saved t=31 money=118.00" -> 31
long SavedTime(const std::string& line)
{
    std::smatch m;
    return std::regex_search(line, m, std::regex("^saved t=([0-9]+)")) ? std::stol(m[1]) : -1;
}

// Game time runs a third of a second a frame: long runs in little time.
std::string LongFrames(const fs::path& folder)
{
    const fs::path file = folder / "long-frames.json";
    std::ofstream(file) << R"({"frameSeconds": 0.333, "entries": []})";
    return file.string();
}

TEST(DataFolderOnAFullDisk, TheStoredProgressIsPlayedAndSaidOnceToBeUnsaveable)
{
    TmpfsMount disk("1m");
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const fs::path data = disk.Path() / "data";
    ASSERT_EQ(Play(data, {"--frames", "200"}).exitStatus, 0);
    SetStored(data, "UPDATE prefs SET value = '4321' WHERE key = 'money'");
    disk.Fill();

    auto r = Play(data, {"--frames", "1200"});
    EXPECT_FALSE(r.timedOut) << r.Describe();
    EXPECT_NE(r.First("started ").find("money=4321.00"), std::string::npos) << r.Describe();
    EXPECT_EQ(Count(r.errors, "progress cannot be saved there"), 1u) << r.Describe();
    EXPECT_EQ(Count(r.errors, "[Error]"), 1u) << r.Describe();
    // The progress played is lost, and the status says so.
    EXPECT_EQ(r.exitStatus, 1) << r.Describe();

    fs::remove(disk.Path() / "filler");
    EXPECT_EQ(pondtest::ReadStore(data / "preferences.sqlite3").at("money"), "4321");
    auto after = Play(data, {"--frames", "200"});
    EXPECT_EQ(after.exitStatus, 0) << after.Describe();
    EXPECT_NE(after.First("started ").find("money=4321.00"), std::string::npos) << after.Describe();
}

TEST(DataFolderOnASmallDisk, SavesGoOnForAsLongAsTheGameRuns)
{
    // The store needs some 50 KiB with its shared-memory file; the day's log grows beside it.
    TmpfsMount disk("160k");
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    TempDir inputs;
    const fs::path data = disk.Path() / "data";
    // About 1,000 s of game time: some 65 saves.
    auto r = Play(data, {"--input", LongFrames(inputs.Path()), "--frames", "3000"});
    EXPECT_EQ(r.exitStatus, 0) << r.Describe();
    EXPECT_EQ(r.errors.find("full"), std::string::npos) << r.Describe();
    EXPECT_GE(SavedTime(r.Last("saved ")), 990) << r.Describe();
    std::size_t saves = 0;
    for (const std::string& line : r.lines) saves += line.rfind("saved ", 0) == 0 ? 1 : 0;
    EXPECT_GE(saves, 60u) << r.Describe();
}

// A closed terminal or a quit key ends the run as a closed window does: the progress and the leave time are saved.
TEST(StopSignals, HangUpAndQuitSaveTheProgressAndTheLeaveTime)
{
    for (int stop : {SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(stop));
        TempDir data;
        std::size_t savesBefore = 0;
        auto r = Play(
            data.Path(), {"--seconds", "1000000"},
            [&](const std::string& line) {
                if (line.rfind("saved ", 0) == 0) ++savesBefore;
                return SavedTime(line) >= 15;  // past the first moment, which stores no leave time
            },
            stop);
        EXPECT_EQ(r.signal, 0) << r.Describe();
        EXPECT_EQ(r.exitStatus, 0) << r.Describe();
        std::size_t saves = 0;
        for (const std::string& line : r.lines) saves += line.rfind("saved ", 0) == 0 ? 1 : 0;
        EXPECT_GT(saves, savesBefore) << r.Describe();  // one more on the way out
        const auto stored = pondtest::ReadStore(data / "preferences.sqlite3");
        ASSERT_EQ(stored.count("user-leave-time"), 1u) << r.Describe();
        EXPECT_NE(stored.at("user-leave-time"), "0");
    }
}

TEST(TwoPrograms, TheSecondRefusesTheFolderAndTheFirstPlaysOn)
{
    TempDir data;
    RunResult second;
    bool secondRan = false;
    auto first = Play(
        data.Path(), {"--seconds", "1000000"},
        [&](const std::string& line) {
            if (line.rfind("started ", 0) != 0) return false;
            second = Play(data.Path(), {"--frames", "300"});
            secondRan = true;
            return true;
        },
        SIGTERM);
    ASSERT_TRUE(secondRan) << first.Describe();
    EXPECT_EQ(second.exitStatus, 3) << second.Describe();
    EXPECT_NE(second.errors.find("is in use by another running pondkeeper"), std::string::npos) << second.Describe();
    EXPECT_FALSE(second.Has("started ")) << second.Describe();
    EXPECT_EQ(first.exitStatus, 0) << first.Describe();
    EXPECT_TRUE(first.Has("saved ")) << first.Describe();

    // Once the first has ended the folder is free again.
    auto again = Play(data.Path(), {"--frames", "300"});
    EXPECT_EQ(again.exitStatus, 0) << again.Describe();
    EXPECT_TRUE(again.Has("started ")) << again.Describe();
}

// Money put in the store as a number row, not a text row, is read, not taken for a new player's.
TEST(StoredNumbers, ANumberRowIsReadAsItsValue)
{
    struct Case {
        const char* sql;
        const char* started;
    };
    const Case cases[] = {
        {"UPDATE prefs SET value = 5000 WHERE key = 'money'", "money=5000.00"},
        {"UPDATE prefs SET type = 0, value = 5000 WHERE key = 'money'", "money=5000.00"},
        {"UPDATE prefs SET type = 1, value = 5000.5 WHERE key = 'money'", "money=5000.50"},
        {"UPDATE prefs SET value = 5000.25 WHERE key = 'money'", "money=5000.25"},
        {"UPDATE prefs SET type = 0, value = '5000' WHERE key = 'money'", "money=5000.00"},
        {"UPDATE prefs SET type = 0, value = 5000.75 WHERE key = 'money'", "money=5000.75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        TempDir data;
        ASSERT_EQ(Play(data.Path(), {"--frames", "200"}).exitStatus, 0);
        SetStored(data.Path(), c.sql);
        auto r = Play(data.Path(), {"--frames", "200"});
        EXPECT_EQ(r.exitStatus, 0) << r.Describe();
        EXPECT_NE(r.First("started ").find(c.started), std::string::npos) << r.Describe();
    }
}

}  // namespace
