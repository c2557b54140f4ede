#pragma once
// The kinds of asset a bundle holds, and their names in a bundle's index.
#include <optional>
#include <string_view>

namespace engine {

enum class AssetType {
    Template,  // "template": an object tree (JSON)
    Text,  // "text": any text document (the configuration, ...)
    Texture,  // "texture": a PNG picture
    SpriteAtlas,  // "atlas": named sprites cut from the textures of the same bundle (JSON)
    AudioClip,  // "audio": WAV or OGG
    Font,  // "font": TrueType
    Mesh,  // "mesh": a filled mesh (JSON)
    SkeletonData,  // "skeleton": bones, slots and animations (JSON)
    Manifest,  // "manifest": the bundle manifest (JSON), only in the bundle "AssetBundle"
};

// The index name of a type: "template", "text", "texture", "atlas", "audio", "font", "mesh", "skeleton", "manifest".
std::string_view AssetTypeName(AssetType type);
std::optional<AssetType> ParseAssetType(std::string_view name);

// Types whose payload is a JSON document.
bool IsJsonAssetType(AssetType type);

inline constexpr AssetType kAllAssetTypes[] = {
    AssetType::Template, AssetType::Text, AssetType::Texture,      AssetType::SpriteAtlas, AssetType::AudioClip,
    AssetType::Font,     AssetType::Mesh, AssetType::SkeletonData, AssetType::Manifest,
};

}  // namespace engine
