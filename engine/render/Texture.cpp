#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <stdexcept>
#include <string>

#include "engine/backend/ImageLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Time.h"
#include "engine/render/Painter.h"
#include "engine/render/PixelPayload.h"
#include "engine/render/PixelQueue.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
std::atomic<size_t> totalBytes{0};
std::atomic<std::uint64_t> serials{0};

// A texture of the surface's pixels. On a software renderer a prepared RGBA32 copy is made streaming: locking it
// then hands out its pixels, which the painter copies onto the software target itself.
SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* s)
{
    SDL_RendererInfo info;
    if (s->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_GetRendererInfo(renderer, &info) != 0 ||
        !(info.flags & SDL_RENDERER_SOFTWARE))
        return SDL_CreateTextureFromSurface(renderer, s);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
    if (t && SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) != 0) {
        SDL_DestroyTexture(t);
        return SDL_CreateTextureFromSurface(renderer, s);
    }
    return t ? t : SDL_CreateTextureFromSurface(renderer, s);
}

// Per row of an RGBA32 surface, its longest run of fully opaque pixels [first, end). Empty when it cannot tell.
std::vector<std::pair<int, int>> OpaqueRuns(const SDL_Surface* s)
{
    std::vector<std::pair<int, int>> runs;
    if (!s || s->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(s)) return runs;
    const auto* base = static_cast<const Uint8*>(s->pixels);
    constexpr int alpha = 3;  // RGBA32 is in byte order
    runs.reserve(static_cast<size_t>(s->h));
    // The alpha byte within a pixel read as one word.
    constexpr Uint32 alphaBits = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 0xFF000000u : 0x000000FFu;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = base + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
        // Most rows are wholly opaque or wholly clear: tell those with one pass the compiler vectorises.
        Uint32 all = 0xFFFFFFFFu, any = 0;
        for (int x = 0; x < s->w; ++x) {
            Uint32 v;
            std::memcpy(&v, row + 4 * static_cast<size_t>(x), sizeof v);
            all &= v;
            any |= v;
        }
        if ((all & alphaBits) == alphaBits) {
            runs.emplace_back(0, s->w);
            continue;
        }
        if ((any & alphaBits) != alphaBits) {  // no pixel of full alpha
            runs.emplace_back(0, 0);
            continue;
        }
        const Uint8* p = row + alpha;
        std::pair<int, int> best{0, 0};
        int start = -1;
        for (int x = 0; x <= s->w; ++x) {
            const bool solid = x < s->w && p[4 * x] == 255;
            if (solid && start < 0) start = x;
            if (!solid && start >= 0) {
                if (x - start > best.second - best.first) best = {start, x};
                start = -1;
            }
        }
        runs.push_back(best);
    }
    return runs;
}
// Why the bytes are not a PNG picture of a texture's size (signature, then the header chunk's width and height),
// or "" when they may be one.
std::string PngProblem(const void* data, size_t size)
{
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* b = static_cast<const unsigned char*>(data);
    if (!data || size < 24 || std::memcmp(b, kSignature, sizeof kSignature) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0)
        return "neither a packed picture nor a PNG picture";
    if (size > static_cast<size_t>(INT_MAX)) return "the picture is too large (" + std::to_string(size) + " bytes)";
    auto be32 = [b](size_t at) {
        return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
            static_cast<uint32_t>(b[at + 2]) << 8 | static_cast<uint32_t>(b[at + 3]);
    };
    const uint32_t w = be32(16), h = be32(20);
    if (w < 1 || h < 1 || w > PixelPayload::kMaxSide || h > PixelPayload::kMaxSide)
        return "the PNG picture's size " + std::to_string(w) + " x " + std::to_string(h) + " is out of range (1 to " +
            std::to_string(PixelPayload::kMaxSide) + " each)";
    return "";
}

