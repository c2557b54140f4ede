#pragma once
// The content packer's check of skeleton assets: every rule of SkeletonData::Validate, and every sprite an
// attachment names must be a sprite of an atlas in the content. Header-only and written against the packer's
// types by their members, so this library does not depend on the packer. In tools/packer/main.cpp:
//   packer::AddValidator(engine::AssetType::SkeletonData, [](const auto& a, const auto& c, auto& d) {
//       engine::CheckSkeletonAsset(a, c, d); });
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonData.h"
#include "engine/assets/AssetType.h"
#include "engine/core/Asset.h"

namespace engine {

// Does the source form of an atlas (a list, or an object keyed by sprite name) hold `sprite`?
inline bool AtlasSourceHasSprite(const nlohmann::json& atlas, const std::string& sprite) {
    auto it = atlas.find("sprites");
    if (it == atlas.end()) return false;
    if (it->is_object()) return it->contains(sprite);
    if (it->is_array())
        for (auto& s : *it) {
            if (s.is_string() && s.get<std::string>() == sprite) return true;
            if (s.is_object() && s.value("name", std::string()) == sprite) return true;
        }
    return false;
}

template <class SourceAsset, class Content, class Diagnostics>
void CheckSkeletonAsset(const SourceAsset& asset, const Content& content, Diagnostics& out) {
    if (!asset.json) return;  // the packer already reported unreadable JSON
    auto spriteExists = [&](const std::string& text, std::string& why) {
        auto ref = AssetRef::Parse(text);
        if (!ref || ref->subName.empty()) {
            why = "\"" + text + "\" is not a sprite reference \"bundle:atlas/sprite\"";
            return false;
        }
        const auto* atlas = content.FindAsset(ref->bundle, ref->name);
        if (!atlas || atlas->type != AssetType::SpriteAtlas) {
            why = "no atlas \"" + ref->name + "\" in bundle \"" + ref->bundle + "\"";
            return false;
        }
        if (!atlas->json || !AtlasSourceHasSprite(*atlas->json, ref->subName)) {
            why = "atlas \"" + ref->bundle + ":" + ref->name + "\" has no sprite \"" + ref->subName + "\"";
            return false;
        }
        return true;
    };
    for (const auto& issue : SkeletonData::Validate(*asset.json, spriteExists)) out.Error(asset.shownFile, issue.where, issue.message);
}

}  // namespace engine
