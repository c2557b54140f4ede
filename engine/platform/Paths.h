#pragma once
// Where the game keeps its own data and where it finds its packed content.
#include <filesystem>

namespace engine {

struct Paths {
    // $XDG_DATA_HOME/pondkeeper when XDG_DATA_HOME is an absolute path, else ~/.local/share/pondkeeper.
    static std::filesystem::path DefaultPersistentDataPath();
    // The first existing "StreamingAssets" folder beside the executable, one level above it, in the build tree
    // or in the source tree; beside the executable when none exists yet.
    static std::filesystem::path DefaultStreamingAssetsPath();

    // The folders in use: the defaults until set (the command line sets them). Not created by these calls.
    static std::filesystem::path PersistentDataPath();
    static std::filesystem::path StreamingAssetsPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    static void SetStreamingAssetsPath(std::filesystem::path path);
    // Back to the defaults (tests).
    static void Reset();

    // Create the folder (and its parents) when missing and return it. Throws std::runtime_error naming the folder
    // when it cannot be made or is not a folder.
    static std::filesystem::path EnsurePersistentDataPath();
    static std::filesystem::path EnsureStreamingAssetsPath();
    static void EnsureDirectory(const std::filesystem::path& path);
};

}  // namespace engine