// The picture in `data`, decoded; throws naming the asset on failure.
SDL_Surface* DecodePicture(const void* data, size_t size, const std::string& bundle, const std::string& name)
{
    if (PixelPayload::Is(data, size)) {
        std::string why;
        SDL_Surface* s = PixelPayload::Decode(data, size, why);
        if (!s) throw std::runtime_error("cannot decode texture " + bundle + " " + name + ": " + why);
        return s;
    }
    // Only PNG besides packed pictures (what the packer stores), and of a size a texture can have: the image
    // library would read any of its formats and allocate whatever a header claims.
    const std::string refused = PngProblem(data, size);
    if (!refused.empty()) throw std::runtime_error("cannot decode texture " + bundle + " " + name + ": " + refused);
    std::string noLibrary;
    const ImageLibrary* image = ImageLibrary::Get(&noLibrary);
    if (!image) throw std::runtime_error("cannot decode texture " + bundle + " " + name + ": " + noLibrary);
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* s = rw ? image->LoadRW(rw, 1) : nullptr;
    if (!s) throw std::runtime_error("cannot decode texture " + bundle + " " + name + ": " + SDL_GetError());
    return s;
}

SDL_Surface* AsRgba(SDL_Surface* s)
{
    if (s && s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        s = c;
    }
    return s;
}

bool IsSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// A surface over the pixels of a streaming RGBA32 texture of a software renderer, which keeps them in one place for
// the texture's life (locking hands them out; unlocking writes nothing back), or null.
SDL_Surface* ViewOf(SDL_Texture* texture, int w, int h)
{
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        format != SDL_PIXELFORMAT_RGBA32 || tw != w || th != h)
        return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
    SDL_UnlockTexture(texture);
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_RGBA32);
}

std::int64_t releaseAskedAt = -1;  // main thread

}  // namespace

Texture::Texture(std::string bundle, std::string name, SDL_Surface* s)
    : Asset(std::move(bundle), std::move(name), AssetType::Texture), serial(++serials)
{
    Adopt(AsRgba(s), true);
}

void Texture::Adopt(SDL_Surface* s, bool keep)
{
    surface = s;
    if (!surface) return;
    width = surface->w;
    height = surface->h;
    analysed = false;
    Analyse(surface);
    if (keep) {
        Count(true);
        return;
    }
    FreeSurface();
}

void Texture::Analyse(const SDL_Surface* pixels) const
{
    if (analysed) return;
    analysed = true;
    std::vector<std::pair<int, int>> runs;
    if (pixels) {
        runs = OpaqueRuns(pixels);
    } else {
        runs.reserve(static_cast<size_t>(height));
        const bool read = ReadRows([&runs](int, SDL_Surface* rows) {
            const auto part = OpaqueRuns(rows);
            runs.insert(runs.end(), part.begin(), part.end());
            return !part.empty();
        });
        if (!read) runs.clear();  // unreadable: drawn blended, which is right for any pixels
    }
    TakeRuns(std::move(runs));
}

void Texture::TakeRuns(std::vector<std::pair<int, int>> runs) const
{
    analysed = true;
    const bool whole = runs.size() == static_cast<size_t>(height) && height > 0;
    opaque =
        whole && std::all_of(runs.begin(), runs.end(), [this](auto r) { return r.first == 0 && r.second == width; });
    if (opaque || !whole) runs.clear();
    opaqueRuns = std::move(runs);
}

void Texture::Count(bool on)
{
    if (on == resident) return;
    resident = on;
    if (!on) {
        totalBytes.fetch_sub(ByteSize());
        return;
    }
    const size_t total = totalBytes.fetch_add(ByteSize()) + ByteSize();
    if (total > kTotalBudgetBytes) Log::Warning("texture memory above 64 MB with " + BundleName() + " " + Name());
}

Texture::~Texture() { Release(); }

void Texture::FreeSurface()
{
    // A view frees only its wrapper; either waits for what the painter kept of it.
    gfx::FreeSurfaceAfterPixelOps(surface);
    surface = nullptr;
    surfaceIsView = false;
}

void Texture::ReleasePixels()
{
    if (packed.empty() || !resident) return;
    gfx::DestroyTextureAfterPixelOps(stretch.texture);
    stretch = {};
    FreeSurface();
    gfx::DestroyTextureAfterPixelOps(texture);
    texture = nullptr;
    owner = nullptr;
    Count(false);
}

