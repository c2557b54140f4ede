/*
 * Converts asset types to their index names and back. Parsing runs the naming switch over
 * kAllAssetTypes and compares results, so there is only one table of names to keep.
 */
#include "engine/core/AssetType.h"

namespace engine {

std::string_view AssetTypeName(AssetType type)
{
    switch (type) {
        case AssetType::Template:
            return "template";
        case AssetType::Text:
            return "text";
        case AssetType::Texture:
            return "texture";
        case AssetType::SpriteAtlas:
            return "atlas";
        case AssetType::AudioClip:
            return "audio";
        case AssetType::Font:
            return "font";
        case AssetType::Mesh:
            return "mesh";
        case AssetType::SkeletonData:
            return "skeleton";
        case AssetType::Manifest:
            return "manifest";
    }
    // Reached only by a value outside the enum's listed types. No listed type has this name, so it
    // does not parse back.
    return "unknown";
}

std::optional<AssetType> ParseAssetType(std::string_view name)
{
    // The match is exact and case-sensitive: "texture" is found, "Texture" gives nullopt.
    for (AssetType type : kAllAssetTypes)
        if (AssetTypeName(type) == name) return type;
    return std::nullopt;
}

bool IsJsonAssetType(AssetType type)
{
    switch (type) {
        case AssetType::Template:
        case AssetType::SpriteAtlas:
        case AssetType::Mesh:
        case AssetType::SkeletonData:
        case AssetType::Manifest:
            return true;
        default:
            return false;
    }
}

}  // namespace engine
