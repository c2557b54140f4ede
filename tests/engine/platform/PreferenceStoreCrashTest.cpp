// A writer process is killed with SIGKILL at random moments while it writes and saves in a loop; after each kill
// the store must hold exactly the last save the writer reported, or the one it was committing, and never a mix.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "TestSupport.h"
#include "engine/platform/PreferenceStore.h"

using engine::PreferenceStore;
using platform_test::TempFolder;

namespace {

constexpr int kKeys = 40;

std::string Payload(int seq) { return std::string(1500 + seq % 700, static_cast<char>('a' + seq % 26)); }

// One save writes every key with its sequence number; every 7th also wipes the store first, and odd ones carry
// an extra key, so a half-applied save cannot look whole.
[[noreturn]] void WriterLoop(const std::filesystem::path& db, int reportFd) {
    engine::Log::SetQuiet(true);
    PreferenceStore store(db);
    if (!store.IsPersistent() || store.MovedAsidePath()) _exit(5);
    int seq = store.GetInt("seq", 0);
    for (;;) {
        ++seq;
        if (seq % 7 == 0) store.DeleteAll();
        for (int k = 0; k < kKeys; ++k) store.SetInt("k" + std::to_string(k), seq);
        store.SetString("payload", Payload(seq));
        if (seq % 2)
            store.SetInt("odd", seq);
        else
            store.DeleteKey("odd");
        store.SetInt("seq", seq);
        if (!store.Save()) _exit(3);
        if (write(reportFd, &seq, sizeof seq) != sizeof seq) _exit(4);
    }
}

// Blocks until one report arrives (with a guard against a writer that never gets going).
bool ReadOne(int fd, int& value) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 20000) != 1) return false;
    return read(fd, &value, sizeof value) == sizeof value;
}

void ExpectWhole(const PreferenceStore& store, int seq) {
    if (seq == 0) {
        EXPECT_FALSE(store.HasKey("seq"));
        return;
    }
    for (int k = 0; k < kKeys; ++k) ASSERT_EQ(store.GetInt("k" + std::to_string(k), -1), seq) << "key k" << k;
    ASSERT_EQ(store.GetString("payload"), Payload(seq));
    ASSERT_EQ(store.HasKey("odd"), seq % 2 == 1);
}

}  // namespace

TEST(PreferenceStoreCrashTest, SigkillKeepsExactlyTheLastCommittedSave) {
    TempFolder temp;
    const auto db = temp / "prefs.sqlite3";
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> delayMicros(0, 3000);

    int stored = 0;  // what the store held after the previous kill
    int caughtCommitting = 0;
    for (int round = 0; round < 300; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriterLoop(db, fds[1]);
        }
        close(fds[1]);

        int last = -1;
        // Every tenth round waits for a first save, so the run surely moves forward.
        if (round % 10 == 0) {
            ASSERT_TRUE(ReadOne(fds[0], last)) << "the writer reported nothing";
        }
        usleep(static_cast<useconds_t>(delayMicros(random)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;
        for (int value; read(fds[0], &value, sizeof value) == sizeof value;) last = value;
        close(fds[0]);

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
    EXPECT_GE(stored, 30);  // every tenth round saved at least once
    RecordProperty("kills_between_commit_and_report", caughtCommitting);
}
