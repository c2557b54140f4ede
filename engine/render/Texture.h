#pragma once
// A picture: checked and analysed when its bundle loads (any thread), then kept in its packed form; decoded again
// when first drawn (main thread) and kept once: on a software renderer it is decoded straight into the device
// texture, whose pixels the painter reads. A picture no longer drawn after a screen hides is released back to its
// packed form (ReleaseUndrawn) and decoded again when it is shown again; one made in code can be kept packed too
// (Pack, FromRows).
#include <cstddef>
#include <cstdint>
#include <functional>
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

    // A packed picture (PixelPayload), checked around its pixels (PixelPayload::Check), or a PNG of at most
    // PixelPayload::kMaxSide pixels a side, decoded and dropped again; throws std::runtime_error naming the asset
    // on failure. The bytes are kept and decoded when the picture is first drawn (damage inside a packed frame is
    // logged then, and the picture is not drawn).
    static std::shared_ptr<Texture> FromBytes(const void* data, size_t size, std::string bundle, std::string name);
    static std::shared_ptr<Texture> FromBytes(Bytes bytes, std::string bundle, std::string name);
    // A solid texture made in code (tests, placeholders).
    static std::shared_ptr<Texture> Solid(int w, int h, uint32_t rgba, std::string name = "solid");

    int Width() const { return width; }
    int Height() const { return height; }
    // Names this picture alone for the process's life: an address may be taken again by a later picture.
    std::uint64_t Serial() const { return serial; }
    // The decoded pixels (RGBA32; on a software renderer those of the device texture), or null while the picture
    // is not decoded (before its first draw, once released) or unloaded.
    const SDL_Surface* Pixels() const { return surface; }
    // The device texture for `renderer`, decoded and created on first use; null once unloaded or when the kept
    // bytes no longer decode.
    SDL_Texture* Get(SDL_Renderer* renderer);
    // Whether decoded pixels or a device texture are held (and counted in TotalBytes).
    bool IsResident() const { return resident; }
    // Times the kept bytes were decoded for drawing.
    int DrawDecodes() const { return decodes; }
    // Asks that every bundle picture not drawn in the frame after this one be released back to its packed form
    // (a screen was hidden or closed: what only it showed goes). Done at the first draw of the frame after that.
    static void ReleaseUndrawn();
    // Releases the decoded pixels and device texture now when the picture can be decoded again.
    void ReleasePixels();
    // Keeps a picture made in code in its packed form too, so that ReleasePixels lets its pixels go and a later
    // draw decodes the same pixels again. False when it has no pixels to pack (none decoded, or a device texture
    // whose pixels cannot be read) or packing fails.
    bool Pack();
    // Bytes of its packed form (0: made in code and not packed).
    size_t PackedBytes() const { return packed.size(); }
    // Bytes of pixel memory this texture takes (width * height * 4).
    size_t ByteSize() const { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }
    // What all live textures together may take.
    static constexpr size_t kTotalBudgetBytes = 64u << 20;
    // Sum over all live textures (the game keeps it under kTotalBudgetBytes).
    static size_t TotalBytes();
    // Returns memory freed by the process (pictures released or made, and the loading threads' heaps) to the system,
    // and has the templates asked to be compacted compacted.
    static void GiveBackFreedMemory();
    // Wraps horizontally/vertically when drawn as a tiled area.
    bool IsPowerOfTwo() const;
    // Every pixel fully opaque: drawn without blending unless tinted translucent. A packed picture is looked at
    // when first decoded (or asked, if that comes first), not when loaded.
    bool IsOpaque() const
    {
        Analyse();
        return opaque;
    }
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
    // A texture of the surface's pixels for `renderer`: on a software renderer an RGBA32 streaming one, whose
    // pixels the painter reads and composes itself (converted first when the surface is of another format).
    static SDL_Texture* UploadSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    // The same from any surface (`from` null: all of it), always blending.
    static SDL_Texture* StretchSurface(SDL_Renderer* renderer, SDL_Surface* source, const SDL_Rect* from, int outW,
                                       int outH, std::uint32_t tint, std::vector<gfx::RowSpan>* rows = nullptr);
    // A picture made in code by `draw` straight into the pixels of a new texture of a software renderer (RGBA32,
    // w x h), kept on that renderer alone as KeepOnlyOn keeps one: no second copy of the pixels is made. Null when
    // the renderer cannot make such a texture or `draw` returns false.
    static std::shared_ptr<Texture> DrawnOn(SDL_Renderer* renderer, int w, int h, std::string name,
                                            const std::function<bool(SDL_Surface* pixels)>& draw);
    // A picture made in code a strip of rows at a time, kept only in its packed form until first drawn (and then on
    // its renderer alone, as KeepOnlyOn keeps one): `fill(y, strip)` writes strip->h RGBA32 rows from row y. Null
    // when `fill` returns false or packing fails.
    static std::shared_ptr<Texture> FromRows(std::string name, int w, int h,
                                             const std::function<bool(int y, SDL_Surface* strip)>& fill);
    // Hands the picture's pixels to `use` a strip of rows at a time, from its packed form when it has one (nothing
    // is decoded whole), else from its pixels; false when they cannot be read or `use` returns false.
    bool ReadRows(const std::function<bool(int y, SDL_Surface* rows)>& use) const;
    // Uploads to `renderer` and frees the decoded pixels of its own (a picture made for that renderer alone, kept
    // once). False when the upload fails.
    bool KeepOnlyOn(SDL_Renderer* renderer);

protected:
    void OnUnload() override;

private:
    void Release();
    void Adopt(SDL_Surface* s, bool keep);
    // Finds which pixels are opaque, once: from `pixels` when given, else from the packed form a strip at a time.
    void Analyse(const SDL_Surface* pixels = nullptr) const;
    // Keeps the opaque runs of every row (fewer rows than the picture's: nothing known to be opaque).
    void TakeRuns(std::vector<std::pair<int, int>> runs) const;
    void Count(bool on);
    bool Decode();
    bool DecodeOnto(SDL_Renderer* renderer);
    void FreeSurface();
    const std::uint64_t serial;
    Bytes packed;  // the picture's bytes, decoded again after a release (empty: made in code, never released)
    SDL_Surface* surface = nullptr;
    bool surfaceIsView = false;  // `surface` wraps the device texture's pixels
    bool deviceOnly = false;  // kept on its renderer alone (KeepOnlyOn)
    bool resident = false;
    std::int64_t lastDrawn = 0;
    int decodes = 0;
    SDL_Texture* texture = nullptr;
    SDL_Renderer* owner = nullptr;
    int width = 0;
    int height = 0;
    // Which pixels are opaque, found by Analyse (main thread once loaded). Per row, the longest run of opaque
    // pixels [first, end) (empty when the whole picture is opaque).
    mutable bool analysed = true;
    mutable bool opaque = false;
    mutable std::vector<std::pair<int, int>> opaqueRuns;
    struct Stretch {
        SDL_Texture* texture = nullptr;
        SDL_Renderer* owner = nullptr;
        int x = 0, y = 0, w = 0, h = 0, outW = 0, outH = 0;
    } stretch;
};

}  // namespace engine