bool Texture::Pack()
{
    if (!packed.empty()) return true;
    SDL_Surface* pixels = surface;
    SDL_Surface* view = nullptr;
    if (!pixels && texture) pixels = view = ViewOf(texture, width, height);
    if (!pixels || pixels->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(pixels)) {
        if (view) SDL_FreeSurface(view);
        return false;
    }
    std::string why;
    const std::vector<std::uint8_t> made =
        PixelPayload::Encode(pixels->pixels, pixels->w, pixels->h, pixels->pitch, why);
    if (view) SDL_FreeSurface(view);
    if (made.empty()) {
        Log::Warning("cannot pack texture " + Name() + ": " + why);
        return false;
    }
    const auto* b = reinterpret_cast<const std::byte*>(made.data());
    packed.assign(b, b + made.size());
    return true;
}

void Texture::Release()
{
    gfx::DestroyTextureAfterPixelOps(stretch.texture);
    stretch = {};
    FreeSurface();
    gfx::DestroyTextureAfterPixelOps(texture);
    texture = nullptr;
    Count(false);
    owner = nullptr;
    packed = Bytes();
    width = height = 0;
    opaque = false;
    opaqueRuns.clear();
    analysed = true;
}

void Texture::OnUnload() { Release(); }

std::shared_ptr<Texture> Texture::FromBytes(const void* data, size_t size, std::string bundle, std::string name)
{
    const auto* b = static_cast<const std::byte*>(data);
    return FromBytes(Bytes(b, b + (data ? size : 0)), std::move(bundle), std::move(name));
}

std::shared_ptr<Texture> Texture::FromBytes(Bytes bytes, std::string bundle, std::string name)
{
    if (PixelPayload::Is(bytes.data(), bytes.size())) {
        // Checked around its pixels only: most pictures of a bundle are never drawn in a run (or not at start-up),
        // so they are decoded, and looked at for their opaque parts, when first drawn.
        int w = 0, h = 0;
        std::string why;
        if (!PixelPayload::Check(bytes.data(), bytes.size(), w, h, why))
            throw std::runtime_error("cannot decode texture " + bundle + " " + name + ": " + why);
        auto t = std::make_shared<Texture>(std::move(bundle), std::move(name), nullptr);
        t->width = w;
        t->height = h;
        t->analysed = false;
        t->packed = std::move(bytes);
        return t;
    }
    SDL_Surface* s = AsRgba(DecodePicture(bytes.data(), bytes.size(), bundle, name));
    if (!s) throw std::runtime_error("cannot decode texture " + bundle + " " + name + ": " + SDL_GetError());
    auto t = std::make_shared<Texture>(std::move(bundle), std::move(name), nullptr);
    // Checked and analysed: until it is drawn the picture takes only its packed bytes.
    t->Adopt(s, false);
    t->packed = std::move(bytes);
    return t;
}

bool Texture::Decode()
{
    if (surface) return true;
    if (packed.empty()) return false;
    SDL_Surface* s = nullptr;
    try {
        s = AsRgba(DecodePicture(packed.data(), packed.size(), BundleName(), Name()));
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return false;
    }
    if (!s || s->w != width || s->h != height) {
        if (s) SDL_FreeSurface(s);
        Log::Error("cannot decode texture " + BundleName() + " " + Name() + ": its size changed");
        return false;
    }
    surface = s;
    ++decodes;
    Analyse(surface);
    Count(true);
    return true;
}

std::shared_ptr<Texture> Texture::Solid(int w, int h, uint32_t rgba, std::string name)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error(std::string("cannot create surface: ") + SDL_GetError());
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF));
    return std::make_shared<Texture>("", std::move(name), s);
}

void Texture::ReleaseUndrawn()
{
    // A second ask before the first is done keeps the earlier frame: what neither frame after it drew goes.
    if (releaseAskedAt < 0) releaseAskedAt = Time::FrameCount();
}

