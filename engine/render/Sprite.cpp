/*
 * Builds sprites and atlases and connects them to textures that may be decoded later. Parse turns
 * atlas JSON into sprites that carry only a bundle and a texture name. GetTexture resolves those
 * names on demand, first through the registry of live textures and then through a loaded bundle,
 * and keeps the result. The registry holds weak pointers behind one mutex, so it never keeps a
 * texture alive by itself. Check compares rects and borders with sizes given by its caller, so it
 * needs no decoded picture.
 */
#include "engine/render/Sprite.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/JsonDepth.h"
#include "engine/render/RenderAssets.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

// A scale that is zero, negative or NaN fails `ppu > 0` and becomes 100, so the stored
// pixelsPerUnit is above zero.
Sprite::Sprite(std::string n, std::shared_ptr<Texture> t, IntRect r, float px, float py, float ppu, std::string bundle)
    : Asset(std::move(bundle), std::move(n), AssetType::SpriteAtlas),
      texture(std::move(t)),
      rect(r),
      pivotX(px),
      pivotY(py),
      pixelsPerUnit(ppu > 0 ? ppu : 100.0f)
{
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> t, float ppu)
{
    // Size and name are read here, before `t` is moved into the sprite. A null texture gives a 0 x
    // 0 rect and an empty name.
    IntRect r{0, 0, t ? t->Width() : 0, t ? t->Height() : 0};
    std::string n = t ? t->Name() : std::string();
    return std::make_shared<Sprite>(std::move(n), std::move(t), r, 0.5f, 0.5f, ppu);
}

// Only records the names. They are looked up while the sprite holds no texture, so one it already
// has takes precedence.
void Sprite::SetPendingTexture(std::string bundle, std::string textureName)
{
    pendingBundle = std::move(bundle);
    pendingTexture = std::move(textureName);
}

Texture* Sprite::GetTexture() const
{
    // A failed lookup is not remembered: each call tries again, so a texture that turns up later
    // is still found. A successful one is stored, and the sprite then shares ownership.
    if (!texture && !pendingTexture.empty()) {
        texture = TextureRegistry::Find(pendingBundle, pendingTexture);
        if (!texture)
            if (auto b = FindLoadedBundle(pendingBundle)) {
                try {
                    texture = b->LoadAsset<Texture>(pendingTexture, AssetType::Texture);
                } catch (const std::exception&) {
                    // Missing picture: the sprite draws nothing; the packer rejects such content.
                }
            }
    }
    // The shared pointer can outlast the texture's unloading, so that state is checked on every
    // call. The raw pointer returned is borrowed from the sprite.
    if (texture && texture->IsUnloaded()) return nullptr;
    return texture.get();
}

namespace {
// Guards the map below. Registry() takes no lock itself, so its callers must hold this one.
std::mutex registryMutex;
std::map<std::pair<std::string, std::string>, std::weak_ptr<Texture>>& Registry()
{
    static std::map<std::pair<std::string, std::string>, std::weak_ptr<Texture>> r;
    return r;
}
}  // namespace

void TextureRegistry::Add(const std::shared_ptr<Texture>& t)
{
    std::lock_guard lock(registryMutex);
    auto& r = Registry();
    // Each Add first sweeps out entries whose texture is gone, which keeps the map from growing
    // with dead keys. erase returns the next iterator, as the erased one is no longer valid.
    for (auto it = r.begin(); it != r.end();) it = it->second.expired() ? r.erase(it) : std::next(it);
    // A second texture with the same bundle and name replaces the first for later lookups;
    // existing holders keep theirs.
    r[{t->BundleName(), t->Name()}] = t;
}

std::shared_ptr<Texture> TextureRegistry::Find(const std::string& bundle, const std::string& name)
{
    std::lock_guard lock(registryMutex);
    auto it = Registry().find({bundle, name});
    // lock() gives null for an expired entry, so a dead texture looks the same as an unknown one.
    return it == Registry().end() ? nullptr : it->second.lock();
}

void TextureRegistry::ForEach(const std::function<void(Texture&)>& visit)
{
    // Strong references are gathered under the lock and visited after it is released. `visit` can
    // therefore call Find without deadlocking, and no texture in the list dies during the walk.
    std::vector<std::shared_ptr<Texture>> live;
    {
        std::lock_guard lock(registryMutex);
        for (auto& [key, weak] : Registry())
            if (auto t = weak.lock()) live.push_back(std::move(t));
    }
    for (auto& t : live) visit(*t);
}

