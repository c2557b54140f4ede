#pragma once
// Runs a program as a child process, collecting its standard output line by line and its standard error, with a
// time limit (the child is killed when it is exceeded). A running child can be stopped with any signal.
#include <signal.h>

#include <functional>
#include <string>
#include <vector>

namespace pondtest {

struct RunResult {
    int exitStatus = -1;  // -1 when killed by a signal
    int signal = 0;
    bool timedOut = false;
    std::vector<std::string> lines;  // standard output
    std::string errors;  // standard error

    bool Has(const std::string& prefix) const;
    // The last / first line that starts with `prefix`, or "".
    std::string Last(const std::string& prefix) const;
    std::string First(const std::string& prefix) const;
    // For a failed expectation: the exit, the standard output line by line, the start of standard error.
    std::string Describe() const;
};

// `onLine` may return true to have the child sent `stopSignal` at once.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args, double timeLimitSeconds,
                     const std::function<bool(const std::string&)>& onLine = nullptr, int stopSignal = SIGKILL);

// The built pondkeeper.
std::string ProgramPath();
// pondkeeper --headless followed by `args`.
RunResult RunHeadless(const std::vector<std::string>& args, double timeLimitSeconds,
                      const std::function<bool(const std::string&)>& onLine = nullptr, int stopSignal = SIGKILL);

}  // namespace pondtest