SDL_Texture* Texture::Get(SDL_Renderer* renderer)
{
    const std::int64_t now = Time::FrameCount();
    // Asked in frame F: at the first draw of frame F + 2, what frame F + 1 did not draw goes (whether the ask came
    // before or after frame F's own drawing).
    if (releaseAskedAt >= 0 && now > releaseAskedAt + 1) {
        // What the frame kept so far is drawn first, so that the pixels let go of are freed now, before the frame
        // decodes others, and not at its end.
        gfx::PixelQueue::SettleActive();
        const std::int64_t asked = releaseAskedAt;
        releaseAskedAt = -1;
        TextureRegistry::ForEach([this, asked](Texture& t) {
            if (&t != this && t.lastDrawn <= asked) t.ReleasePixels();
        });
        // What was freed, here and since the bundles loaded (their workers' heaps included), goes back to the
        // system instead of staying with the process.
        GiveBackFreedMemory();
    }
    lastDrawn = now;
    if (texture && owner == renderer) return texture;
    if (texture) {
        // Another renderer: the last one may be gone, and its textures with it (a renderer frees its own), so the
        // old texture is left to it and the pixels are decoded again.
        if (surfaceIsView) FreeSurface();
        if (stretch.owner != renderer) stretch = {};
        texture = nullptr;
        owner = nullptr;
    }
    // Packed pixels go straight into a software renderer's texture: no decoded copy beside it.
    if (surface || !IsSoftware(renderer) || !PixelPayload::Is(packed.data(), packed.size()) || !DecodeOnto(renderer)) {
        if (!Decode()) return nullptr;
        Count(true);
        texture = Upload(renderer, surface);
        owner = renderer;
        if (!texture) {
            Log::Error("cannot upload texture " + BundleName() + " " + Name() + ": " + SDL_GetError());
            return nullptr;
        }
    }
    // The painter reads the mode back (an opaque texture is copied, not blended) and finds this picture's
    // opaque parts through the user data.
    SDL_SetTextureBlendMode(texture, IsOpaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureUserData(texture, this);
    // Kept once when it can be decoded again: a software renderer's texture holds the pixels the painter reads,
    // and elsewhere none are needed beside the device texture. A picture made in code keeps its own.
    if (packed.empty()) return texture;
    // One kept on the renderer alone stays so when decoded again (the painter draws such a one the same way).
    if (!IsSoftware(renderer) || deviceOnly) {
        FreeSurface();
    } else if (!surfaceIsView) {
        if (SDL_Surface* view = ViewOf(texture, width, height)) {
            FreeSurface();
            surface = view;
            surfaceIsView = true;
        }
    }
    return texture;
}

SDL_Texture* Texture::UploadSurface(SDL_Renderer* renderer, SDL_Surface* surface)
{
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32 || !IsSoftware(renderer)) return Upload(renderer, surface);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Texture* made = Upload(renderer, rgba);
    SDL_FreeSurface(rgba);
    return made;
}

size_t Texture::TotalBytes() { return totalBytes.load(); }

void Texture::GiveBackFreedMemory()
{
    // Large templates already instantiated are kept compact from now on (they trim what they free when done).
    ObjectTemplate::CompactAsked();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

bool Texture::IsOpaqueIn(int x, int y, int w, int h) const
{
    Analyse();
    if (opaque) return true;
    const int x0 = std::max(x, 0), x1 = std::min(x + w, width), y0 = std::max(y, 0), y1 = std::min(y + h, height);
    if (x1 <= x0 || y1 <= y0 || static_cast<size_t>(y1) > opaqueRuns.size()) return false;
    for (int row = y0; row < y1; ++row) {
        const auto [first, end] = opaqueRuns[static_cast<size_t>(row)];
        if (first > x0 || end < x1) return false;
    }
    return true;
}

SDL_Texture* Texture::Stretched(SDL_Renderer* renderer, int x, int y, int w, int h, int outW, int outH)
{
    if (stretch.texture && stretch.owner == renderer && stretch.x == x && stretch.y == y && stretch.w == w &&
        stretch.h == h && stretch.outW == outW && stretch.outH == outH)
        return stretch.texture;
    // Another renderer's is its own.
    if (stretch.texture && stretch.owner == renderer) gfx::DestroyTextureAfterPixelOps(stretch.texture);
    stretch = {};
    SDL_Texture* made = MakeStretched(renderer, x, y, w, h, outW, outH, 0xFFFFFFFFu);
    if (!made) return nullptr;
    stretch = {made, renderer, x, y, w, h, outW, outH};
    return made;
}

namespace {
constexpr int kStripRows = 32;

// Hands `each` the rows of a w x h RGBA32 picture a strip at a time, through one strip surface, until it returns
// false; false when the strip cannot be made or `each` refused.
bool ForEachStrip(int w, int h, const std::function<bool(int y, SDL_Surface* rows)>& each)
{
    SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, w, std::min(h, kStripRows), 32, SDL_PIXELFORMAT_RGBA32);
    if (!strip) return false;
    bool ok = true;
    for (int y = 0; ok && y < h; y += kStripRows) {
        const int n = std::min(kStripRows, h - y);
        SDL_Surface* rows = n == strip->h
            ? strip
            : SDL_CreateRGBSurfaceWithFormatFrom(strip->pixels, w, n, 32, strip->pitch, SDL_PIXELFORMAT_RGBA32);
        ok = rows && each(y, rows);
        if (rows && rows != strip) SDL_FreeSurface(rows);
    }
    SDL_FreeSurface(strip);
    return ok;
}
}  // namespace

