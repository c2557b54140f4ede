// A writer process is killed with SIGKILL at random moments while it writes and saves in a loop; after each kill
// the store must hold exactly the last save the writer reported, or the one it was committing, and never a mix.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "PreferenceWriterFormat.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/TempDir.h"

extern char** environ;

using engine::PreferenceStore;
using pondtest::TempDir;
using preference_writer::Record;

namespace {

// The helper process that forks one writer per request (see writer/PreferenceWriter.cpp).
class WriterHelper {
public:
    explicit WriterHelper(const std::filesystem::path& db)
    {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        std::string program = POND_PREF_WRITER;
        std::string file = db.string();
        char* argv[] = {program.data(), file.data(), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        commands_ = in[1];
        reports_ = out[0];
    }
    ~WriterHelper()
    {
        close(commands_);  // end of input: the helper exits
        close(reports_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    bool Started() const { return pid_ > 0; }

    // Asks for a new writer; its pid, or -1.
    pid_t StartWriter()
    {
        if (write(commands_, "g", 1) != 1) return -1;
        Record record{};
        if (!Next(record) || record.kind != Record::kStarted) return -1;
        return record.value;
    }
    // The next record, waiting at most a guard's time for it.
    bool Next(Record& record)
    {
        pollfd p{reports_, POLLIN, 0};
        if (poll(&p, 1, 20000) != 1) return false;
        return read(reports_, &record, sizeof record) == sizeof record;
    }

private:
    pid_t pid_ = -1;
    int commands_ = -1;
    int reports_ = -1;
};

void ExpectWhole(const PreferenceStore& store, int seq)
{
    if (seq == 0) {
        EXPECT_FALSE(store.HasKey("seq"));
        return;
    }
    for (int k = 0; k < preference_writer::kKeys; ++k)
        ASSERT_EQ(store.GetInt("k" + std::to_string(k), -1), seq) << "key k" << k;
    ASSERT_TRUE(store.GetString("payload") == preference_writer::Payload(seq));
    ASSERT_EQ(store.HasKey("odd"), seq % 2 == 1);
}

}  // namespace

TEST(PreferenceStoreCrashTest, SigkillKeepsExactlyTheLastCommittedSave)
{
    // A killed process leaves its writes in the page cache, so what is tested here does not need a disk; memory
    // spares the test the cost of hundreds of flushes.
    std::error_code error;
    TempDir temp(std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0
                     ? std::filesystem::path("/dev/shm")
                     : std::filesystem::path(testing::TempDir()));
    const auto db = temp / "prefs.sqlite3";
    WriterHelper helper(db);
    ASSERT_TRUE(helper.Started()) << "cannot start " << POND_PREF_WRITER;
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> delayMicros(0, 4000);

    int stored = 0;  // what the store held after the previous kill
    int caughtCommitting = 0;
    for (int round = 0; round < 300; ++round) {
        const pid_t writer = helper.StartWriter();
        ASSERT_GT(writer, 0) << "round " << round;

        int last = -1;
        Record record{};
        // Most rounds wait for a first save so the kill lands among saves; every fifth kills at any moment,
        // start-up and recovery after the previous kill included.
        if (round % 5 != 4) {
            ASSERT_TRUE(helper.Next(record) && record.kind == Record::kSaved) << "round " << round;
            last = record.value;
        }
        usleep(static_cast<useconds_t>(delayMicros(random)));
        kill(writer, SIGKILL);
        for (;;) {
            ASSERT_TRUE(helper.Next(record)) << "round " << round;
            if (record.kind == Record::kEnded) break;
            last = record.value;
        }
        ASSERT_TRUE(WIFSIGNALED(record.value) && WTERMSIG(record.value) == SIGKILL)
            << "the writer stopped by itself, status " << record.value;

        const int reported = last >= 0 ? last : stored;
        PreferenceStore store(db);
        ASSERT_TRUE(store.IsPersistent());
        ASSERT_FALSE(store.MovedAsidePath().has_value()) << "round " << round;
        const int seq = store.GetInt("seq", 0);
        // The save after the last report may have committed before the kill, and no other.
        ASSERT_TRUE(seq == reported || seq == reported + 1)
            << "round " << round << ": store holds " << seq << ", last reported save " << reported;
        ExpectWhole(store, seq);
        if (HasFatalFailure()) FAIL() << "round " << round;
        caughtCommitting += seq == reported + 1;
        stored = seq;
    }
    EXPECT_GE(stored, 240);  // four rounds in five saved at least once
    RecordProperty("kills_between_commit_and_report", caughtCommitting);
    RecordProperty("last_save", stored);
}
