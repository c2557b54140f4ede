#pragma once
// A closed terminal (SIGHUP) and SIGQUIT end the run the way a closed window does: the frame loop stops after its
// frame and the quit hooks save the progress and the leave time. Restores the previous handlers when destroyed.
#include <csignal>

namespace engine {

class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    struct sigaction previousHangUp_ {};
    struct sigaction previousQuit_ {};
};

}  // namespace engine