std::shared_ptr<Texture> Texture::FromRows(std::string name, int w, int h,
                                           const std::function<bool(int y, SDL_Surface* strip)>& fill)
{
    PixelPayload::Packer packer(w, h);
    if (!packer.Error().empty()) {
        Log::Warning("cannot pack texture " + name + ": " + packer.Error());
        return nullptr;
    }
    std::vector<std::pair<int, int>> runs;
    runs.reserve(static_cast<size_t>(h));
    const bool ok = ForEachStrip(w, h, [&](int y, SDL_Surface* rows) {
        if (!fill(y, rows) || !packer.Add(rows->pixels, rows->h, rows->pitch)) return false;
        const auto part = OpaqueRuns(rows);
        runs.insert(runs.end(), part.begin(), part.end());
        return true;
    });
    std::vector<std::uint8_t> bytes = ok ? packer.Finish() : std::vector<std::uint8_t>{};
    if (bytes.empty()) {
        if (!packer.Error().empty()) Log::Warning("cannot pack texture " + name + ": " + packer.Error());
        return nullptr;
    }
    auto t = std::make_shared<Texture>("", std::move(name), nullptr);
    t->width = w;
    t->height = h;
    t->TakeRuns(std::move(runs));
    const auto* b = reinterpret_cast<const std::byte*>(bytes.data());
    t->packed.assign(b, b + bytes.size());
    t->deviceOnly = true;
    return t;
}

bool Texture::ReadRows(const std::function<bool(int y, SDL_Surface* rows)>& use) const
{
    if (PixelPayload::Is(packed.data(), packed.size())) {
        PixelPayload::Unpacker unpacker(packed.data(), packed.size());
        if (!unpacker.Error().empty() || unpacker.Width() != width || unpacker.Height() != height) return false;
        const bool ok = ForEachStrip(width, height, [&](int y, SDL_Surface* rows) {
            return unpacker.Next(rows->pixels, rows->h, rows->pitch) && use(y, rows);
        });
        if (!unpacker.Error().empty()) Log::Error("cannot decode texture " + Name() + ": " + unpacker.Error());
        return ok;
    }
    if (surface) return use(0, surface);
    SDL_Surface* view = texture ? ViewOf(texture, width, height) : nullptr;
    if (!view) return false;
    const bool ok = use(0, view);
    SDL_FreeSurface(view);
    return ok;
}

bool Texture::DecodeOnto(SDL_Renderer* renderer)
{
    SDL_Texture* device =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    SDL_Surface* view = device ? ViewOf(device, width, height) : nullptr;
    PixelPayload::Unpacker unpacker(packed.data(), packed.size());
    const bool ok = view && unpacker.Error().empty() && unpacker.Width() == width && unpacker.Height() == height &&
        unpacker.Next(view->pixels, height, view->pitch);
    if (!ok) {
        if (!unpacker.Error().empty())
            Log::Error("cannot decode texture " + BundleName() + " " + Name() + ": " + unpacker.Error());
        if (view) SDL_FreeSurface(view);
        if (device) SDL_DestroyTexture(device);
        return false;
    }
    surface = view;
    surfaceIsView = true;
    texture = device;
    owner = renderer;
    ++decodes;
    Analyse(surface);
    Count(true);
    return true;
}

