#pragma once
// The bundle manifest: every content bundle and the bundles it depends on. It is the asset
// "AssetBundleManifest" (type manifest) of the bundle "AssetBundle".
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"

namespace engine {

inline constexpr const char* kManifestBundleName = "AssetBundle";
inline constexpr const char* kManifestAssetName = "AssetBundleManifest";

class AssetBundleManifest : public Asset {
public:
    struct Entry {
        std::string name;
        std::vector<std::string> dependencies;  // direct ones, as authored
    };

    // No checks beyond the shape: dependency lists may name unknown bundles or form cycles (the packer
    // refuses both; queries here stay finite either way).
    explicit AssetBundleManifest(std::vector<Entry> entries, std::string bundle = kManifestBundleName,
                                 std::string name = kManifestAssetName);

    // Reads {"bundles": [{"name": ..., "dependencies": [...]}, ...]}; throws BundleError (DecodeFailed).
    static std::shared_ptr<AssetBundleManifest> Parse(const AssetData& data);
    nlohmann::json ToJson() const;

    const std::vector<Entry>& Entries() const { return entries_; }
    // Every bundle, in manifest order (the packer writes dependencies before their dependants).
    std::vector<std::string> GetAllAssetBundles() const;
    bool Contains(const std::string& bundle) const;
    // Direct dependencies; empty for an unknown bundle.
    std::vector<std::string> GetDirectDependencies(const std::string& bundle) const;
    // Every bundle reachable through dependencies, the bundle itself excluded, in manifest order
    // (names missing from the manifest follow, in the order they were reached).
    std::vector<std::string> GetAllDependencies(const std::string& bundle) const;

private:
    const Entry* Find(const std::string& bundle) const;
    std::vector<Entry> entries_;
};

}  // namespace engine
