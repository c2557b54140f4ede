#include "engine/render/StretchCache.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_map>

#include "engine/core/Time.h"
#include "engine/render/PixelQueue.h"
#include "engine/render/Texture.h"

namespace engine {

// A prepared copy, shared by every drawer of the same part at the same size and tint on one renderer.
struct StretchCache::Shared {
    struct Hash {
        std::size_t operator()(const Key& k) const
        {
            std::uint64_t v = k.picture * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<std::uintptr_t>(k.owner);
            for (const std::uint64_t part :
                 {std::uint64_t(std::uint32_t(k.src.x)) << 32 | std::uint32_t(k.src.y),
                  std::uint64_t(std::uint32_t(k.src.w)) << 32 | std::uint32_t(k.src.h),
                  std::uint64_t(std::uint32_t(k.w)) << 32 | std::uint32_t(k.h), std::uint64_t(k.tint)})
                v = (v ^ part) * 0x100000001B3ull;
            return static_cast<std::size_t>(v ^ v >> 29);
        }
    };
    Key key;
    SDL_Texture* texture = nullptr;
    // Blending costs several plain copies: the opaque runs of the copy's rows are drawn apart, and its wholly
    // transparent rows and margins not at all.
    std::vector<gfx::CopyPart> parts;
    ~Shared();
};

namespace {

// The copies alive, by what they show (main thread). Never destroyed: a drawer may outlive static destruction.
std::unordered_map<StretchCache::Key, std::weak_ptr<const StretchCache::Shared>, StretchCache::Shared::Hash>&
SharedCopies()
{
    static auto* copies = new std::unordered_map<StretchCache::Key, std::weak_ptr<const StretchCache::Shared>,
                                                 StretchCache::Shared::Hash>();
    return *copies;
}
std::size_t liveCopies = 0;  // main thread

// Enough for the nine patches of a sliced picture, twice over (a size or tint that changes leaves its old
// copies behind until the next sweep).
constexpr std::size_t kMostEntries = 18;

// The parts to copy `src` of a picture in (rectangles of src), from the spans of its rows; the whole of it, blended,
// when its pixels cannot be read.
std::vector<gfx::CopyPart> PartsOf(const Texture& picture, IntRect src)
{
    const SDL_Surface* s = picture.Pixels();
    std::vector<gfx::CopyPart> whole{{IntRect{0, 0, src.w, src.h}, false}};
    if (!s || s->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(s) || src.x < 0 || src.y < 0 ||
        src.x + src.w > s->w || src.y + src.h > s->h)
        return whole;
    SDL_Surface* part =
        SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(s->pixels) + src.y * s->pitch + src.x * 4, src.w, src.h,
                                           32, s->pitch, SDL_PIXELFORMAT_RGBA32);
    if (!part) return whole;
    const std::vector<gfx::RowSpan> rows = gfx::RowSpansOf(part);
    SDL_FreeSurface(part);
    return rows.size() == static_cast<std::size_t>(src.h) ? gfx::CopyPartsOf(rows, src.w) : whole;
}

// Whether every texel of `src` of the picture is the same (its RGBA bytes in `rgba`); false when its pixels cannot be
// read.
bool OneColour(const Texture& picture, IntRect src, std::uint32_t& rgba)
{
    const SDL_Surface* s = picture.Pixels();
    if (!s || s->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(s) || src.w <= 0 || src.h <= 0 || src.x < 0 ||
        src.y < 0 || src.x + src.w > s->w || src.y + src.h > s->h)
        return false;
    const auto* base = static_cast<const Uint8*>(s->pixels);
    const Uint32 first = *reinterpret_cast<const Uint32*>(base + src.y * s->pitch + src.x * 4);
    for (int y = src.y; y < src.y + src.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(base + y * s->pitch) + src.x;
        for (int x = 0; x < src.w; ++x)
            if (row[x] != first) return false;
    }
    Uint8 r, g, b, a;
    SDL_GetRGBA(first, s->format, &r, &g, &b, &a);
    rgba = static_cast<std::uint32_t>(r) << 24 | static_cast<std::uint32_t>(g) << 16 |
        static_cast<std::uint32_t>(b) << 8 | a;
    return true;
}

// A one-colour texel modulated by the tint, as the renderer modulates a copy's texels.
Color Modulated(std::uint32_t rgba, std::uint32_t tint)
{
    auto channel = [&](int shift) {
        return static_cast<float>(((rgba >> shift) & 0xFF) * ((tint >> shift) & 0xFF) / 255) / 255.0f;
    };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace

StretchCache::Shared::~Shared()
{
    gfx::DestroyTextureAfterPixelOps(texture);
    --liveCopies;
    auto& copies = SharedCopies();
    if (auto it = copies.find(key); it != copies.end() && it->second.expired()) copies.erase(it);
}

std::size_t StretchCache::LiveCopies() { return liveCopies; }

const StretchCache::Shared* StretchCache::CopyFor(Entry& e, Texture& picture)
{
    const Key& key = e.key;
    auto& copies = SharedCopies();
    if (auto it = copies.find(key); it != copies.end())
        if (auto held = it->second.lock()) {
            e.copy = std::move(held);
            return e.copy.get();
        }
    std::vector<gfx::RowSpan> rows;
    SDL_Texture* made =
        picture.MakeStretched(key.owner, key.src.x, key.src.y, key.src.w, key.src.h, key.w, key.h, key.tint, &rows);
    if (!made) return nullptr;
    auto copy = std::make_shared<Shared>();
    ++liveCopies;
    copy->key = key;
    copy->texture = made;
    copy->parts = rows.size() == static_cast<std::size_t>(key.h)
        ? gfx::CopyPartsOf(rows, key.w)
        : std::vector<gfx::CopyPart>{{IntRect{0, 0, key.w, key.h}, false}};
    copies[key] = copy;
    e.copy = std::move(copy);
    return e.copy.get();
}

void StretchCache::LetIdleCopiesGo(std::int64_t now)
{
    if (checkedAt == now) return;
    checkedAt = now;
    for (Entry& e : entries)
        if (e.copy && now - e.lastDrawn > kIdleFrames) e.copy.reset();
}

bool SoftwarePixelSize(SDL_Renderer* renderer, const gfx::Pt q[4], int& w, int& h)
{
    const bool upright = q[0].y == q[1].y && q[3].y == q[2].y && q[0].x == q[3].x && q[1].x == q[2].x &&
        q[1].x > q[0].x && q[3].y > q[0].y;
    SDL_RendererInfo info;
    if (!upright || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    w = static_cast<int>((q[1].x - q[0].x) * sx);
    h = static_cast<int>((q[3].y - q[0].y) * sy);
    return w > 0 && h > 0;
}

void StretchCache::Clear() { entries.clear(); }

std::size_t StretchCache::Copies() const
{
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.copy != nullptr; }));
}

