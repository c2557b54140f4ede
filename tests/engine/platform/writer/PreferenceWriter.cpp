// Helper for the crash test. It starts once and then, for each byte read on standard input, forks a writer that
// opens the store given on the command line and saves in a loop until it is killed. Forking from this small
// process keeps each of the test's few hundred kills cheap. Everything it tells the test goes to standard output
// as fixed records (see PreferenceWriterFormat.h): the writer's pid, each completed save, the writer's end.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "../PreferenceWriterFormat.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace {

using preference_writer::Record;

void Send(Record record)
{
    if (write(STDOUT_FILENO, &record, sizeof record) != sizeof record) _exit(4);
}

[[noreturn]] void WriteLoop(const char* database)
{
    engine::PreferenceStore store(database);
    if (!store.IsPersistent() || store.MovedAsidePath()) _exit(5);
    int seq = store.GetInt("seq", 0);
    for (;;) {
        ++seq;
        preference_writer::Write(store, seq);
        if (!store.Save()) _exit(3);
        Send({Record::kSaved, seq});  // reported before the next write begins
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATABASE\n", argv[0]);
        return 2;
    }
    engine::Log::SetQuiet(true);
    for (char command; read(STDIN_FILENO, &command, 1) == 1;) {
        // A machine busy with the other tests may refuse a fork for a moment (EAGAIN, ENOMEM): try again
        // rather than fail a test about crashes.
        pid_t pid = fork();
        for (int tries = 0; pid < 0 && (errno == EAGAIN || errno == ENOMEM) && tries < 200; ++tries) {
            usleep(10000);
            pid = fork();
        }
        if (pid < 0) {
            std::fprintf(stderr, "cannot start a writer: %s\n", std::strerror(errno));
            return 6;
        }
        if (pid == 0) WriteLoop(argv[1]);
        Send({Record::kStarted, pid});
        int status = 0;
        pid_t waited = waitpid(pid, &status, 0);
        while (waited < 0 && errno == EINTR) waited = waitpid(pid, &status, 0);
        if (waited != pid) {
            std::fprintf(stderr, "cannot wait for the writer: %s\n", std::strerror(errno));
            return 7;
        }
        Send({Record::kEnded, status});
    }
    return 0;
}
