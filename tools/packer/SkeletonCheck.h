#pragma once
// The packer's check of skeleton assets: every rule of engine::SkeletonData::Validate, and every sprite an
// attachment names must be a sprite of an atlas in the content. Header-only and written against the packer's
// types by their members. In tools/packer/main.cpp:
//   packer::AddValidator(engine::AssetType::SkeletonData, [](const auto& a, const auto& c, auto& d) {
//       packer::CheckSkeletonAsset(a, c, d); });
//   packer::AddValidator(engine::AssetType::Template, [](const auto& a, const auto& c, auto& d) {
//       packer::CheckSkeletonUses(a, c, d); });
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Asset.h"
#include "engine/core/AssetType.h"

namespace packer {

// Does the source form of an atlas (a list, or an object keyed by sprite name) hold `sprite`?
inline bool AtlasSourceHasSprite(const nlohmann::json& atlas, const std::string& sprite)
{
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
void CheckSkeletonAsset(const SourceAsset& asset, const Content& content, Diagnostics& out)
{
    if (!asset.json) return;  // the packer already reported unreadable JSON
    auto spriteExists = [&](const std::string& text, std::string& why) {
        auto ref = engine::AssetRef::Parse(text);
        if (!ref || ref->subName.empty()) {
            why = "\"" + text + "\" is not a sprite reference \"bundle:atlas/sprite\"";
            return false;
        }
        const auto* atlas = content.FindAsset(ref->bundle, ref->name);
        if (!atlas || atlas->type != engine::AssetType::SpriteAtlas) {
            why = "no atlas \"" + ref->name + "\" in bundle \"" + ref->bundle + "\"";
            return false;
        }
        if (!atlas->json || !AtlasSourceHasSprite(*atlas->json, ref->subName)) {
            why = "atlas \"" + ref->bundle + ":" + ref->name + "\" has no sprite \"" + ref->subName + "\"";
            return false;
        }
        return true;
    };
    for (const auto& issue : engine::SkeletonData::Validate(*asset.json, spriteExists))
        out.Error(asset.shownFile, issue.where, issue.message);
}

namespace detail {
template <class Content, class Report>
void CheckSkeletonUsesIn(const nlohmann::json& object, const std::string& where, const Content& content, Report& report)
{
    if (!object.is_object()) return;
    if (auto comps = object.find("components"); comps != object.end() && comps->is_array()) {
        for (std::size_t i = 0; i < comps->size(); ++i) {
            const nlohmann::json& c = (*comps)[i];
            if (!c.is_object()) continue;
            const std::string type = c.value("type", std::string());
            if (type != "SkeletonAnimation" && type != "SkeletonGraphic") continue;
            const std::string cw = where + "/components/" + std::to_string(i);
            auto data = c.find("skeletonData");
            if (data == c.end() || !data->is_string()) continue;
            auto ref = engine::AssetRef::Parse(data->get<std::string>());
            if (!ref) continue;  // the template check reports the syntax
            const auto* skeleton = content.FindAsset(ref->bundle, ref->name);
            if (!skeleton || skeleton->type != engine::AssetType::SkeletonData || !skeleton->json) {
                report(cw + "/skeletonData", "no skeleton \"" + ref->ToString() + "\" in the content");
                continue;
            }
            const nlohmann::json& sk = *skeleton->json;
            if (auto name = c.find("animationName");
                name != c.end() && name->is_string() && !name->get<std::string>().empty()) {
                auto anims = sk.find("animations");
                if (anims == sk.end() || !anims->is_object() || !anims->contains(name->get<std::string>()))
                    report(
                        cw + "/animationName",
                        "skeleton \"" + ref->ToString() + "\" has no animation \"" + name->get<std::string>() + "\"");
            }
            if (auto skin = c.find("skin"); skin != c.end() && skin->is_string() && !skin->get<std::string>().empty() &&
                skin->get<std::string>() != "default") {
                auto skins = sk.find("skins");
                if (skins == sk.end() || !skins->is_object() || !skins->contains(skin->get<std::string>()))
                    report(cw + "/skin",
                           "skeleton \"" + ref->ToString() + "\" has no skin \"" + skin->get<std::string>() + "\"");
            }
        }
    }
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (std::size_t i = 0; i < children->size(); ++i)
            CheckSkeletonUsesIn((*children)[i], where + "/children/" + std::to_string(i), content, report);
}
}  // namespace detail

// Templates: a skeleton component's skeleton must exist, and the animation and skin it names must be in it.
template <class SourceAsset, class Content, class Diagnostics>
void CheckSkeletonUses(const SourceAsset& asset, const Content& content, Diagnostics& out)
{
    if (!asset.json) return;
    auto report = [&](const std::string& where, const std::string& message) {
        out.Error(asset.shownFile, where, message);
    };
    detail::CheckSkeletonUsesIn(*asset.json, "", content, report);
}

}  // namespace packer
