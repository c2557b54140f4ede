#include "engine/render/RenderAssets.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/PixelPayload.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

void RegisterRenderDecoders()
{
#ifdef __GLIBC__
    // Pictures' pixels are large blocks, decoded on the loading workers and freed again: each is mapped on its own,
    // so that freeing it gives the memory back instead of leaving it in that worker's heap for the whole run (the
    // allocator otherwise raises this threshold to the largest block freed).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    AssetDecoders::Register(
        AssetType::Texture,
        [](AssetData&& d) -> std::shared_ptr<Asset> {
            auto t = Texture::FromBytes(std::move(d.bytes), d.bundle, d.name);
            TextureRegistry::Add(t);
            return t;
        },
        DecodeThread::Worker);
    // A picture's header may claim any size: a bundle's pictures together stay within the game's texture budget,
    // each refused before it is decoded.
    AssetDecoders::RegisterBudget(
        AssetType::Texture, [](const Bytes& bytes) { return PixelPayload::DecodedSize(bytes.data(), bytes.size()); },
        Texture::kTotalBudgetBytes);
    AssetDecoders::Register(
        AssetType::SpriteAtlas,
        [](AssetData&& d) -> std::shared_ptr<Asset> { return SpriteAtlas::Parse(d.Text(), d.bundle, d.name); },
        DecodeThread::Worker);
    AssetDecoders::Register(
        AssetType::Mesh,
        [](AssetData&& d) -> std::shared_ptr<Asset> { return Mesh::Parse(d.Text(), d.bundle, d.name); },
        DecodeThread::Worker);
    // FreeType faces are opened on the main thread only.
    AssetDecoders::Register(
        AssetType::Font,
        [](AssetData&& d) -> std::shared_ptr<Asset> { return Font::FromBytes(std::move(d.bytes), d.bundle, d.name); },
        DecodeThread::Main);
}

std::shared_ptr<AssetBundle> FindLoadedBundle(std::string_view bundleName)
{
    return AssetBundle::FindLoadedNamed(bundleName);
}

namespace {

template <class T>
std::shared_ptr<T> Resolve(std::string_view ref, AssetType type, std::string* error)
{
    auto fail = [&](const std::string& msg) -> std::shared_ptr<T> {
        if (error) *error = msg;
        return nullptr;
    };
    auto colon = ref.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == ref.size())
        return fail("bad asset reference \"" + std::string(ref) + "\" (expected bundle:name)");
    std::string_view bundle = ref.substr(0, colon), name = ref.substr(colon + 1);
    auto b = FindLoadedBundle(bundle);
    if (!b) return fail("not found assetBundle: " + std::string(bundle));
    if (!b->Find(name)) return fail("not found asset: " + std::string(bundle) + " " + std::string(name));
    try {
        auto a = b->LoadAsset<T>(name, type);
        if (!a)
            return fail("asset " + std::string(bundle) + " " + std::string(name) + " is not a " +
                        std::string(AssetTypeName(type)));
        return a;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

}  // namespace

std::shared_ptr<Texture> ResolveTextureRef(std::string_view ref, std::string* error)
{
    return Resolve<Texture>(ref, AssetType::Texture, error);
}
std::shared_ptr<Font> ResolveFontRef(std::string_view ref, std::string* error)
{
    return Resolve<Font>(ref, AssetType::Font, error);
}
std::shared_ptr<SpriteAtlas> ResolveAtlasRef(std::string_view ref, std::string* error)
{
    return Resolve<SpriteAtlas>(ref, AssetType::SpriteAtlas, error);
}

std::shared_ptr<Sprite> ResolveSpriteRef(std::string_view ref, std::string* error)
{
    auto slash = ref.rfind('/');
    if (slash == std::string_view::npos || slash + 1 == ref.size()) {
        if (error) *error = "bad sprite reference \"" + std::string(ref) + "\" (expected bundle:atlas/sprite)";
        return nullptr;
    }
    auto atlas = ResolveAtlasRef(ref.substr(0, slash), error);
    if (!atlas) return nullptr;
    auto s = atlas->GetSprite(std::string(ref.substr(slash + 1)));
    if (!s && error)
        *error = "atlas " + std::string(ref.substr(0, slash)) + " has no sprite \"" +
            std::string(ref.substr(slash + 1)) + "\"";
    return s;
}

}  // namespace engine
