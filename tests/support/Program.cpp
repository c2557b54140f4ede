/*
 * Spawns a child with its standard output and error on two pipes and reads both in one poll loop
 * until each reaches its end. Output is cut into lines as it arrives, which lets a callback stop
 * the child in the middle of a run. The child is reaped after the loop, and its exit status or
 * signal goes into the result. RunHeadless is the same run with the program path and first
 * argument filled in.
 */
#include "tests/support/Program.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace pondtest {

// An empty line counts as no match, so an empty prefix gives false when the first line is blank.
bool RunResult::Has(const std::string& prefix) const { return !First(prefix).empty(); }

std::string RunResult::Describe() const
{
    std::string s = "exit " + std::to_string(exitStatus) + " signal " + std::to_string(signal) + "\n";
    for (const auto& l : lines) s += "  | " + l + "\n";
    return s + errors.substr(0, 4000);
}

std::string RunResult::Last(const std::string& prefix) const
{
    // rfind with position 0 can match just at the start, so "score" finds "score 3" but not "best
    // score 3".
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(prefix, 0) == 0) return *it;
    return {};
}

std::string RunResult::First(const std::string& prefix) const
{
    for (const auto& l : lines)
        if (l.rfind(prefix, 0) == 0) return l;
    return {};
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args, double timeLimitSeconds,
                     const std::function<bool(const std::string&)>& onLine, int stopSignal)
{
    RunResult result;
    int out[2], err[2];
    if (pipe(out) != 0) {
        result.errors = "cannot make a pipe";
        return result;
    }
    if (pipe(err) != 0) {
        close(out[0]);
        close(out[1]);
        result.errors = "cannot make a pipe";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions run in the child: the write ends become descriptors 1 and 2, and the read
    // ends, which belong to the parent, are closed there.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    // argv points into the strings of `all`, so `all` must not change from here until the spawn.
    // The program itself comes first, as argv[0], and a null pointer ends the list.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns an error number instead of setting errno, and takes the path as it is,
    // without a search of PATH.
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copies of the write ends, or the reads below would never see the
    // end of the stream.
    close(out[1]);
    close(err[1]);
    if (rc != 0) {
        close(out[0]);
        close(err[0]);
        result.errors = "cannot start " + program;
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeLimitSeconds);
    std::string partial;
    bool outOpen = true, errOpen = true, signalled = false;
    while (outOpen || errOpen) {
        // After the kill the loop goes on, so output still in the pipes is collected.
        if (std::chrono::steady_clock::now() > deadline && !signalled) {
            result.timedOut = true;
            kill(pid, SIGKILL);
            signalled = true;
        }
        pollfd fds[2] = {{out[0], static_cast<short>(outOpen ? POLLIN : 0), 0},
                         {err[0], static_cast<short>(errOpen ? POLLIN : 0), 0}};
        // The 100 ms timeout brings the loop back to the deadline check even when the child prints
        // nothing.
        if (poll(fds, 2, 100) <= 0) continue;
        char buf[4096];
        // A hang-up is read as well: read returns what is left, and 0 at the end marks the stream
        // closed.
        if (outOpen && (fds[0].revents & (POLLIN | POLLHUP))) {
            const ssize_t n = read(out[0], buf, sizeof buf);
            if (n <= 0) {
                outOpen = false;
            } else {
                partial.append(buf, static_cast<std::size_t>(n));
                std::size_t nl;
                // A chunk can hold several lines or part of one: "ab\ncd" yields the line "ab" and
                // leaves "cd" for the next read.
                while ((nl = partial.find('\n')) != std::string::npos) {
                    std::string line = partial.substr(0, nl);
                    partial.erase(0, nl + 1);
                    result.lines.push_back(line);
                    // Once a signal is sent the callback is no longer asked, though later lines
                    // are still recorded.
                    if (onLine && !signalled && onLine(line)) {
                        kill(pid, stopSignal);
                        signalled = true;
                    }
                }
            }
        }
        if (errOpen && (fds[1].revents & (POLLIN | POLLHUP))) {
            const ssize_t n = read(err[0], buf, sizeof buf);
            if (n <= 0)
                errOpen = false;
            else
                result.errors.append(buf, static_cast<std::size_t>(n));
        }
    }
    // Last text without a newline becomes a line too, but is not passed to onLine.
    if (!partial.empty()) result.lines.push_back(partial);
    close(out[0]);
    close(err[0]);
    int status = 0;
    // Collects the status and frees the child's process entry. One of the two fields below is then
    // set, and the other keeps its default.
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

std::string ProgramPath() { return POND_TEST_PROGRAM; }

RunResult RunHeadless(const std::vector<std::string>& args, double timeLimitSeconds,
                      const std::function<bool(const std::string&)>& onLine, int stopSignal)
{
    std::vector<std::string> all = {"--headless"};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(ProgramPath(), all, timeLimitSeconds, onLine, stopSignal);
}

}  // namespace pondtest
