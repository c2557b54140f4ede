/*
 * Keeps the process-wide state behind the static functions: two atomics for the quit request and
 * the frame rate, and one opener record guarded by its own mutex. Opening an address checks the
 * text, collects children that have ended, then spawns the opener and does not wait for it. A true
 * result therefore means the process was started, not that a page was shown. The quit flag stays
 * set until it is cleared.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

std::atomic<bool> quitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "Quit is called from signal handlers");
std::atomic<int> targetFrameRate{60};

struct Opener {
    std::mutex mutex;
    std::string program = "xdg-open";
    std::vector<pid_t> children;  // reaped without blocking so no zombies pile up
};

Opener& TheOpener()
{
    // Built at the first use; the language makes that initialisation safe when two threads arrive
    // together.
    static Opener opener;
    return opener;
}

void ReapFinished(std::vector<pid_t>& children)
{
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        // ECHILD means the pid is no longer a child to wait for, so it is dropped as well. A
        // result of 0 means the child still runs and its pid stays for the next pass.
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

// An address must not look like an option of the opener and must be one line of printable text.
bool AcceptableUrl(std::string_view url, std::string& why)
{
    if (url.empty()) {
        why = "the address is empty";
        return false;
    }
    if (url.front() == '-') {
        why = "the address starts with '-'";
        return false;
    }
    for (unsigned char c : url) {
        // The loop reads bytes as unsigned, so UTF-8 bytes from 0x80 up pass, while a newline
        // (0x0a) is refused.
        if (c < 0x20 || c == 0x7f) {
            why = "the address contains a control character";
            return false;
        }
    }
    return true;
}

}  // namespace

RuntimePlatform Application::Platform() { return RuntimePlatform::LinuxPlayer; }
std::string_view Application::PlatformName() { return "Linux"; }
bool Application::IsEditor() { return false; }
std::string_view Application::Version() { return POND_VERSION; }
std::int32_t Application::VersionCode() { return POND_VERSION_CODE; }

bool Application::OpenURL(std::string_view url)
{
    std::string why;
    if (!AcceptableUrl(url, why)) {
        Log::Warning("OpenURL refused: " + why);
        return false;
    }
    Opener& opener = TheOpener();
    std::lock_guard lock(opener.mutex);
    ReapFinished(opener.children);

    // Local copies, because argv needs writable, zero-terminated strings and a string_view
    // promises neither.
    std::string program = opener.program;
    std::string address(url);
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        if (rc == ENOENT)
            Log::Warning("OpenURL: \"" + program + "\" was not found, cannot open " + address);
        else
            Log::Warning("OpenURL: cannot start \"" + program + "\": " + std::strerror(rc));
        return false;
    }
    opener.children.push_back(pid);
    return true;
}

void Application::SetUrlOpener(std::string program)
{
    Opener& opener = TheOpener();
    std::lock_guard lock(opener.mutex);
    opener.program = std::move(program);
}

void Application::Quit() { quitRequested.store(true); }
bool Application::IsQuitRequested() { return quitRequested.load(); }
void Application::ClearQuitRequest() { quitRequested.store(false); }

int Application::TargetFrameRate() { return targetFrameRate.load(); }
void Application::SetTargetFrameRate(int framesPerSecond) { targetFrameRate.store(framesPerSecond); }

}  // namespace engine
