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
    std::string name;    // the asset's name (case-sensitive)
    AssetType type = AssetType::Text;
    std::string entry;   // the zip entry it was read from
    std::string path;    // the bundle file
    Bytes bytes;

    std::string_view Text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};

class Asset {
public:
    Asset(std::string bundle, std::string name, AssetType type);
    explicit Asset(const AssetData& data) : Asset(data.bundle, data.name, data.type) {}
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset();

    const std::string& Name() const { return name_; }
    AssetType Type() const { return type_; }
    const std::string& BundleName() const { return bundle_; }

    // Set once its bundle is unloaded with its objects; holders may keep it, but should stop using it.
    bool IsUnloaded() const { return unloaded_.load(); }
    // Marks the asset unloaded and runs OnUnload once (main thread).
    void Unload();

protected:
    // Frees what the asset holds beyond its memory (device textures, mixer chunks).
    virtual void OnUnload() {}

private:
    std::string bundle_;
    std::string name_;
    AssetType type_;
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