void StretchCache::Draw(gfx::Painter& painter, Texture& picture, SDL_Texture* texture, IntRect src, const gfx::Pt q[4],
                        Color c)
{
    SDL_Renderer* renderer = painter.Renderer();
    const std::uint32_t tint = ColorBytes(c);
    int w = 0, h = 0;
    if ((tint & 0xFF) == 0 || !SoftwarePixelSize(renderer, q, w, h)) {
        painter.DrawQuad(texture, picture.Width(), picture.Height(), src, q, c);
        return;
    }
    const bool oneToOne = w == src.w && h == src.h && tint == 0xFFFFFFFFu;
    if (oneToOne && picture.IsOpaqueIn(src.x, src.y, src.w, src.h)) {
        painter.DrawQuad(texture, picture.Width(), picture.Height(), src, q, c);  // one plain copy
        return;
    }
    const std::int64_t now = Time::FrameCount();
    LetIdleCopiesGo(now);
    const Key key{picture.Serial(), renderer, src, w, h, tint};
    auto NewEntry = [&] {
        Entry e;
        e.key = key;
        e.lastDrawn = now;
        e.used = true;
        return e;
    };
    Entry* seen = nullptr;
    for (Entry& e : entries)
        if (e.key == key) {
            e.used = true;
            e.lastDrawn = now;
            if (e.flat) {
                painter.FillQuad(q, Modulated(e.flatColor, tint));
                return;
            }
            if (oneToOne) {
                painter.DrawPictureParts(picture, texture, src, q, e.parts);
                return;
            }
            if (!e.copy) {
                seen = &e;
                break;
            }
            painter.DrawCopyParts(e.copy->texture, w, h, q, e.copy->parts);
            return;
        }
    if (seen) {
        // Asked for at this size and tint a second time: the drawer has settled, so its copy pays off.
        const Shared* copy = CopyFor(*seen, picture);
        if (!copy) {
            painter.DrawQuad(texture, picture.Width(), picture.Height(), src, q, c);
            return;
        }
        painter.DrawCopyParts(copy->texture, w, h, q, copy->parts);
        return;
    }
    if (entries.size() >= kMostEntries) {
        // Keep what was drawn since the last sweep; a drawer whose size or tint keeps changing starts afresh.
        std::vector<Entry> kept;
        for (Entry& e : entries)
            if (e.used) {
                e.used = false;
                kept.push_back(std::move(e));
            }
        entries.swap(kept);
        if (entries.size() >= kMostEntries) Clear();
    }
    if (std::uint32_t rgba = 0; OneColour(picture, src, rgba)) {
        // A shade or a plain panel: every pixel it covers takes the same colour, which the painter fills.
        entries.push_back(NewEntry());
        entries.back().flat = true;
        entries.back().flatColor = rgba;
        painter.FillQuad(q, Modulated(rgba, tint));
        return;
    }
    if (oneToOne) {
        // Copied one to one from the picture itself, in the parts its rows' spans give (no copy is made).
        entries.push_back(NewEntry());
        entries.back().parts = PartsOf(picture, src);
        painter.DrawPictureParts(picture, texture, src, q, entries.back().parts);
        return;
    }
    // First sight of this size and tint: drawn straight from the picture. A drawer whose size or tint changes
    // every frame (a pulse, a fade) would otherwise make a copy every frame and draw it once.
    entries.push_back(NewEntry());
    painter.DrawQuad(texture, picture.Width(), picture.Height(), src, q, c);
}

}  // namespace engine
