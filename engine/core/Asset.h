#pragma once
// Assets seen from the object model: the one asset base type (bundles hand out its subclasses), references written
// "bundle:name" or "bundle:atlas/sprite", and the resolver interface the assets/render folders implement.
#include <any>
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/AssetType.h"

namespace engine {

using Bytes = std::vector<std::byte>;

// One asset as read from its bundle: what a decoder receives.
struct AssetData {
    std::string bundle;  // the bundle's name as its index gives it
    std::string name;  // the asset's name (case-sensitive)
    AssetType type = AssetType::Text;
    std::string entry;  // the zip entry it was read from
    std::string path;  // the bundle file
    Bytes bytes;
    // What the type's preparing step made of the bytes on a loading thread (see AssetDecoders); empty when it
    // has not run.
    std::any prepared;

    std::string_view Text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};

// The one asset base of the engine: the object model (templates, component fields that hold assets) and every
// bundle type share it.
class Asset {
public:
    Asset() = default;
    Asset(std::string bundle, std::string name, AssetType type)
        : name_(std::move(name)), bundle_(std::move(bundle)), type_(type)
    {
    }
    explicit Asset(const AssetData& data) : Asset(data.bundle, data.name, data.type) {}
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    AssetType Type() const { return type_; }
    const std::string& BundleName() const { return bundle_; }
    // Set by the bundle that handed the asset out (decoders need not know).
    void SetOrigin(std::string bundle, AssetType type)
    {
        bundle_ = std::move(bundle);
        type_ = type;
    }
    // For messages: the class name unless a type says otherwise.
    virtual std::string AssetTypeName() const;

    // Set once its bundle is unloaded with its objects; holders may keep it, but should stop using it.
    bool IsUnloaded() const { return unloaded_.load(); }
    // Marks the asset unloaded and runs OnUnload once (main thread).
    void Unload()
    {
        if (!unloaded_.exchange(true)) OnUnload();
    }

protected:
    // Frees what the asset holds beyond its memory (device textures, mixer chunks).
    virtual void OnUnload() {}

    std::string name_;

private:
    std::string bundle_;
    AssetType type_ = AssetType::Text;
    std::atomic<bool> unloaded_{false};
};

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
