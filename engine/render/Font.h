#pragma once
// TrueType fonts (SDL_ttf), one open face per point size, and rendered text images cached until the text changes.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/render/Color.h"
#include "engine/render/Painter.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Font : public Asset {
public:
    Font(std::string bundle, std::string name, Bytes bytes);
    ~Font() override;
    std::string AssetTypeName() const override { return "font"; }
    // Throws std::runtime_error naming the asset when the bytes are no font.
    static std::shared_ptr<Font> FromBytes(Bytes bytes, std::string bundle, std::string name);
    // Loads a font file; null (with *error) when missing or unreadable.
    static std::shared_ptr<Font> FromFile(const std::string& path, std::string* error = nullptr);

    // The font used before any bundle is loaded (the loading screen) and by text without a font.
    // Looks at the path set with SetBuiltinPath, then the system DejaVu Sans.
    static std::shared_ptr<Font> Builtin();
    static void SetBuiltinPath(std::string path);

    // The face at `pointSize` (clamped to 1..512), opened on first use; null once unloaded.
    TTF_Font* Face(int pointSize);
    // Tells this font from any other, also one made later at the same address.
    std::uint64_t Serial() const { return serial; }

protected:
    void OnUnload() override;

private:
    void CloseAll();
    Bytes bytes;
    std::map<int, TTF_Font*> faces;
    std::uint64_t serial;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Parses "UpperLeft" ... "LowerRight"; nullopt for other names.
std::optional<TextAnchor> ParseTextAnchor(std::string_view name);

// One rendered text: white glyphs, tinted when drawn. Re-rendered only when text, font, size or wrap width change.
// It keeps one copy of its pixels: the rendered glyphs until first drawn, then the device texture of them, or once
// drawn at one pixel size a second time running, a copy stretched to that size alone (the glyphs are rendered
// again should another size settle).
// Images of the same text in the same font, size, wrap width and alignment share one device texture of it
// (a farm shows the same sale amount over and over).
class TextImage {
public:
    TextImage() = default;
    ~TextImage();
    TextImage(const TextImage&) = delete;
    TextImage& operator=(const TextImage&) = delete;

    // Updates the cached image; returns true when it was re-rendered. wrapWidth <= 0: no wrapping.
    bool Update(const std::string& text, Font* font, int pointSize, int wrapWidth, int horizontalAlign);
    SDL_Texture* Get(SDL_Renderer* renderer);
    // The image stretched to outW x outH pixels, white, to be drawn with the tint as a modulation (a tint that
    // changes makes no new copy), or null: the image is to be drawn itself (a size asked for the first time running,
    // so that a text whose size changes every frame makes no copy, or nothing to stretch). A software target blends
    // a scaled copy through a slow path, every frame; a copy of the drawn size takes the fast one.
    SDL_Texture* Stretched(SDL_Renderer* renderer, int outW, int outH);
    // The parts to draw the last stretched image in (gfx::Painter::DrawCopyParts): glyphs leave most of a line
    // transparent.
    const std::vector<gfx::CopyPart>& StretchedParts() const { return stretchedParts; }
    int Width() const { return width; }
    int Height() const { return height; }
    int RenderCount() const { return renders; }
    // Stretched copies made so far.
    int CopiesMade() const { return copiesMade; }
    // Copies of the pixels held now (rendered glyphs, device texture, stretched copy).
    int Copies() const { return (surface ? 1 : 0) + (HasTexture() ? 1 : 0) + (stretched ? 1 : 0); }
    // Device textures of texts held now, each counted once however many images share it.
    static int SharedTextures();

private:
    void Reset();
    bool Render();
    bool HasTexture() const;
    void DropStretched();
    std::string text;
    Font* font = nullptr;
    int pointSize = 0, wrapWidth = 0, align = 0;
    struct Shared;
    // By Key(); never destroyed (images alive at exit still leave it).
    static std::map<std::string, std::weak_ptr<Shared>>& SharedTable();
    // The text's device texture with what it is of; shared by the images of the same text.
    // `abandon`: the texture is of a renderer no longer drawn on, which frees it.
    void DropTexture(bool abandon);
    std::string Key() const;
    SDL_Surface* surface = nullptr;
    std::shared_ptr<Shared> shared;
    SDL_Texture* stretched = nullptr;
    SDL_Renderer* stretchedOwner = nullptr;
    int stretchedW = 0, stretchedH = 0;
    int askedW = 0, askedH = 0;  // the size asked for last, not yet made
    std::vector<gfx::CopyPart> stretchedParts;
    int width = 0, height = 0;
    int renders = 0;
    int copiesMade = 0;
};

}  // namespace engine
