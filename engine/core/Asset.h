#pragma once
// Assets seen from the object model: a named base type, references written "bundle:name" or
// "bundle:atlas/sprite", and the resolver interface the assets/render folders implement.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

// The asset base class itself (name, bundle, type, unload) is shared with the bundles.
#include "engine/assets/Asset.h"

namespace engine {

struct AssetRef {
    std::string bundle;  // before ':'
    std::string path;  // after ':' ("name" or "atlas/sprite")
    std::string name;  // path up to the first '/'
    std::string subName;  // after the first '/', empty when none (a sprite's name)

    // "bundle:name" or "bundle:atlas/sprite"; nullopt when the text has no ':' or an empty part.
    static std::optional<AssetRef> Parse(std::string_view text);
    std::string ToString() const { return bundle + ":" + path; }
};

class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    // The asset, or null when there is none. `wanted` is the C++ type the field holds; a resolver may return an
    // asset of another type (the caller reports the mismatch).
    virtual std::shared_ptr<Asset> Resolve(const AssetRef& ref, const std::type_info& wanted) = 0;
};

// A readable C++ type name without the engine namespace.
std::string TypeNameOf(const std::type_info& type);

}  // namespace engine
