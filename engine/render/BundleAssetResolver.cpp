/*
 * Looks up a reference in its loaded bundle and returns an atlas sprite when a sub-name is given,
 * otherwise the asset itself, wrapped as a sprite if needed.
 */
#include "engine/render/BundleAssetResolver.h"

#include "engine/assets/AssetBundle.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Asset> BundleAssetResolver::Resolve(const AssetRef& ref, const std::type_info& wanted)
{
    auto bundle = FindLoadedBundle(ref.bundle);
    if (!bundle) return nullptr;
    if (!ref.subName.empty()) {
        const AssetEntry* e = bundle->Find(ref.name);
        // The entry's type is checked before loading, so a sub-name on anything but an atlas gives
        // null.
        if (!e || e->type != AssetType::SpriteAtlas) return nullptr;
        auto atlas = bundle->LoadAsset<SpriteAtlas>(ref.name, AssetType::SpriteAtlas);
        return atlas ? atlas->GetSprite(ref.subName) : nullptr;
    }
    const AssetEntry* e = bundle->Find(ref.name);
    if (!e) return nullptr;
    // Loads by the type the entry records, not by `wanted`; apart from the sprite case below, the
    // caller may get another type.
    auto asset = bundle->LoadAsset(ref.name, e->type);
    // A whole texture where a sprite is wanted: the texture as one sprite.
    if (wanted == typeid(Sprite))
        if (auto tex = std::dynamic_pointer_cast<Texture>(asset)) return Sprite::FromTexture(tex);
    return asset;
}

BundleAssetResolver& BundleAssetResolver::Instance()
{
    static BundleAssetResolver r;
    return r;
}

}  // namespace engine