SpriteAtlas::SpriteAtlas(std::string bundle, std::string name)
    : Asset(std::move(bundle), std::move(name), AssetType::SpriteAtlas)
{
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string_view text, std::string bundle, std::string name)
{
    auto atlas = std::make_shared<SpriteAtlas>(bundle, name);
    const std::string where = "atlas " + bundle + " " + name;
    if (std::string deep = JsonDepthProblem(text); !deep.empty()) throw std::runtime_error(where + ": " + deep);
    // With exceptions off, bad syntax yields a discarded value, which the next line reports under
    // the atlas's name.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error(where + ": not a JSON object");
    std::string defTexture = doc.value("texture", std::string());
    float defPpu = doc.value("pixelsPerUnit", 100.0f);
    if (!doc.contains("sprites") || !doc["sprites"].is_object())
        throw std::runtime_error(where + ": needs \"sprites\"");
    for (auto& [sname, s] : doc["sprites"].items()) {
        const std::string swhere = where + " sprite \"" + sname + "\"";
        if (!s.is_object() || !s.contains("rect") || !s["rect"].is_array() || s["rect"].size() != 4)
            throw std::runtime_error(swhere + ": needs \"rect\": [x, y, w, h]");
        IntRect r;
        try {
            r = {s["rect"][0].get<int>(), s["rect"][1].get<int>(), s["rect"][2].get<int>(), s["rect"][3].get<int>()};
        } catch (const nlohmann::json::exception&) {
            throw std::runtime_error(swhere + ": rect values must be integers");
        }
        // Only the lower limits can be tested here, as the texture's size is not known yet; Check
        // tests the far edges.
        if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0) throw std::runtime_error(swhere + ": empty or negative rect");
        float px = 0.5f, py = 0.5f;
        if (s.contains("pivot")) {
            if (!s["pivot"].is_array() || s["pivot"].size() != 2 || !s["pivot"][0].is_number() ||
                !s["pivot"][1].is_number())
                throw std::runtime_error(swhere + ": pivot must be [x, y]");
            px = s["pivot"][0].get<float>();
            py = s["pivot"][1].get<float>();
        }
        // A sprite's own texture name wins over the atlas-wide one.
        std::string tex = s.value("texture", defTexture);
        if (tex.empty()) throw std::runtime_error(swhere + ": no texture named");
        auto sprite = std::make_shared<Sprite>(sname, nullptr, r, px, py, s.value("pixelsPerUnit", defPpu), bundle);
        if (s.contains("border")) {
            if (!s["border"].is_array() || s["border"].size() != 4)
                throw std::runtime_error(swhere + ": border must be [l, b, r, t]");
            for (int i = 0; i < 4; ++i) sprite->border[i] = s["border"][i].get<int>();
        }
        sprite->SetPendingTexture(bundle, tex);
        atlas->Add(std::move(sprite));
    }
    return atlas;
}

std::vector<std::string> SpriteAtlas::Check(
    const std::function<std::optional<std::pair<int, int>>(const std::string&)>& sizeOf) const
{
    std::vector<std::string> faults;
    for (const auto& [name, s] : sprites) {
        const std::string& tex = s->PendingTextureName();
        // Without a size nothing more can be tested for this sprite. With one, a sprite may get
        // both a rect and a border message.
        auto size = sizeOf(tex);
        if (!size) {
            faults.push_back("sprite \"" + name + "\": no texture \"" + tex + "\" in bundle \"" + BundleName() + "\"");
            continue;
        }
        // Touching the edge is allowed: x 96 with w 32 fits a texture 128 wide, while x 97 gives
        // 129 and is reported.
        const IntRect& r = s->Rect();
        // Wide sums: a damaged atlas may hold any int.
        if (static_cast<long long>(r.x) + r.w > size->first || static_cast<long long>(r.y) + r.h > size->second)
            faults.push_back("sprite \"" + name + "\": rect [" + std::to_string(r.x) + ", " + std::to_string(r.y) +
                             ", " + std::to_string(r.w) + ", " + std::to_string(r.h) + "] lies outside texture \"" +
                             tex + "\" (" + std::to_string(size->first) + " x " + std::to_string(size->second) + ")");
        // Left plus right is held against the width, bottom plus top against the height. For a
        // width of 10, borders 5 and 5 pass and 6 and 5 are reported.
        if (static_cast<long long>(s->border[0]) + s->border[2] > r.w ||
            static_cast<long long>(s->border[1]) + s->border[3] > r.h)
            faults.push_back("sprite \"" + name + "\": borders are wider than the sprite");
    }
    return faults;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& spriteName) const
{
    auto it = sprites.find(spriteName);
    return it == sprites.end() ? nullptr : it->second;
}

// A sprite of the same name is replaced. `sprite` must not be null, since its name is the key.
void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite)
{
    std::string n = sprite->Name();
    sprites[n] = std::move(sprite);
}

}  // namespace engine
