// Helper for the crash test. It starts once and then, for each byte read on standard input, forks a writer that
// opens the store given on the command line and saves in a loop until it is killed. Forking from this small
// process keeps each of the test's few hundred kills cheap. Everything it tells the test goes to standard output
// as fixed records (see PreferenceWriterFormat.h): the writer's pid, each completed save, the writer's end.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tests/engine/platform/PreferenceWriterFormat.h"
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
        // The writer waits at this gate until its pid is reported: on a busy machine it could otherwise report
        // a save before the test has heard that it started.
        int gate[2];
        if (pipe(gate) != 0) {
            std::fprintf(stderr, "cannot make the writer's gate: %s\n", std::strerror(errno));
            return 6;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            std::fprintf(stderr, "cannot start a writer: %s\n", std::strerror(errno));
            return 6;
        }
        if (pid == 0) {
            close(gate[1]);
            char open = 0;
            while (read(gate[0], &open, 1) < 0 && errno == EINTR) {}
            close(gate[0]);
            WriteLoop(argv[1]);
        }
        Send({Record::kStarted, pid});
        // The read end stays open here until the byte is in: a writer killed at the gate must not make this
        // write fail.
        if (write(gate[1], "g", 1) != 1) return 8;
        close(gate[0]);
        close(gate[1]);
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
