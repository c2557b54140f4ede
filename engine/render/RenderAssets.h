#pragma once
// Plugs the render asset types into the bundle decoders, and resolves content references to loaded assets.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Sprite;
class SpriteAtlas;
class Texture;
class Font;

// Registers the decoders of "texture", "atlas", "mesh" and "font". Call once at start-up, before bundles load.
void RegisterRenderDecoders();

// Finds a bundle that is loaded by its name (null when none is).
std::shared_ptr<class AssetBundle> FindLoadedBundle(std::string_view bundleName);

// "bundle:atlas/sprite" -> the sprite; null with *error naming what is missing.
std::shared_ptr<Sprite> ResolveSpriteRef(std::string_view ref, std::string* error = nullptr);
// "bundle:name" of a texture, font or atlas; null with *error naming what is missing.
std::shared_ptr<Texture> ResolveTextureRef(std::string_view ref, std::string* error = nullptr);
std::shared_ptr<Font> ResolveFontRef(std::string_view ref, std::string* error = nullptr);
std::shared_ptr<SpriteAtlas> ResolveAtlasRef(std::string_view ref, std::string* error = nullptr);

}  // namespace engine