std::shared_ptr<Texture> Texture::DrawnOn(SDL_Renderer* renderer, int w, int h, std::string name,
                                          const std::function<bool(SDL_Surface* pixels)>& draw)
{
    if (!renderer || w <= 0 || h <= 0 || !IsSoftware(renderer)) return nullptr;
    SDL_Texture* device = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    SDL_Surface* view = device ? ViewOf(device, w, h) : nullptr;
    if (!view || !draw(view)) {
        if (view) SDL_FreeSurface(view);
        if (device) SDL_DestroyTexture(device);
        return nullptr;
    }
    auto made = std::make_shared<Texture>("", std::move(name), nullptr);
    made->Adopt(view, true);
    made->surfaceIsView = true;
    made->texture = device;
    made->owner = renderer;
    made->deviceOnly = true;
    made->FreeSurface();  // the view alone: the pixels are the texture's
    SDL_SetTextureBlendMode(device, made->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureUserData(device, made.get());
    return made;
}

bool Texture::KeepOnlyOn(SDL_Renderer* renderer)
{
    if (!Get(renderer)) return false;
    deviceOnly = true;
    if (!surfaceIsView) FreeSurface();
    return true;
}

SDL_Texture* Texture::MakeStretched(SDL_Renderer* renderer, int x, int y, int w, int h, int outW, int outH,
                                    std::uint32_t tint, std::vector<gfx::RowSpan>* rows) const
{
    if (!surface || w <= 0 || h <= 0) return nullptr;
    const SDL_Rect from{x, y, w, h};
    SDL_Texture* made = StretchSurface(renderer, surface, &from, outW, outH, tint, rows);
    if (made && IsOpaque() && (tint & 0xFF) == 0xFF) SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
    return made;
}

SDL_Texture* Texture::StretchSurface(SDL_Renderer* renderer, SDL_Surface* source, const SDL_Rect* from, int outW,
                                     int outH, std::uint32_t tint, std::vector<gfx::RowSpan>* rows)
{
    constexpr long long kMostPixels = 4ll << 20;  // 16 MB
    if (!source || outW <= 0 || outH <= 0 || static_cast<long long>(outW) * outH > kMostPixels) return nullptr;
    // An untinted stretch between two pictures of one format takes SDL's fast nearest stretch, and a picture of
    // another 32-bit format (rendered text) its slow general blit: stretch such a one within its own format and
    // convert the result, which gives the same pixels.
    const bool apart = tint == 0xFFFFFFFFu && source->format->format != SDL_PIXELFORMAT_RGBA32 &&
        source->format->BytesPerPixel == 4 && !SDL_ISPIXELFORMAT_INDEXED(source->format->format);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(
        0, outW, outH, 32, apart ? source->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    if (!out) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(source, &mode);
    // The texels as they are (nearest, as a software renderer stretches), tinted.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(source, tint >> 24, (tint >> 16) & 0xFF, (tint >> 8) & 0xFF);
    SDL_SetSurfaceAlphaMod(source, tint & 0xFF);
    bool ok = SDL_BlitScaled(source, from, out, nullptr) == 0;
    SDL_SetSurfaceColorMod(source, 255, 255, 255);
    SDL_SetSurfaceAlphaMod(source, 255);
    SDL_SetSurfaceBlendMode(source, mode);
    if (ok && apart) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(out, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(out);
        out = converted;
        if (!out) return nullptr;
    }
    SDL_Texture* made = ok ? Upload(renderer, out) : nullptr;
    if (made && rows) *rows = gfx::RowSpansOf(out);
    SDL_FreeSurface(out);
    if (made) SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}

bool Texture::IsPowerOfTwo() const
{
    auto p2 = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    return p2(width) && p2(height);
}

}  // namespace engine
