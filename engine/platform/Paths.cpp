/*
 * Works out the game's two base folders and remembers the answers for the whole process. The first
 * request for a folder computes its default and stores it in one shared State; a setter overrides
 * the stored value and Reset forgets both. Reading and setting go through the mutex in State,
 * while the Ensure calls touch the disk only after it is released.
 */
#include "engine/platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kGameFolder = "pondkeeper";

// An empty optional means "not decided yet", so a path that was set to an empty value still counts
// as set.
struct State {
    std::mutex mutex;
    std::optional<fs::path> persistent;
    std::optional<fs::path> streaming;
};

// A function-local static is built on first use, so paths can be asked for even while other
// globals are being initialised.
State& TheState()
{
    static State state;
    return state;
}

// Tries HOME, then the user's passwd entry, then the current folder, so it gives some path even in
// a bare environment.
fs::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // getpwuid_r puts the strings of the entry in this buffer, so pw_dir has to be turned into a
    // path before the function returns.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return fs::current_path();
}

// Follows the Linux link to the running program, so the result does not depend on the folder it
// was started from.
fs::path ExecutableFolder()
{
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return fs::current_path();
    return exe.parent_path();
}

}  // namespace

fs::path Paths::DefaultPersistentDataPath()
{
    // Relative values are to be ignored, as the base-directory convention says.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / kGameFolder;
    return HomeFolder() / ".local" / "share" / kGameFolder;
}

fs::path Paths::DefaultStreamingAssetsPath()
{
    // For a program at /opt/pond/bin/game the first two candidates are
    // /opt/pond/bin/StreamingAssets and /opt/pond/StreamingAssets.
    const fs::path exeFolder = ExecutableFolder();
    const fs::path candidates[] = {
        exeFolder / "StreamingAssets",
        exeFolder.parent_path() / "StreamingAssets",
        fs::path(POND_BUILD_DIR) / "StreamingAssets",
        fs::path(POND_SOURCE_DIR) / "StreamingAssets",
    };
    for (const fs::path& candidate : candidates) {
        std::error_code error;
        // With the error argument, a candidate that cannot be examined is passed over instead of
        // throwing.
        if (fs::is_directory(candidate, error)) return candidate;
    }
    return candidates[0];
}

fs::path Paths::PersistentDataPath()
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Computed with the mutex held, and the mutex is not recursive, so the default functions must
    // not call back into the accessors.
    if (!state.persistent) state.persistent = DefaultPersistentDataPath();
    return *state.persistent;
}

fs::path Paths::StreamingAssetsPath()
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // The choice sticks: a folder that appears later in a better place is not noticed until Reset.
    if (!state.streaming) state.streaming = DefaultStreamingAssetsPath();
    return *state.streaming;
}

void Paths::SetPersistentDataPath(fs::path path)
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.persistent = std::move(path);
}

void Paths::SetStreamingAssetsPath(fs::path path)
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.streaming = std::move(path);
}

void Paths::Reset()
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.persistent.reset();
    state.streaming.reset();
}

void Paths::EnsureDirectory(const fs::path& path)
{
    std::error_code error;
    if (fs::is_directory(path, error)) return;
    // If another process makes the folder in the meantime, this reports no error and the check
    // below accepts it.
    fs::create_directories(path, error);
    if (error || !fs::is_directory(path))
        throw std::runtime_error("cannot create the folder " + path.string() +
                                 (error ? ": " + error.message() : std::string(": a file is in the way")));
}

fs::path Paths::EnsurePersistentDataPath()
{
    fs::path path = PersistentDataPath();
    EnsureDirectory(path);
    return path;
}

fs::path Paths::EnsureStreamingAssetsPath()
{
    fs::path path = StreamingAssetsPath();
    EnsureDirectory(path);
    return path;
}

}  // namespace engine
