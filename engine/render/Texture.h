#pragma once
// A picture: decoded to a surface (any thread), uploaded to the renderer on first draw (main thread).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

namespace gfx {
struct RowSpan;
}

class Texture : public Asset {
public:
    // Takes ownership of the surface (converted to RGBA).
    Texture(std::string bundle, std::string name, SDL_Surface* surface);
    ~Texture() override;
    std::string AssetTypeName() const override { return "texture"; }

    // Decodes a packed picture (PixelPayload) or a PNG of at most PixelPayload::kMaxSide pixels a side; throws
    // std::runtime_error naming the asset on failure.
    static std::shared_ptr<Texture> FromBytes(const void* data, size_t size, std::string bundle, std::string name);
    // A solid texture made in code (tests, placeholders).
    static std::shared_ptr<Texture> Solid(int w, int h, uint32_t rgba, std::string name = "solid");

    int Width() const { return width; }
    int Height() const { return height; }
    // The decoded pixels (RGBA32), or null once they are freed or the texture is unloaded.
    const SDL_Surface* Pixels() const { return surface; }
    // The device texture for `renderer`, created on first use; null once unloaded.
    SDL_Texture* Get(SDL_Renderer* renderer);
    // Bytes of pixel memory this texture takes (width * height * 4).
    size_t ByteSize() const { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }
    // What all live textures together may take.
    static constexpr size_t kTotalBudgetBytes = 64u << 20;
    // Sum over all live textures (the game keeps it under kTotalBudgetBytes).
    static size_t TotalBytes();
    // Wraps horizontally/vertically when drawn as a tiled area.
    bool IsPowerOfTwo() const;
    // Every pixel fully opaque (found when loaded): drawn without blending unless tinted translucent.
    bool IsOpaque() const { return opaque; }
    // Every pixel of the area (texture pixels, origin top-left; clamped to the picture) fully opaque: a copy of
    // just that part needs no blending either (a rounded picture seen only in its middle).
    bool IsOpaqueIn(int x, int y, int w, int h) const;
    // The part (x, y, w, h) of the picture stretched to outW x outH pixels (nearest, as a software renderer
    // stretches), made once and kept while the same is asked for: a software renderer stretches the whole of a
    // scaled copy that overflows its target on every draw, so a large background is stretched once instead.
    // Null when it cannot be made (then draw the picture itself).
    SDL_Texture* Stretched(SDL_Renderer* renderer, int x, int y, int w, int h, int outW, int outH);
    // A new texture of the part (x, y, w, h) stretched to outW x outH pixels with its texels multiplied by the
    // tint (0xRRGGBBAA), for the caller to keep and destroy; null when it cannot be made (no decoded pixels kept,
    // or too large). `rows`, when given, receives the spans of the copy's rows (gfx::RowSpansOf).
    SDL_Texture* MakeStretched(SDL_Renderer* renderer, int x, int y, int w, int h, int outW, int outH,
                               std::uint32_t tint, std::vector<gfx::RowSpan>* rows = nullptr) const;
    // The same from any surface (`from` null: all of it), always blending.
    static SDL_Texture* StretchSurface(SDL_Renderer* renderer, SDL_Surface* source, const SDL_Rect* from, int outW,
                                       int outH, std::uint32_t tint, std::vector<gfx::RowSpan>* rows = nullptr);
    // Uploads to `renderer` and frees the decoded pixels (a picture made for that renderer alone, kept once).
    // False when the upload fails.
    bool KeepOnlyOn(SDL_Renderer* renderer);

protected:
    void OnUnload() override;

private:
    void Release();
    SDL_Surface* surface = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Renderer* owner = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;
    // Per row, the longest run of opaque pixels [first, end) (empty when the whole picture is opaque).
    std::vector<std::pair<int, int>> opaqueRuns;
    struct Stretch {
        SDL_Texture* texture = nullptr;
        SDL_Renderer* owner = nullptr;
        int x = 0, y = 0, w = 0, h = 0, outW = 0, outH = 0;
    } stretch;
};

}  // namespace engine
