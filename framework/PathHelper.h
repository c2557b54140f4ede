#pragma once
// The folders bundles come from, built on the engine's persistent-data and streaming-assets folders.
#include <string>

namespace framework {

struct PathHelper {
    static std::string AppHotfixResPath();  // persistent data + "/AssetBundle/"
    static std::string AppResPath();  // streaming assets + "/AssetBundle/"
    static std::string AppResCachePath();  // persistent data + "/Cache/"
    static std::string AppFileServerUrl();  // a development file server on this machine; nothing reads it
    static std::string AppResPathForWebRequest();  // streaming assets + "/AssetBundle/"
};

}  // namespace framework
