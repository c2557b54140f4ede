/*
 * Turns skeleton JSON into bones, slots, skins and animations, and later finds the sprites their
 * attachments name. One pass, ParseInto, serves both Validate, which returns the list of problems,
 * and Parse, which throws if there are any. Sections are read in the order of their references:
 * slots need bones, skins need slots, and animations need all three, because names are turned into
 * list indices along the way. Problems are collected with a path to the spot instead of stopping
 * at the first. Sprites are not touched while parsing; SpriteOf resolves them on first use and
 * keeps the ones it finds.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <set>

#include "engine/assets/AssetDecoders.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/render/Color.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Makes a key usable as one segment of a JSON Pointer path: "arm/left" becomes "arm~1left", so its
// slash is not taken for a level. Going character by character keeps the "~" written for a slash
// from being escaped again.
std::string Escape(const std::string& key)
{
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// Field readers that share one rule: a missing field leaves the output at its default, and a field
// of the wrong type does the same but adds an issue, so reading can go on. The list is borrowed
// from the caller and must outlive the reader.
struct Reader {
    std::vector<SkeletonIssue>& issues;
    void Issue(const std::string& where, std::string message) { issues.push_back({where, std::move(message)}); }

    // False means a wrong type only; a missing field counts as success. The calls below ignore the
    // result and rely on the recorded issue.
    bool Number(const json& obj, const char* key, float& out, const std::string& where)
    {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_number()) {
            Issue(where + "/" + key, "expected a number");
            return false;
        }
        out = it->get<float>();
        return true;
    }
    // A single number sets both axes: 2 gives x = 2 and y = 2, while [2, 0.5] sets them apart.
    void Pair(const json& obj, const char* key, float& x, float& y, const std::string& where)
    {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (it->is_number()) {
            x = y = it->get<float>();
        } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
            x = (*it)[0].get<float>();
            y = (*it)[1].get<float>();
        } else {
            Issue(where + "/" + key, "expected a number or [x, y]");
        }
    }
    void Text(const json& obj, const char* key, std::string& out, const std::string& where)
    {
        auto it = obj.find(key);
        // An explicit null is treated like a missing field, without an issue.
        if (it == obj.end() || it->is_null()) return;
        if (!it->is_string()) {
            Issue(where + "/" + key, "expected a text");
            return;
        }
        out = it->get<std::string>();
    }
    // Takes an HTML colour text or a list of 3 or 4 numbers. A text that does not parse and a list
    // with a non-number both fall through to the one issue at the end, with the output untouched.
    void ColorField(const json& obj, Color& out, const std::string& where)
    {
        auto it = obj.find("color");
        if (it == obj.end()) return;
        if (it->is_string()) {
            if (auto c = ColorFromHtml(it->get<std::string>())) {
                out = *c;
                return;
            }
        } else if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
            // Alpha starts at 1, so [1, 0.5, 0] gives an opaque colour.
            float f[4] = {1, 1, 1, 1};
            bool ok = true;
            for (std::size_t i = 0; i < it->size(); ++i) {
                if (!(*it)[i].is_number())
                    ok = false;
                else
                    f[i] = (*it)[i].get<float>();
            }
            if (ok) {
                out = {f[0], f[1], f[2], f[3]};
                return;
            }
        }
        Issue(where + "/color", "expected \"#RRGGBB(AA)\" or [r, g, b(, a)]");
    }
    // Reports fields outside the given list, because a misspelt optional field would otherwise
    // quietly leave its default in place.
    void Known(const json& obj, std::initializer_list<const char*> keys, const std::string& where)
    {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) Issue(where + "/" + Escape(it.key()), "unknown field \"" + it.key() + "\"");
        }
    }
};

void ParseInto(const json& doc, SkeletonData& out, std::vector<SkeletonIssue>& issues,
               const std::function<bool(const std::string&, std::string&)>& spriteExists)
{
    Reader r{issues};
    // The depth is checked before the rest of the document is walked; an empty path stands for its
    // root.
    if (std::string deep = JsonDocumentDepthProblem(doc); !deep.empty()) {
        r.Issue("", deep);
        return;
    }
    if (!doc.is_object()) {
        r.Issue("", "a skeleton is a JSON object");
        return;
    }
    r.Known(doc, {"skeleton", "bones", "slots", "skins", "animations"}, "");

    // Bones: parents first.
    auto bonesIt = doc.find("bones");
    if (bonesIt == doc.end() || !bonesIt->is_array() || bonesIt->empty()) {
        // Reading goes on without bones, so each slot object is then reported for an unknown bone
        // as well.
        r.Issue("/bones", "a skeleton needs a list of bones");
    } else {
        for (std::size_t i = 0; i < bonesIt->size(); ++i) {
            const json& b = (*bonesIt)[i];
            const std::string where = "/bones/" + std::to_string(i);
            if (!b.is_object()) {
                r.Issue(where, "a bone is an object");
                continue;
            }
            r.Known(b, {"name", "parent", "x", "y", "rotation", "scale"}, where);
            BoneData bone;
            r.Text(b, "name", bone.name, where);
            // The bone is not in the list yet, so a match here is an earlier bone with the same
            // name.
            if (bone.name.empty())
                r.Issue(where + "/name", "a bone needs a name");
            else if (out.FindBone(bone.name) >= 0)
                r.Issue(where + "/name", "bone \"" + bone.name + "\" is defined twice");
            std::string parent;
            r.Text(b, "parent", parent, where);
            if (!parent.empty()) {
                // Only bones already in the list can be found, so a parent's index is lower than
                // its child's and a bone cannot be its own parent. With root, arm and hand in that
                // order, a hand whose parent is arm gets parent 1. One pass in list order
                // therefore meets each parent before its children.
                bone.parent = out.FindBone(parent);
                if (bone.parent < 0)
                    r.Issue(where + "/parent", "unknown bone \"" + parent + "\" (parents come before their children)");
            }
            r.Number(b, "x", bone.x, where);
            r.Number(b, "y", bone.y, where);
            r.Number(b, "rotation", bone.rotation, where);
            r.Pair(b, "scale", bone.scaleX, bone.scaleY, where);
            out.bones.push_back(bone);
        }
    }

    // Slots, in draw order.
    auto slotsIt = doc.find("slots");
    if (slotsIt != doc.end() && !slotsIt->is_array()) r.Issue("/slots", "expected a list of slots");
    if (slotsIt != doc.end() && slotsIt->is_array()) {
        for (std::size_t i = 0; i < slotsIt->size(); ++i) {
            const json& s = (*slotsIt)[i];
            const std::string where = "/slots/" + std::to_string(i);
            if (!s.is_object()) {
                r.Issue(where, "a slot is an object");
                continue;
            }
            r.Known(s, {"name", "bone", "attachment", "color"}, where);
            SlotData slot;
            r.Text(s, "name", slot.name, where);
            if (slot.name.empty())
                r.Issue(where + "/name", "a slot needs a name");
            else if (out.FindSlot(slot.name) >= 0)
                r.Issue(where + "/name", "slot \"" + slot.name + "\" is defined twice");
            std::string bone;
            r.Text(s, "bone", bone, where);
            slot.bone = out.FindBone(bone);
            if (slot.bone < 0) {
                r.Issue(where + "/bone", "unknown bone \"" + bone + "\"");
                slot.bone = 0;
            }
            r.Text(s, "attachment", slot.attachment, where);
            r.ColorField(s, slot.color, where);
            out.slots.push_back(slot);
        }
    }

    // Skins: slot name -> attachment name -> attachment.
    auto skinsIt = doc.find("skins");
    if (skinsIt != doc.end() && !skinsIt->is_object()) r.Issue("/skins", "expected an object of skins");
    if (skinsIt != doc.end() && skinsIt->is_object()) {
        for (auto sk = skinsIt->begin(); sk != skinsIt->end(); ++sk) {
            const std::string skinWhere = "/skins/" + Escape(sk.key());
            SkinData skin;
            skin.name = sk.key();
            if (!sk->is_object()) {
                r.Issue(skinWhere, "a skin is an object of slots");
                continue;
            }
            for (auto sl = sk->begin(); sl != sk->end(); ++sl) {
                const std::string slotWhere = skinWhere + "/" + Escape(sl.key());
                // Attachments are stored under the slot's index, not its name, so the slot list
                // must be complete before this point.
                const int slot = out.FindSlot(sl.key());
                if (slot < 0) {
                    r.Issue(slotWhere, "unknown slot \"" + sl.key() + "\"");
                    continue;
                }
                if (!sl->is_object()) {
                    r.Issue(slotWhere, "expected an object of attachments");
                    continue;
                }
                for (auto at = sl->begin(); at != sl->end(); ++at) {
                    const std::string where = slotWhere + "/" + Escape(at.key());
                    if (!at->is_object()) {
                        r.Issue(where, "an attachment is an object");
                        continue;
                    }
                    r.Known(*at, {"sprite", "x", "y", "rotation", "scale", "color"}, where);
                    AttachmentData a;
                    a.name = at.key();
                    r.Text(*at, "sprite", a.sprite, where);
                    // Tests the shape of the reference only. Whether the sprite exists is asked
                    // just for a well-formed one, and only when the caller passed a check.
                    if (a.sprite.find(':') == std::string::npos || a.sprite.find('/') == std::string::npos) {
                        r.Issue(where + "/sprite", "expected a sprite reference \"bundle:atlas/sprite\"");
                    } else if (spriteExists) {
                        std::string why;
                        // A reason given by the callback is reported in place of the general
                        // message.
                        if (!spriteExists(a.sprite, why))
                            r.Issue(where + "/sprite", why.empty() ? "no sprite \"" + a.sprite + "\"" : why);
                    }
                    r.Number(*at, "x", a.x, where);
                    r.Number(*at, "y", a.y, where);
                    r.Number(*at, "rotation", a.rotation, where);
                    r.Pair(*at, "scale", a.scaleX, a.scaleY, where);
                    r.ColorField(*at, a.color, where);
                    skin.attachments[slot][a.name] = a;
                }
            }
            // The default skin goes to the front wherever it is met: reading "armor" and then
            // "default" leaves default, armor.
            if (skin.name == "default")
                out.skins.insert(out.skins.begin(), std::move(skin));
            else
                out.skins.push_back(std::move(skin));
        }
    }
    // A slot's set-up attachment must exist in some skin.
    for (std::size_t i = 0; i < out.slots.size(); ++i) {
        const auto& slot = out.slots[i];
        // A slot may start with nothing attached. The others are checked only now, since the
        // attachment may come from a skin read last.
        if (slot.attachment.empty()) continue;
        bool found = false;
        for (auto& skin : out.skins) found = found || skin.Find(static_cast<int>(i), slot.attachment);
        if (!found)
            r.Issue("/slots/" + std::to_string(i) + "/attachment",
                    "no skin has attachment \"" + slot.attachment + "\" for slot \"" + slot.name + "\"");
    }

    // Animations.
    auto animsIt = doc.find("animations");
    // Animations are optional; a skeleton without them ends here with an empty list.
    if (animsIt == doc.end()) return;
    if (!animsIt->is_object()) {
        r.Issue("/animations", "expected an object of animations");
        return;
    }
    // Appends the keys of one bone timeline to tl and reports bad ones. Keys that are not objects
    // are dropped, so tl can come back empty even from a list with entries, and the caller has to
    // test for that.
    auto readKeys = [&](const json& list, const std::string& where, BoneTimeline::Kind kind, BoneTimeline& tl) {
        if (!list.is_array() || list.empty()) {
            r.Issue(where, "a timeline needs at least one key");
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& k = list[i];
            const std::string kw = where + "/" + std::to_string(i);
            if (!k.is_object()) {
                r.Issue(kw, "a key is an object");
                continue;
            }
            BoneKey key;
            if (kind == BoneTimeline::Kind::Rotate) {
                r.Known(k, {"time", "angle", "curve"}, kw);
                r.Number(k, "angle", key.a, kw);
            } else {
                r.Known(k, {"time", "x", "y", "curve"}, kw);
                // A missing scale axis means unscaled, not zero: {"time": 0.5, "x": 2} gives a = 2
                // and b = 1.
                if (kind == BoneTimeline::Kind::Scale) key.a = key.b = 1;
                r.Number(k, "x", key.a, kw);
                r.Number(k, "y", key.b, kw);
            }
            r.Number(k, "time", key.time, kw);
            if (key.time < 0) r.Issue(kw + "/time", "a key's time cannot be negative");
            // Equal times are allowed: 0, 0.5, 0.5 passes. The order matters because the last
            // key's time is taken as the end of the timeline.
            if (!tl.keys.empty() && key.time < tl.keys.back().time) r.Issue(kw + "/time", "keys must be in time order");
            if (auto c = k.find("curve"); c != k.end()) {
                if (!c->is_string()) {
                    r.Issue(kw + "/curve", "expected \"linear\", \"stepped\" or an easing name");
                } else if (*c == "linear") {
                    key.curve = KeyCurve::Linear;
                } else if (*c == "stepped") {
                    key.curve = KeyCurve::Stepped;
                } else if (auto e = ParseEase(c->get<std::string>())) {
                    key.curve = KeyCurve::Eased;
                    key.ease = *e;
                } else {
                    r.Issue(kw + "/curve", "unknown curve \"" + c->get<std::string>() + "\"");
                }
            }
            // A key out of order is kept as well, so the next one is compared with it: times 0,
            // 0.5, 0.3, 0.4 give one issue, for 0.3, and not a second for 0.4.
            tl.keys.push_back(key);
        }
    };
    for (auto an = animsIt->begin(); an != animsIt->end(); ++an) {
        const std::string where = "/animations/" + Escape(an.key());
        SkeletonAnimationData anim;
        anim.name = an.key();
        if (!an->is_object()) {
            r.Issue(where, "an animation is an object");
            continue;
        }
        r.Known(*an, {"bones", "slots"}, where);
        if (auto bs = an->find("bones"); bs != an->end()) {
            if (!bs->is_object())
                r.Issue(where + "/bones", "expected an object of bones");
            else
                for (auto b = bs->begin(); b != bs->end(); ++b) {
                    const std::string bw = where + "/bones/" + Escape(b.key());
                    const int bone = out.FindBone(b.key());
                    // Resolved to an index once here, so the timeline carries no bone name.
                    if (bone < 0) {
                        r.Issue(bw, "unknown bone \"" + b.key() + "\"");
                        continue;
                    }
                    if (!b->is_object()) {
                        r.Issue(bw, "expected an object of timelines");
                        continue;
                    }
                    for (auto t = b->begin(); t != b->end(); ++t) {
                        BoneTimeline tl;
                        tl.bone = bone;
                        if (t.key() == "rotate")
                            tl.kind = BoneTimeline::Kind::Rotate;
                        else if (t.key() == "translate")
                            tl.kind = BoneTimeline::Kind::Translate;
                        else if (t.key() == "scale")
                            tl.kind = BoneTimeline::Kind::Scale;
                        else {
                            r.Issue(bw + "/" + Escape(t.key()),
                                    "unknown timeline \"" + t.key() + "\" (rotate, translate, scale)");
                            continue;
                        }
                        readKeys(*t, bw + "/" + t.key(), tl.kind, tl);
                        // The timeline's name is one of the three known words at this point, so
                        // the path needs no escaping.
                        if (!tl.keys.empty()) {
                            // The animation lasts as long as its longest timeline: a rotation
                            // ending at 0.8 and an attachment timeline ending at 1.2 give 1.2.
                            anim.duration = std::max(anim.duration, tl.keys.back().time);
                            anim.bones.push_back(std::move(tl));
                        }
                    }
                }
        }
        if (auto ss = an->find("slots"); ss != an->end()) {
            if (!ss->is_object())
                r.Issue(where + "/slots", "expected an object of slots");
            else
                for (auto s = ss->begin(); s != ss->end(); ++s) {
                    const std::string sw = where + "/slots/" + Escape(s.key());
                    const int slot = out.FindSlot(s.key());
                    if (slot < 0) {
                        r.Issue(sw, "unknown slot \"" + s.key() + "\"");
                        continue;
                    }
                    if (!s->is_object()) {
                        r.Issue(sw, "expected {\"attachment\": [...]}");
                        continue;
                    }
                    r.Known(*s, {"attachment"}, sw);
                    auto list = s->find("attachment");
                    // A slot entry without this list adds no timeline; if nothing else does
                    // either, the animation is reported as empty below.
                    if (list == s->end()) continue;
                    AttachmentTimeline tl;
                    tl.slot = slot;
                    if (!list->is_array() || list->empty()) {
                        r.Issue(sw + "/attachment", "a timeline needs at least one key");
                        continue;
                    }
                    for (std::size_t i = 0; i < list->size(); ++i) {
                        const json& k = (*list)[i];
                        const std::string kw = sw + "/attachment/" + std::to_string(i);
                        if (!k.is_object()) {
                            r.Issue(kw, "a key is an object");
                            continue;
                        }
                        r.Known(k, {"time", "name"}, kw);
                        AttachmentKey key;
                        r.Number(k, "time", key.time, kw);
                        r.Text(k, "name", key.name, kw);
                        if (!tl.keys.empty() && key.time < tl.keys.back().time)
                            r.Issue(kw + "/time", "keys must be in time order");
                        // A key without a name refers to no attachment, so there is nothing to
                        // look up. A named one needs to exist in just one skin, not in all of
                        // them.
                        if (!key.name.empty()) {
                            bool found = false;
                            for (auto& skin : out.skins) found = found || skin.Find(slot, key.name);
                            if (!found)
                                r.Issue(kw + "/name",
                                        "no skin has attachment \"" + key.name + "\" for slot \"" + s.key() + "\"");
                        }
                        tl.keys.push_back(key);
                    }
                    anim.duration = std::max(anim.duration, tl.keys.back().time);
                    anim.attachments.push_back(std::move(tl));
                }
        }
        // Also reached when the timelines were rejected, so an animation whose only bone is
        // unknown gets two issues.
        if (anim.bones.empty() && anim.attachments.empty()) r.Issue(where, "animation \"" + anim.name + "\" is empty");
        out.animations.push_back(std::move(anim));
    }
}

// The resolver shared by all data that has none of its own. It is made on the first call, so it is
// ready whoever asks first, and it is returned by reference so that the setter can replace it.
SkeletonData::SpriteResolver& DefaultResolver()
{
    static SkeletonData::SpriteResolver resolver = [](const std::string& ref) { return ResolveSpriteRef(ref); };
    return resolver;
}

}  // namespace

// Null when the slot has no attachments in this skin or none by that name. The pointer leads into
// the skin's own map, so it must not outlive the skin.
const AttachmentData* SkinData::Find(int slot, const std::string& name) const
{
    auto s = attachments.find(slot);
    if (s == attachments.end()) return nullptr;
    auto a = s->second.find(name);
    return a == s->second.end() ? nullptr : &a->second;
}

SkeletonData::SkeletonData(std::string bundle, std::string name)
    : Asset(std::move(bundle), std::move(name), AssetType::SkeletonData)
{
}

std::vector<SkeletonIssue> SkeletonData::Validate(
    const nlohmann::json& json, const std::function<bool(const std::string&, std::string&)>& spriteExists)
{
    // Parsing into a throwaway object applies the same rules as a real load, and problems come
    // back as a list instead of an exception.
    SkeletonData scratch("", "");
    std::vector<SkeletonIssue> issues;
    ParseInto(json, scratch, issues, spriteExists);
    return issues;
}

// All or nothing: the caller gets data without a single issue, or a SkeletonDataError that carries
// the full list.
std::shared_ptr<SkeletonData> SkeletonData::Parse(const nlohmann::json& json, std::string bundle, std::string name)
{
    // Bundle and name are copied, not moved, because the error message below still needs them.
    auto data = std::make_shared<SkeletonData>(bundle, name);
    std::vector<SkeletonIssue> issues;
    // No sprite check is passed, so a reference to a missing sprite does not fail the load; it
    // shows up in SpriteOf.
    ParseInto(json, *data, issues, {});
    if (!issues.empty()) {
        // Three issues in hero of bundle chars could read "skeleton chars:hero: /bones/0/name: a
        // bone needs a name (and 2 more)". The text has to be finished before the list is moved
        // into the exception.
        std::string what = "skeleton " + (bundle.empty() ? name : bundle + ":" + name) + ": " +
            (issues[0].where.empty() ? "" : issues[0].where + ": ") + issues[0].message;
        if (issues.size() > 1) what += " (and " + std::to_string(issues.size() - 1) + " more)";
        throw SkeletonDataError(what, std::move(issues));
    }
    return data;
}

std::shared_ptr<SkeletonData> SkeletonData::ParseText(std::string_view text, std::string bundle, std::string name)
{
    // Measured on the raw text, so a document nested too deeply is refused before a tree is built
    // for it.
    if (std::string deep = JsonDepthProblem(text); !deep.empty())
        throw SkeletonDataError("skeleton " + (bundle.empty() ? name : bundle + ":" + name) + ": " + deep,
                                {{"", deep}});
    // With exceptions turned off, bad syntax gives a discarded value, which becomes a
    // SkeletonDataError like the other failures.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded())
        throw SkeletonDataError("skeleton " + (bundle.empty() ? name : bundle + ":" + name) + ": not valid JSON",
                                {{"", "not valid JSON"}});
    return Parse(doc, std::move(bundle), std::move(name));
}

// Returns the position in the list, the number that slots, child bones and timelines store, or -1.
// It scans from the front on each call, so code that needs a bone every frame does better to keep
// the index.
int SkeletonData::FindBone(const std::string& n) const
{
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(const std::string& n) const
{
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the skins list and is valid only while that list does not change;
// FindAnimation works the same way.
const SkinData* SkeletonData::FindSkin(const std::string& n) const
{
    for (auto& s : skins)
        if (s.name == n) return &s;
    return nullptr;
}

const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& n) const
{
    for (auto& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}

void SkeletonData::SetSpriteResolver(SpriteResolver r)
{
    // What the old resolver found or missed says nothing about the new one, so both records are
    // cleared and a sprite still missing is logged again. An empty resolver brings back the
    // default.
    resolver = std::move(r);
    spriteCache.clear();
    missingLogged.clear();
}

// Affects lookups from now on; sprites that a skeleton has already cached stay as they are.
void SkeletonData::SetDefaultSpriteResolver(SpriteResolver r) { DefaultResolver() = std::move(r); }

std::shared_ptr<Sprite> SkeletonData::SpriteOf(const AttachmentData& a) const
{
    auto it = spriteCache.find(a.sprite);
    // Only sprites that were found are stored below, so a hit needs no null check.
    if (it != spriteCache.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    // The data's own resolver comes first. The default can itself be set to an empty function,
    // hence the test before the call.
    const auto& r = resolver ? resolver : DefaultResolver();
    if (r) sprite = r(a.sprite);
    if (!sprite) {
        // Not cached: its atlas may come with a bundle loaded later. Logged once.
        if (missingLogged.insert(a.sprite).second)
            Log::Error("skeleton " + Name() + ": no sprite \"" + a.sprite + "\" for attachment \"" + a.name + "\"");
        return nullptr;
    }
    // The cache shares ownership, so the sprite stays alive for as long as its entry does.
    spriteCache[a.sprite] = sprite;
    return sprite;
}

void RegisterAnimDecoders()
{
    // Decoding can run on a worker thread because parsing resolves no sprites; that waits until
    // SpriteOf is called. A bad document leaves the decoder as a SkeletonDataError.
    AssetDecoders::Register(
        AssetType::SkeletonData,
        [](AssetData&& d) -> std::shared_ptr<Asset> { return SkeletonData::ParseText(d.Text(), d.bundle, d.name); },
        DecodeThread::Worker);
}

}  // namespace engine
