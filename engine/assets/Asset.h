#pragma once
// The assets a bundle hands out when no folder decodes the type. A folder that understands a type (render: textures
// and atlases, audio: clips, ...) registers a decoder that turns the raw bytes into its own Asset subclass; without
// one a JSON or text asset is a TextAsset and any other a BinaryAsset.
#include <string>

#include "engine/core/Asset.h"

namespace engine {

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
