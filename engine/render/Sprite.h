#pragma once
// A sprite: a rectangle of a texture with a pivot and a pixels-per-unit scale; atlases hold named sprites.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/Texture.h"

namespace engine {

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;  // texture pixels, origin top-left
    bool operator==(const IntRect&) const = default;
};

// An asset too, so that "bundle:atlas/sprite" references resolve to it (its bundle is the atlas's).
class Sprite : public Asset {
public:
    Sprite() = default;
    Sprite(std::string name, std::shared_ptr<Texture> texture, IntRect rect, float pivotX = 0.5f, float pivotY = 0.5f,
           float pixelsPerUnit = 100.0f, std::string bundle = "");
    // A sprite over a whole texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);

    std::string AssetTypeName() const override { return "sprite"; }
    // The texture, resolved by bundle and name on first use when the atlas was read before its picture.
    Texture* GetTexture() const;
    const IntRect& Rect() const { return rect; }
    // Pivot as a fraction of the rect, origin bottom-left (0.5, 0.5 = centre).
    float PivotX() const { return pivotX; }
    float PivotY() const { return pivotY; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // Nine-slice borders in pixels: left, bottom, right, top (all 0 = not sliced).
    int border[4] = {0, 0, 0, 0};
    bool HasBorder() const { return border[0] || border[1] || border[2] || border[3]; }

    // Set by atlases whose picture is another asset of the same bundle.
    void SetPendingTexture(std::string bundle, std::string textureName);
    const std::string& PendingTextureName() const { return pendingTexture; }

private:
    mutable std::shared_ptr<Texture> texture;
    std::string pendingBundle, pendingTexture;
    IntRect rect;
    float pivotX = 0.5f, pivotY = 0.5f;
    float pixelsPerUnit = 100.0f;
};

// Decoded textures by bundle and name, so atlases can find their pictures whatever the decode order.
struct TextureRegistry {
    static void Add(const std::shared_ptr<Texture>& texture);
    static std::shared_ptr<Texture> Find(const std::string& bundle, const std::string& name);
    // Every live texture of the registry (main thread; `visit` must not add textures).
    static void ForEach(const std::function<void(Texture&)>& visit);
};

// Atlas asset (JSON):
//   {"texture": "<texture asset of the same bundle>", "pixelsPerUnit": 100,
//    "sprites": {"<name>": {"rect": [x, y, w, h], "pivot": [0.5, 0.5], "border": [l, b, r, t],
//                           "texture": "<optional other texture>", "pixelsPerUnit": 100}}}
// rect in texture pixels from the top-left corner; pivot and border optional.
class SpriteAtlas : public Asset {
public:
    SpriteAtlas(std::string bundle, std::string name);
    std::string AssetTypeName() const override { return "atlas"; }
    // Parses the JSON; throws std::runtime_error naming the atlas and the sprite on a bad entry.
    static std::shared_ptr<SpriteAtlas> Parse(std::string_view json, std::string bundle, std::string name);

    // Content check (the packer): every sprite's picture exists and its rect lies inside it. `sizeOf` gives a
    // texture's width and height by name (nullopt when the bundle has no such texture). Returns one message per fault.
    std::vector<std::string> Check(
        const std::function<std::optional<std::pair<int, int>>(const std::string&)>& sizeOf) const;

    // The named sprite, or null when the atlas has none of that name (never throws).
    std::shared_ptr<Sprite> GetSprite(const std::string& spriteName) const;
    void Add(std::shared_ptr<Sprite> sprite);
    size_t Count() const { return sprites.size(); }
    const std::map<std::string, std::shared_ptr<Sprite>>& Sprites() const { return sprites; }

private:
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
};

}  // namespace engine
