#pragma once
// The records of a bundle version manifest (application version, total size, one entry per bundle).
#include <cstdint>
#include <string>
#include <vector>

namespace framework {

struct AssetBundleInfo {
    std::string Name;
    std::string MD5;
    std::int64_t Size = 0;
};

struct Version {
    std::string AppVersion;
    std::int64_t TotalSize = 0;
    std::vector<AssetBundleInfo> AssetBundles;
};

}  // namespace framework
