/*
 * Follows log messages from engine::Log through LogWriter's queue into a text file named after the
 * day, and then checks LogMgr, which owns a writer for the lifetime of its component. Writing goes
 * on apart from the code that logs, so the tests call WaitIdle or Stop before they read the file
 * back with ReadRecords. A clock passed in the options fixes file names and times where a test
 * depends on them. Other tests make opening or writing fail, or flood the queue, to show that
 * logging carries on and losses are counted.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "framework/LogMgr.h"
#include "framework/LogWriter.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace framework;
using namespace pondtest;
using namespace std::chrono_literals;

namespace {

// std::tm counts years from 1900 and months from 0, so 2026-03-07 becomes 126, 2, 7.
std::chrono::system_clock::time_point LocalNoon(int year, int month, int day)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    // Lets mktime work out daylight saving for the date; a fixed 0 or 1 could shift the hour away
    // from 12.
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

struct Record {
    std::string time, condition, type, stack;
};

// Splits the file into records: each begins with "\r\n" and holds two lines.
std::vector<Record> ReadRecords(const std::filesystem::path& path)
{
    std::string text = ReadText(path);
    std::vector<Record> records;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value.
        EXPECT_EQ(text.compare(pos, 2, "\r\n"), 0) << "record does not begin with CR LF at " << pos;
        pos += 2;
        std::size_t lineEnd = text.find('\n', pos);
        // If no line end was found above, npos + 1 wraps to 0 and this searches from the start;
        // the check below looks at lineEnd first, so that result is never used.
        std::size_t stackEnd = text.find('\n', lineEnd + 1);
        if (lineEnd == std::string::npos || stackEnd == std::string::npos) {
            ADD_FAILURE() << "truncated record";
            break;
        }
        std::string line = text.substr(pos, lineEnd - pos);
        Record r;
        std::size_t tab1 = line.find('\t');
        // Searching from the end keeps tabs inside the message in the condition. In
        // "T\tboom\tError" the tabs are at 1 and 6, giving "T", "boom" and "Error".
        std::size_t tab2 = line.rfind('\t');
        r.time = line.substr(0, tab1);
        r.condition = line.substr(tab1 + 1, tab2 - tab1 - 1);
        r.type = line.substr(tab2 + 1);
        r.stack = text.substr(lineEnd + 1, stackEnd - lineEnd - 1);
        records.push_back(r);
        pos = stackEnd + 1;
    }
    return records;
}

class LogWriterTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetQuiet(true); }
    void TearDown() override { engine::Log::SetQuiet(false); }
    TempDir dir;
};

}  // namespace

TEST(LogFormat, DateAndRecordAreFixedWhateverTheLocale)
{
    auto when = LocalNoon(2026, 3, 7);
    EXPECT_EQ(FormatLogDate(when), "2026-03-07");
    EXPECT_EQ(FormatLogTime(when), "2026-03-07 12:00:00");
    EXPECT_EQ(FormatLogRecord({"T", "Error", "boom", "at x"}), "\r\nT\tboom\tError\nat x\n");
    // An empty stack still gets its line end. ReadRecords relies on this, as it expects two lines
    // in every record.
    EXPECT_EQ(FormatLogRecord({"T", "Log", "hi", ""}), "\r\nT\thi\tLog\n\n");
}

TEST_F(LogWriterTest, WritesEngineMessagesInOrderIntoTheDaysFile)
{
    LogWriter::Options options;
    options.clock = [] { return LocalNoon(2026, 12, 30); };
    LogWriter writer(dir.Path(), options);
    writer.Start();
    engine::Log::Info("first");
    engine::Log::Write(engine::LogType::Exception, "second", "stack line");
    engine::Log::Warning("third");
    ASSERT_TRUE(writer.WaitIdle(10s));
    writer.Stop();

    EXPECT_EQ(writer.FilePath(), dir.Path() / "2026-12-30.txt");
    auto records = ReadRecords(writer.FilePath());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].condition, "first");
    EXPECT_EQ(records[0].type, "Log");
    EXPECT_EQ(records[0].stack, "");
    EXPECT_EQ(records[0].time, "2026-12-30 12:00:00");
    EXPECT_EQ(records[1].condition, "second");
    EXPECT_EQ(records[1].type, "Exception");
    EXPECT_EQ(records[1].stack, "stack line");
    EXPECT_EQ(records[2].type, "Warning");

    // The writer has stopped listening, so the count read from the file must stay at three.
    engine::Log::Info("after stop");
    EXPECT_EQ(ReadRecords(writer.FilePath()).size(), 3u);
}

TEST_F(LogWriterTest, AppendsToAnExistingFileAndKeepsTheFirstDayPastMidnight)
{
    // Atomic, since the writer may call the clock from a thread other than the one that changes
    // the day.
    std::atomic<int> day{30};
    LogWriter::Options options;
    options.clock = [&] { return LocalNoon(2026, 12, day.load()); };
    {
        // The temporary stream closes at the end of this statement, so the old record is on disk
        // before the writer opens the file.
        std::ofstream(dir.Path() / "2026-12-30.txt", std::ios::binary) << "\r\nold\told\tLog\n\n";
    }
    LogWriter writer(dir.Path(), options);
    writer.Start();
    engine::Log::Info("before midnight");
    day = 31;
    engine::Log::Info("after midnight");
    ASSERT_TRUE(writer.WaitIdle(10s));
    writer.Stop();

    auto records = ReadRecords(dir.Path() / "2026-12-30.txt");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].condition, "old");
    EXPECT_EQ(records[2].condition, "after midnight");
    // The record carries the new date although it sits in the old day's file: the time is taken
    // per message, the file name only once.
    EXPECT_EQ(records[2].time, "2026-12-31 12:00:00");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "2026-12-31.txt"));
}

TEST_F(LogWriterTest, ManyThreadsGiveWholeRecordsInPerThreadOrder)
{
    // Default options use the real clock, so the file has to be found through FilePath.
    LogWriter writer(dir.Path());
    writer.Start();
    constexpr int kThreads = 6;
    constexpr int kEach = 400;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) engine::Log::Info("t" + std::to_string(t) + " " + std::to_string(i));
        });
    }
    for (auto& th : threads) th.join();
    ASSERT_TRUE(writer.WaitIdle(30s));
    writer.Stop();

    auto records = ReadRecords(writer.FilePath());
    ASSERT_EQ(records.size(), std::size_t(kThreads * kEach));
    std::map<int, int> next;
    for (const auto& r : records) {
        int t = 0, i = 0;
        // Getting both numbers also shows that the record is whole; text mixed from two threads
        // would fail to parse or break the count below.
        ASSERT_EQ(std::sscanf(r.condition.c_str(), "t%d %d", &t, &i), 2) << r.condition;
        // Order is promised only within a thread; records of different threads may interleave in
        // any way.
        EXPECT_EQ(i, next[t]) << "thread " << t << " out of order";
        next[t] = i + 1;
    }
}

TEST_F(LogWriterTest, StopWritesWhatIsStillQueued)
{
    LogWriter writer(dir.Path());
    writer.Start();
    for (int i = 0; i < 500; ++i) engine::Log::Info("m" + std::to_string(i));
    writer.Stop();  // no wait: the queue may still be full
    auto records = ReadRecords(writer.FilePath());
    ASSERT_EQ(records.size(), 500u);
    EXPECT_EQ(records.back().condition, "m499");
}

TEST_F(LogWriterTest, FileThatNeverOpensStopsQueueing)
{
    // A plain file where the folder should be: the log file cannot be created.
    std::ofstream(dir.Path() / "blocker") << "x";
    LogWriter writer(dir.Path() / "blocker");
    writer.Start();
    // Gives the writer time to try the file, so that the failure is known before the messages are
    // sent.
    ASSERT_TRUE(writer.WaitIdle(10s));
    EXPECT_TRUE(writer.OpenFailed());
    for (int i = 0; i < 100; ++i) engine::Log::Info("nowhere");
    // With no file to write to, messages must be discarded at once or the queue would fill up for
    // nothing.
    EXPECT_EQ(writer.QueuedCount(), 0u);
    writer.Stop();
}

TEST_F(LogWriterTest, FailedWritesDoNotStopLogging)
{
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    LogWriter::Options options;
    options.clock = [] { return LocalNoon(2026, 12, 30); };
    auto file = dir.Path() / "2026-12-30.txt";
    // Opening succeeds through the link and only the writes fail, which sets this case apart from
    // a file that never opens.
    std::filesystem::create_symlink("/dev/full", file);  // every write fails with "no space"

    LogWriter writer(dir.Path(), options);
    writer.Start();
    engine::Log::Info("lost 1");
    engine::Log::Info("lost 2");
    ASSERT_TRUE(writer.WaitIdle(10s));
    EXPECT_EQ(writer.DroppedCount(), 2u);

    // Removes the link, not the device. The record below can only land in a new regular file, so
    // the writer has to open the path again after a failure.
    std::filesystem::remove(file);  // the disk has room again
    engine::Log::Info("kept");
    ASSERT_TRUE(writer.WaitIdle(10s));
    writer.Stop();
    auto records = ReadRecords(file);
    // The two lost messages are counted but not tried again.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].condition, "kept");
}

TEST_F(LogWriterTest, QueueIsBoundedAndSaysWhatItDropped)
{
    LogWriter::Options options;
    options.maxQueued = 5;
    LogWriter writer(dir.Path(), options);
    writer.Receive(engine::LogType::Log, "ignored", "");
    writer.Start();
    ASSERT_TRUE(writer.WaitIdle(10s));
    // Fill faster than one write: the queue never holds more than the cap.
    for (int i = 0; i < 2000; ++i) {
        // Calls the writer directly, without the engine's log in between.
        writer.Receive(engine::LogType::Log, "flood " + std::to_string(i), "");
        ASSERT_LE(writer.QueuedCount(), 5u);
    }
    ASSERT_TRUE(writer.WaitIdle(10s));
    writer.Stop();
    auto records = ReadRecords(writer.FilePath());
    std::size_t written = 0;
    std::size_t notedDropped = 0;
    for (const auto& r : records) {
        if (r.condition.rfind("flood ", 0) == 0) ++written;
        std::size_t n = 0;
        // Notes may appear several times, so their numbers are added up. sscanf returns 1 as soon
        // as the number is read; a "flood" line starts with a letter and gives 0.
        if (std::sscanf(r.condition.c_str(), "%zu log messages were dropped", &n) == 1) notedDropped += n;
    }
    // How many get through depends on timing, so only the sum is fixed: 1200 written must go with
    // 800 noted as dropped.
    EXPECT_EQ(written + notedDropped, 2000u);
    EXPECT_EQ(notedDropped, writer.DroppedCount());
    // The newest message must survive, so a full queue has to give up older ones instead of
    // refusing new ones.
    EXPECT_EQ(records.back().condition, "flood 1999");
}

namespace {

class LogMgrTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Paths::SetPersistentDataPath(dir.Path() / "data"); }
    void TearDown() override
    {
        // The world goes first, so a manager still alive ends while the data path points into the
        // temporary folder.
        world.Clear();
        engine::Paths::Reset();
    }
    TempDir dir;
    LogCapture capture;
    engine::World world;
};

}  // namespace

TEST_F(LogMgrTest, CapturesFromCreationToDestruction)
{
    LogMgr* manager = LogMgr::Instance();
    ASSERT_NE(manager->Writer(), nullptr);
    // A copy, because the manager and its writer are gone when the file is read.
    std::filesystem::path file = manager->Writer()->FilePath();
    EXPECT_EQ(file.parent_path(), dir.Path() / "data");
    engine::Log::Error("captured");
    world.Destroy(manager->GetGameObject());
    world.ProcessDestroys();
    engine::Log::Error("after destruction");
    // There is no WaitIdle here: destroying the manager must itself finish the writing.
    auto records = ReadRecords(file);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].condition, "captured");
    EXPECT_EQ(records[0].type, "Error");
}

TEST_F(LogMgrTest, DisabledOnTheSceneObjectMakesNoFile)
{
    auto* object = world.CreateGameObject("Log");
    // The component is added while its object is inactive, so EnableLog can be cleared before
    // activation starts it.
    object->SetActive(false);
    auto* manager = object->AddComponent<LogMgr>();
    manager->EnableLog = false;
    object->SetActive(true);
    EXPECT_EQ(manager->Writer(), nullptr);
    engine::Log::Error("nowhere");
    // Not even the data folder may be created when logging is off.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data"));
}
