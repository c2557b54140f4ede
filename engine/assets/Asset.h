#pragma once
// Assets as a loaded bundle hands them out. A folder that understands a type (render: textures and atlases,
// audio: clips, ...) registers a decoder that turns the raw bytes into its own Asset subclass; without one a
// JSON or text asset is a TextAsset and any other a BinaryAsset.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetType.h"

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

    std::string_view Text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};

// The one asset base of the engine: the object model (engine/core/Asset.h, templates, component fields that hold
// assets) and every bundle type share it. Header-only apart from AssetTypeName, which lives in engine_core.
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

// A text or JSON document (the default for template, text, atlas, mesh, skeleton).
class TextAsset : public Asset {
public:
    explicit TextAsset(AssetData&& data);
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// Raw bytes (the default for texture, audio, font).
class BinaryAsset : public Asset {
public:
    explicit BinaryAsset(AssetData&& data);
    const Bytes& Data() const { return bytes_; }

private:
    Bytes bytes_;
};

}  // namespace engine
