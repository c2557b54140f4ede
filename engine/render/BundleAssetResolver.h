#pragma once
// Resolves template references against the loaded bundles: "bundle:name" to the decoded asset of that name,
// "bundle:atlas/sprite" to the sprite of an atlas. Missing bundle, asset or sprite: null (the template
// builder reports it with the template, object and field).
#include "engine/core/Asset.h"

namespace engine {

class BundleAssetResolver : public AssetResolver {
public:
    std::shared_ptr<Asset> Resolve(const AssetRef& ref, const std::type_info& wanted) override;
    static BundleAssetResolver& Instance();
};

}  // namespace engine
