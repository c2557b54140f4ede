#pragma once
// Skeleton data: our own JSON format (content/README.md, "Skeletons"). Bones (parents first), slots in draw
// order with a sprite attachment each, skins mapping slot and attachment names to sprites, and animations of
// bone rotate, translate and scale and of slot attachments. Parsing checks every name against the data and
// reports each mistake with its JSON place.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Easing.h"
#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

struct SkeletonIssue {
    std::string where;  // JSON pointer, e.g. "/animations/walk/bones/arm"
    std::string message;
};

class SkeletonDataError : public std::runtime_error {
public:
    SkeletonDataError(const std::string& what, std::vector<SkeletonIssue> issues)
        : std::runtime_error(what), issues(std::move(issues))
    {
    }
    const std::vector<SkeletonIssue>& Issues() const { return issues; }

private:
    std::vector<SkeletonIssue> issues;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct AttachmentData {
    std::string name;
    std::string sprite;  // "bundle:atlas/sprite"
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Color color = Color::White();
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // set-up attachment; empty for none
    Color color = Color::White();
};

struct SkinData {
    std::string name;
    // slot index -> attachment name -> attachment
    std::map<int, std::map<std::string, AttachmentData>> attachments;
    const AttachmentData* Find(int slot, const std::string& name) const;
};

enum class KeyCurve { Linear, Stepped, Eased };

struct BoneKey {
    float time = 0;
    float a = 0, b = 0;  // angle; or x, y
    KeyCurve curve = KeyCurve::Linear;
    Ease ease = Ease::Linear;
};

struct BoneTimeline {
    enum class Kind { Rotate, Translate, Scale };
    int bone = 0;
    Kind kind = Kind::Rotate;
    std::vector<BoneKey> keys;  // by time, at least one
};

struct AttachmentKey {
    float time = 0;
    std::string name;  // empty: no attachment
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;  // the last key's time
    std::vector<BoneTimeline> bones;
    std::vector<AttachmentTimeline> attachments;
    const std::string& Name() const { return name; }
    float Duration() const { return duration; }
};

class SkeletonData : public Asset {
public:
    SkeletonData(std::string bundle, std::string name);
    std::string AssetTypeName() const override { return "skeleton"; }

    // Throws SkeletonDataError naming the skeleton and listing every issue.
    static std::shared_ptr<SkeletonData> Parse(const nlohmann::json& json, std::string bundle, std::string name);
    static std::shared_ptr<SkeletonData> ParseText(std::string_view text, std::string bundle, std::string name);
    // Every mistake of a document (empty when it is good). `spriteExists`, when given, also checks each sprite
    // reference ("bundle:atlas/sprite"); it returns false with a reason to reject one.
    static std::vector<SkeletonIssue> Validate(
        const nlohmann::json& json, const std::function<bool(const std::string&, std::string&)>& spriteExists = {});

    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;  // "default" first when present
    std::vector<SkeletonAnimationData> animations;

    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    const SkinData* FindSkin(const std::string& name) const;
    const SkinData* DefaultSkin() const { return FindSkin("default"); }
    const SkeletonAnimationData* FindAnimation(const std::string& name) const;

    // The sprite of an attachment, resolved on first use (null, logged once, while it cannot be found).
    std::shared_ptr<Sprite> SpriteOf(const AttachmentData& attachment) const;
    // How sprite references become sprites (default: the loaded bundles' atlases). Tests and tools set their own.
    using SpriteResolver = std::function<std::shared_ptr<Sprite>(const std::string& ref)>;
    void SetSpriteResolver(SpriteResolver resolver);
    static void SetDefaultSpriteResolver(SpriteResolver resolver);

private:
    SpriteResolver resolver;
    mutable std::map<std::string, std::shared_ptr<Sprite>> spriteCache;
    mutable std::set<std::string> missingLogged;
};

// Registers the decoders of "skeleton" and "mesh" with the bundles. Call once at start-up.
void RegisterAnimDecoders();

}  // namespace engine
