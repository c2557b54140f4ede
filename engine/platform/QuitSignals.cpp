/*
 * Routes SIGHUP and SIGQUIT to one handler for the lifetime of the object, keeping the handlers it
 * replaced.
 */
#include "engine/platform/QuitSignals.h"

#include "engine/platform/Application.h"

namespace engine {

namespace {
extern "C" void PondHangUpOrQuitSignal(int) { Application::Quit(); }
}  // namespace

QuitSignals::QuitSignals()
{
    struct sigaction action {};
    action.sa_handler = PondHangUpOrQuitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets many system calls interrupted by the signal resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &action, &previousHangUp_);
    sigaction(SIGQUIT, &action, &previousQuit_);
}

QuitSignals::~QuitSignals()
{
    sigaction(SIGHUP, &previousHangUp_, nullptr);
    sigaction(SIGQUIT, &previousQuit_, nullptr);
}

}  // namespace engine
