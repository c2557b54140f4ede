/*
 * Builds the bundle and cache locations as strings; the folder results end in a slash, so a file
 * name can be appended directly, and nothing here creates or checks a folder.
 */
#include "framework/PathHelper.h"

#include "engine/platform/Paths.h"

namespace framework {

std::string PathHelper::AppHotfixResPath() { return engine::Paths::PersistentDataPath().string() + "/AssetBundle/"; }
std::string PathHelper::AppResPath() { return engine::Paths::StreamingAssetsPath().string() + "/AssetBundle/"; }
std::string PathHelper::AppResCachePath() { return engine::Paths::PersistentDataPath().string() + "/Cache/"; }
std::string PathHelper::AppFileServerUrl() { return "http://127.0.0.1:8080/Android/"; }
std::string PathHelper::AppResPathForWebRequest() { return AppResPath(); }

}  // namespace framework
