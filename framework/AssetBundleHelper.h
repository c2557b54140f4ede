#pragma once
// Operations on bundle names and dependency lists, memoised for the life of the process.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleManifest.h"

namespace framework {

struct AssetBundleHelper {
    // The lower-case form of a bundle name; "StreamingAssets" keeps its case.
    static const std::string& BundleNameToLower(const std::string& name);

    // Every bundle `assetBundleName` depends on, directly or not, in manifest order. Empty in editor mode.
    // Not remembered in editor mode or while no manifest is set, so a list asked for too early does not stick.
    static const std::vector<std::string>& GetDependencies(const std::string& assetBundleName);

    // The bundle and everything it depends on, in loading order: dependencies first.
    // Throws std::runtime_error when the dependencies form a cycle.
    static std::vector<std::string> GetSortedDependencies(const std::string& assetBundleName);

    using DependencyLookup = std::function<const std::vector<std::string>&(const std::string&)>;
    // The ordering itself, over any dependency lookup: the bundles weighed by a depth-first walk (lightest
    // first, ties in first-visit order), then each bundle that the weights put before one of its own
    // dependencies moved to just after them.
    static std::vector<std::string> SortDependencies(const std::string& assetBundleName,
                                                     const DependencyLookup& dependencies);

    static const std::string& IntToString(int value);
    static const std::string& StringToAB(const std::string& name);
    static const std::string& IntToAB(int value);

    // The manifest that dependency lists come from; setting one forgets the lists remembered from another.
    static const std::shared_ptr<engine::AssetBundleManifest>& Manifest();
    static void SetManifest(std::shared_ptr<engine::AssetBundleManifest> manifest);

    // Forgets every memoised name and list (tests).
    static void ClearCaches();

    // The bundle file extension StringToAB appends: none, the packer names files exactly like their bundles.
    static constexpr const char* kBundleExtension = "";
};

}  // namespace framework
