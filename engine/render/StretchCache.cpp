#include "engine/render/StretchCache.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

namespace {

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
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(s->pixels) + src.y * s->pitch + src.x * 4,
                                                           src.w, src.h, 32, s->pitch, SDL_PIXELFORMAT_RGBA32);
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
    if (!s || s->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(s) || src.w <= 0 || src.h <= 0 ||
        src.x < 0 || src.y < 0 || src.x + src.w > s->w || src.y + src.h > s->h)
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

void StretchCache::Clear()
{
    for (Entry& e : entries)
        if (e.copy) SDL_DestroyTexture(e.copy);
    entries.clear();
}

std::size_t StretchCache::Copies() const
{
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.copy; }));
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
    Entry* seen = nullptr;
    for (Entry& e : entries)
        if (e.picture == &picture && e.owner == renderer && e.src.x == src.x && e.src.y == src.y && e.src.w == src.w &&
            e.src.h == src.h && e.w == w && e.h == h && e.tint == tint) {
            e.used = true;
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
            painter.DrawCopyParts(e.copy, w, h, q, e.parts);
            return;
        }
    if (seen) {
        // Asked for at this size and tint a second time: the drawer has settled, so its copy pays off.
        std::vector<gfx::RowSpan> rows;
        seen->copy = picture.MakeStretched(renderer, src.x, src.y, src.w, src.h, w, h, tint, &rows);
        if (!seen->copy) {
            painter.DrawQuad(texture, picture.Width(), picture.Height(), src, q, c);
            return;
        }
        seen->parts = rows.size() == static_cast<std::size_t>(h)
            ? gfx::CopyPartsOf(rows, w)
            : std::vector<gfx::CopyPart>{{IntRect{0, 0, w, h}, false}};
        painter.DrawCopyParts(seen->copy, w, h, q, seen->parts);
        return;
    }
    if (entries.size() >= kMostEntries) {
        // Keep what was drawn since the last sweep; a drawer whose size or tint keeps changing starts afresh.
        std::vector<Entry> kept;
        for (Entry& e : entries)
            if (e.used) {
                e.used = false;
                kept.push_back(e);
            } else if (e.copy) {
                SDL_DestroyTexture(e.copy);
            }
        entries.swap(kept);
        if (entries.size() >= kMostEntries) Clear();
    }
    if (std::uint32_t rgba = 0; OneColour(picture, src, rgba)) {
        // A shade or a plain panel: every pixel it covers takes the same colour, which the painter fills.
        Entry e{&picture, renderer, src, w, h, tint, nullptr, true, true, rgba, {}};
        entries.push_back(std::move(e));
        painter.FillQuad(q, Modulated(rgba, tint));
        return;
    }
    if (oneToOne) {
        // Copied one to one from the picture itself, in the parts its rows' spans give (no copy is made).
        Entry e{&picture, renderer, src, w, h, tint, nullptr, true, false, 0, {}};
        e.parts = PartsOf(picture, src);
        entries.push_back(std::move(e));
        painter.DrawPictureParts(picture, texture, src, q, entries.back().parts);
        return;
    }
    // First sight of this size and tint: drawn straight from the picture. A drawer whose size or tint changes
    // every frame (a pulse, a fade) would otherwise make a copy every frame and draw it once.
    entries.push_back(Entry{&picture, renderer, src, w, h, tint, nullptr, true, false, 0, {}});
    painter.DrawQuad(texture, picture.Width(), picture.Height(), src, q, c);
}

}  // namespace engine
