#include "engine/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

#include "engine/backend/Backend.h"
#include "engine/render/PixelBlit.h"
#include "engine/render/Texture.h"
#include "engine/render/TriangleFill.h"

namespace engine::gfx {

Affine Affine::operator*(const Affine& o) const
{
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const
{
    float det = Determinant();
    if (det == 0 || !std::isfinite(det)) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::TRS(float x, float y, float deg, float sx, float sy)
{
    float r = deg * 3.14159265358979f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    if (deg == 0) cs = 1, sn = 0;
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}

namespace {

SDL_Color ToSdl(Color c) { return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)}; }

SDL_FPoint ToSdl(Pt p, int height) { return {p.x, static_cast<float>(height) - p.y}; }

// Opaque textures carry no blending (Texture::Get), others blend. A draw that needs the other mode sets it for
// that one draw: a translucent tint or a rotated copy (whose corners lie outside the picture) blends, a copy of
// an opaque part of a picture does not.
class BlendFor {
public:
    BlendFor(SDL_Texture* texture, SDL_BlendMode wanted)
    {
        SDL_BlendMode mode = wanted;
        if (texture && SDL_GetTextureBlendMode(texture, &mode) == 0 && mode != wanted) {
            SDL_SetTextureBlendMode(texture, wanted);
            restore = texture;
            previous = mode;
        }
    }
    ~BlendFor()
    {
        if (restore) SDL_SetTextureBlendMode(restore, previous);
    }
    BlendFor(const BlendFor&) = delete;
    BlendFor& operator=(const BlendFor&) = delete;

private:
    SDL_Texture* restore = nullptr;
    SDL_BlendMode previous = SDL_BLENDMODE_BLEND;
};

// A copy that a software renderer draws by stretching the whole source into a temporary picture of the
// destination's pixel size (because it is scaled and overflows the target); that size in outW x outH.
bool OverflowingStretch(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& s, const SDL_FRect& d, int& outW,
                        int& outH)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(texture, &scaleMode) != 0 || scaleMode != SDL_ScaleModeNearest) return false;
    SDL_Rect view{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer, &view);
    if (view.x != 0 || view.y != 0) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // As the renderer rounds the destination into pixels.
    const int x = static_cast<int>(d.x * sx), y = static_cast<int>(d.y * sy);
    outW = static_cast<int>(d.w * sx), outH = static_cast<int>(d.h * sy);
    if (outW <= 0 || outH <= 0 || (outW == s.w && outH == s.h)) return false;
    return x < 0 || y < 0 || x + outW > w || y + outH > h;
}

bool CoversScreen(const SDL_FRect& d, int width, int height)
{
    return d.x <= 0 && d.y <= 0 && d.x + d.w >= static_cast<float>(width) && d.y + d.h >= static_cast<float>(height);
}

// Whether points (screen space, y up) lie wholly beside the logical screen. The software target walks a shape's
// whole extent even when none of it lands, so the farms beside the one in view would cost as much as it does.
template <class PointOf>
bool WhollyOffScreen(std::size_t count, PointOf point, int width, int height)
{
    if (count == 0) return true;
    float x0 = point(0).x, x1 = x0, y0 = point(0).y, y1 = y0;
    for (std::size_t i = 1; i < count; ++i) {
        const Pt q = point(i);
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    // NaN corners fail every comparison and are drawn as before.
    return x1 < 0 || y1 < 0 || x0 > static_cast<float>(width) || y0 > static_cast<float>(height);
}

// The part of `src` that lands on the logical screen when copied to `d` (SDL coordinates, y down), one pixel
// wider on each side for filtering.
IntRect VisibleSource(const SDL_Rect& src, const SDL_FRect& d, int flip, int width, int height)
{
    const float sw = static_cast<float>(width), sh = static_cast<float>(height);
    float fx0 = (std::max(d.x, 0.0f) - d.x) / d.w, fx1 = (std::min(d.x + d.w, sw) - d.x) / d.w;
    float fy0 = (std::max(d.y, 0.0f) - d.y) / d.h, fy1 = (std::min(d.y + d.h, sh) - d.y) / d.h;
    if (flip & SDL_FLIP_HORIZONTAL) std::tie(fx0, fx1) = std::pair(1 - fx1, 1 - fx0);
    if (flip & SDL_FLIP_VERTICAL) std::tie(fy0, fy1) = std::pair(1 - fy1, 1 - fy0);
    const int x0 = src.x + static_cast<int>(std::floor(fx0 * static_cast<float>(src.w))) - 1;
    const int x1 = src.x + static_cast<int>(std::ceil(fx1 * static_cast<float>(src.w))) + 1;
    const int y0 = src.y + static_cast<int>(std::floor(fy0 * static_cast<float>(src.h))) - 1;
    const int y1 = src.y + static_cast<int>(std::ceil(fy1 * static_cast<float>(src.h))) + 1;
    const int cx0 = std::max(x0, src.x), cx1 = std::min(x1, src.x + src.w);
    const int cy0 = std::max(y0, src.y), cy1 = std::min(y1, src.y + src.h);
    return {cx0, cy0, cx1 - cx0, cy1 - cy0};
}

Tint TintOf(Color c) { return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)}; }

// The software target's pixels within the viewport (the renderer clips to it), once what the renderer has queued
// has landed: the painter's own filling comes after it.
PixelBlock ScreenPixels(SDL_Renderer* renderer, SDL_Surface* target, float sx, float sy)
{
    SDL_RenderFlush(renderer);
    SDL_Rect view{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer, &view);
    return {static_cast<std::uint8_t*>(target->pixels), target->pitch,
            std::min(target->w, static_cast<int>(static_cast<float>(view.w) * sx)),
            std::min(target->h, static_cast<int>(static_cast<float>(view.h) * sy))};
}

// The pixels of a texture the painter may read on a software target: a picture's own decoded pixels, or those of a
// streaming texture (a software renderer hands out its surface when one is locked), while this lives.
class TexturePixels {
public:
    TexturePixels(SDL_Texture* texture, int w, int h)
    {
        if (const auto* picture = static_cast<const engine::Texture*>(SDL_GetTextureUserData(texture))) {
            const SDL_Surface* s = picture->Pixels();
            if (s && s->w == w && s->h == h && s->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(s))
                block = {static_cast<std::uint8_t*>(s->pixels), s->pitch, w, h};
            return;
        }
        Uint32 format = 0;
        int access = 0, tw = 0, th = 0;
        if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
            format != SDL_PIXELFORMAT_RGBA32 || tw != w || th != h)
            return;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
        locked = texture;
        block = {static_cast<std::uint8_t*>(pixels), pitch, w, h};
    }
    ~TexturePixels()
    {
        if (locked) SDL_UnlockTexture(locked);
    }
    TexturePixels(const TexturePixels&) = delete;
    TexturePixels& operator=(const TexturePixels&) = delete;
    const PixelBlock* Block() const { return block.pixels ? &block : nullptr; }

private:
    SDL_Texture* locked = nullptr;
    PixelBlock block;
};

}  // namespace

std::vector<RowSpan> RowSpansOf(const SDL_Surface* s)
{
    std::vector<RowSpan> rows;
    if (!s || !s->format || s->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(s)) return rows;
    const auto* base = static_cast<const Uint8*>(s->pixels);
    constexpr int alpha = 3;  // RGBA32 is in byte order
    rows.reserve(static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
        const Uint8* p = base + static_cast<std::size_t>(y) * static_cast<std::size_t>(s->pitch) + alpha;
        RowSpan r;
        int first = -1, last = -1, start = -1;
        for (int x = 0; x <= s->w; ++x) {
            const Uint8 a = x < s->w ? p[4 * x] : 0;
            if (a != 0) {
                if (first < 0) first = x;
                last = x;
            }
            const bool solid = a == 255;
            if (solid && start < 0) start = x;
            if (!solid && start >= 0) {
                if (x - start > r.solid1 - r.solid0) r.solid0 = start, r.solid1 = x;
                start = -1;
            }
        }
        if (first >= 0) r.seen0 = first, r.seen1 = last + 1;
        rows.push_back(r);
    }
    return rows;
}

std::vector<CopyPart> CopyPartsOf(const std::vector<RowSpan>& rows, int width)
{
    // Costs in hundredths of a nanosecond, as measured on a software target: blending a pixel costs about six
    // times copying it, and a draw of its own about as much as blending 140 pixels.
    constexpr long long kBlend = 110, kCopy = 17, kDraw = 15000;
    constexpr int kMostRows = 96;  // rows one band may take (bounds the search)
    const int n = static_cast<int>(rows.size());
    enum class Band { Skip, Blend, Split };
    struct Step {
        long long cost = 0;
        int from = 0;
        Band band = Band::Skip;
        int v0 = 0, v1 = 0, o0 = 0, o1 = 0;
    };
    std::vector<Step> best(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        Step& b = best[static_cast<std::size_t>(i)];
        b.cost = -1;
        int v0 = width, v1 = 0, o0 = 0, o1 = width;
        bool seen = false;
        for (int j = i - 1; j >= 0 && i - j <= kMostRows; --j) {
            const RowSpan& r = rows[static_cast<std::size_t>(j)];
            if (r.seen1 > r.seen0) {
                seen = true;
                v0 = std::min(v0, std::max(r.seen0, 0));
                v1 = std::max(v1, std::min(r.seen1, width));
            }
            if (r.solid1 > r.solid0) {
                o0 = std::max(o0, r.solid0);
                o1 = std::min(o1, r.solid1);
            } else {
                o1 = o0;
            }
            const long long before = best[static_cast<std::size_t>(j)].cost, h = i - j;
            auto offer = [&](long long cost, Band band) {
                if (b.cost < 0 || before + cost < b.cost) b = {before + cost, j, band, v0, v1, o0, o1};
            };
            if (!seen) {
                offer(0, Band::Skip);
                continue;
            }
            offer(kDraw + kBlend * (v1 - v0) * h, Band::Blend);
            if (o1 > o0 && o0 >= v0 && o1 <= v1)
                offer((o0 > v0 ? kDraw + kBlend * (o0 - v0) * h : 0) + kDraw + kCopy * (o1 - o0) * h +
                          (v1 > o1 ? kDraw + kBlend * (v1 - o1) * h : 0),
                      Band::Split);
        }
    }
    std::vector<CopyPart> parts;
    for (int i = n; i > 0;) {
        const Step& b = best[static_cast<std::size_t>(i)];
        const int y = b.from, h = i - b.from;
        if (b.band == Band::Blend) {
            parts.push_back({{b.v0, y, b.v1 - b.v0, h}, false});
        } else if (b.band == Band::Split) {
            if (b.v1 > b.o1) parts.push_back({{b.o1, y, b.v1 - b.o1, h}, false});
            parts.push_back({{b.o0, y, b.o1 - b.o0, h}, true});
            if (b.o0 > b.v0) parts.push_back({{b.v0, y, b.o0 - b.v0, h}, false});
        }
        i = b.from;
    }
    std::reverse(parts.begin(), parts.end());
    return parts;
}

void DrawnBounds::Add(Pt p)
{
    if (!any) {
        any = true;
        x0 = x1 = p.x;
        y0 = y1 = p.y;
        return;
    }
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
}

Painter::Painter(SDL_Renderer* renderer) : renderer(renderer), width(Screen::width), height(Screen::height) {}

bool Painter::OffTarget(const Pt* points, int count) const
{
    if (measure) return false;
    return WhollyOffScreen(
        static_cast<std::size_t>(count), [points](std::size_t i) { return points[i]; }, width, height);
}

bool Painter::HasBars() const
{
    SDL_Rect view{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer, &view);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return view.x > 0 || view.y > 0 || static_cast<float>(view.w) * sx < static_cast<float>(w) - 0.5f ||
        static_cast<float>(view.h) * sy < static_cast<float>(h) - 0.5f;
}

void Painter::Clear(Color color)
{
    pendingClear = false;
    const Uint8 r = ColorByte(color.r), g = ColorByte(color.g), b = ColorByte(color.b);
    if (HasBars()) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_FRect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, r, g, b, 255);
        SDL_RenderFillRectF(renderer, &screen);
    } else {
        SDL_SetRenderDrawColor(renderer, r, g, b, 255);
        SDL_RenderClear(renderer);
    }
    ++drawCalls;
}

void Painter::ClearBeforeNextDraw(Color color)
{
    pendingClear = true;
    pendingColor = color;
}

void Painter::Flush()
{
    if (pendingClear) Clear(pendingColor);
}

void Painter::DrawQuad(SDL_Texture* tex, int tw, int th, IntRect src, const Pt p[4], Color color)
{
    if (!tex || src.w <= 0 || src.h <= 0 || ColorByte(color.a) == 0) return;
    if (measure) {
        for (int i = 0; i < 4; ++i) measure->Add(p[i]);
        return;
    }
    if (OffTarget(p, 4)) return;
    // Axis-aligned (possibly mirrored): bottom edge horizontal, left edge vertical.
    const bool aligned = p[0].y == p[1].y && p[3].y == p[2].y && p[0].x == p[3].x && p[1].x == p[2].x;
    // A blended copy onto the software target is filled here from the picture's pixels, as a picture quad: the
    // renderer blends a scaled copy a pixel at a time, and turns a rotated one into a new picture every time.
    // Opaque upright copies stay with the renderer, which stretches them without blending.
    if (auto* picture = static_cast<engine::Texture*>(SDL_GetTextureUserData(tex)); picture && picture->Width() == tw &&
        picture->Height() == th && picture->Pixels() &&
        (!aligned || ColorByte(color.a) != 255 || !picture->IsOpaque())) {
        float sx = 1, sy = 1;
        if (FillableTarget(&sx, &sy)) {
            const float u0 = static_cast<float>(src.x) / tw, u1 = static_cast<float>(src.x + src.w) / tw;
            const float v0 = static_cast<float>(src.y) / th, v1 = static_cast<float>(src.y + src.h) / th;
            static thread_local std::vector<Vertex> quad(4);
            quad[0] = {p[0], u0, v1, color}, quad[1] = {p[1], u1, v1, color}, quad[2] = {p[2], u1, v0, color},
            quad[3] = {p[3], u0, v0, color};
            const float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y, e2x = p[3].x - p[0].x, e2y = p[3].y - p[0].y;
            if (std::fabs((p[2].x - p[1].x) - e2x) < 1e-3f && std::fabs((p[2].y - p[1].y) - e2y) < 1e-3f &&
                e1x * e2y - e1y * e2x != 0) {
                DrawPictureQuads(*picture, tex, quad);
                return;
            }
        }
    }
    if (aligned) {
        float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
        float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
        if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
        int flip = SDL_FLIP_NONE;
        if (p[1].x < p[0].x) flip |= SDL_FLIP_HORIZONTAL;
        if (p[3].y < p[0].y) flip |= SDL_FLIP_VERTICAL;
        SDL_Rect s{src.x, src.y, src.w, src.h};
        SDL_FRect d{x0, static_cast<float>(height) - y1, x1 - x0, y1 - y0};
        auto* picture = static_cast<engine::Texture*>(SDL_GetTextureUserData(tex));
        bool copy = false;  // every pixel that lands on the screen is opaque
        if (ColorByte(color.a) == 255 && picture) {
            const IntRect seen = VisibleSource(s, d, flip, width, height);
            copy = picture->IsOpaqueIn(seen.x, seen.y, seen.w, seen.h);
        }
        // A software target stretches a scaled copy that overflows it whole, every time: use the picture
        // stretched once to the same pixel size instead, which it then copies (the same pixels).
        int outW = 0, outH = 0;
        if (picture && flip == SDL_FLIP_NONE && OverflowingStretch(renderer, tex, s, d, outW, outH)) {
            if (SDL_Texture* stretched = picture->Stretched(renderer, s.x, s.y, s.w, s.h, outW, outH)) {
                tex = stretched;
                s = {0, 0, outW, outH};
            }
        }
        // An opaque copy over the whole screen (and no letterbox bars to paint) replaces a clear still to come.
        if (pendingClear && copy && CoversScreen(d, width, height) && !HasBars())
            pendingClear = false;
        else
            Flush();
        BlendFor blend(tex, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b));
        SDL_SetTextureAlphaMod(tex, ColorByte(color.a));
        SDL_RenderCopyExF(renderer, tex, &s, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        ++drawCalls;
        return;
    }
    Flush();
    // A rotated (or rotated and mirrored) rectangle: one rotated copy, which samples like the aligned path.
    const float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y, e2x = p[3].x - p[0].x, e2y = p[3].y - p[0].y;
    const float l1 = std::sqrt(e1x * e1x + e1y * e1y), l2 = std::sqrt(e2x * e2x + e2y * e2y);
    const bool parallelogram = std::fabs((p[2].x - p[1].x) - e2x) < 1e-3f && std::fabs((p[2].y - p[1].y) - e2y) < 1e-3f;
    if (parallelogram && l1 > 0 && l2 > 0 && std::fabs(e1x * e2x + e1y * e2y) <= 1e-4f * l1 * l2) {
        const float cx = (p[0].x + p[2].x) / 2, cy = (p[0].y + p[2].y) / 2;
        const double angle = std::atan2(-e1y, e1x) * 180.0 / 3.14159265358979;
        const bool mirrored = e1x * e2y - e1y * e2x < 0;
        SDL_Rect s{src.x, src.y, src.w, src.h};
        SDL_FRect d{cx - l1 / 2, static_cast<float>(height) - cy - l2 / 2, l1, l2};
        BlendFor blend(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b));
        SDL_SetTextureAlphaMod(tex, ColorByte(color.a));
        SDL_RenderCopyExF(renderer, tex, &s, &d, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        ++drawCalls;
        return;
    }
    float u0 = static_cast<float>(src.x) / tw, u1 = static_cast<float>(src.x + src.w) / tw;
    float v0 = static_cast<float>(src.y) / th, v1 = static_cast<float>(src.y + src.h) / th;
    SDL_Color c = ToSdl(color);
    SDL_Vertex v[4] = {
        {ToSdl(p[0], height), c, {u0, v1}},
        {ToSdl(p[1], height), c, {u1, v1}},
        {ToSdl(p[2], height), c, {u1, v0}},
        {ToSdl(p[3], height), c, {u0, v0}},
    };
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    BlendFor blend(tex, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, tex, v, 4, idx, 6);
    ++drawCalls;
}

void Painter::FillQuad(const Pt p[4], Color color)
{
    if (ColorByte(color.a) == 0) return;
    if (measure) {
        for (int i = 0; i < 4; ++i) measure->Add(p[i]);
        return;
    }
    if (OffTarget(p, 4)) return;
    const bool aligned = p[0].y == p[1].y && p[3].y == p[2].y && p[0].x == p[3].x && p[1].x == p[2].x;
    if (aligned) {
        float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
        float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
        SDL_FRect d{x0, static_cast<float>(height) - y1, x1 - x0, y1 - y0};
        const bool opaque = ColorByte(color.a) == 255;
        // An opaque fill of the whole screen before anything else is drawn is the clear itself.
        if (pendingClear && opaque && CoversScreen(d, width, height)) {
            pendingColor = color;
            ++drawCalls;
            return;
        }
        Flush();
        float sx = 1, sy = 1;
        SDL_Surface* target = opaque ? nullptr : FillableTarget(&sx, &sy);
        if (target) {
            // Rounded onto pixels as the renderer does for a fill.
            BlendFill(ScreenPixels(renderer, target, sx, sy), static_cast<int>(d.x * sx), static_cast<int>(d.y * sy),
                      std::max(static_cast<int>(d.w * sx), 1), std::max(static_cast<int>(d.h * sy), 1), TintOf(color));
            ++drawCalls;
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b),
                               ColorByte(color.a));
        SDL_RenderFillRectF(renderer, &d);
        ++drawCalls;
        return;
    }
    SDL_Color c = ToSdl(color);
    SDL_Vertex v[4] = {{ToSdl(p[0], height), c, {0, 0}},
                       {ToSdl(p[1], height), c, {0, 0}},
                       {ToSdl(p[2], height), c, {0, 0}},
                       {ToSdl(p[3], height), c, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    Flush();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, v, 4, idx, 6);
    ++drawCalls;
}

void Painter::DrawTriangles(SDL_Texture* tex, const std::vector<Vertex>& verts, const std::vector<int>& indices)
{
    if (verts.empty() || indices.empty()) return;
    if (measure) {
        for (const int i : indices)
            if (i >= 0 && static_cast<std::size_t>(i) < verts.size())
                measure->Add(verts[static_cast<std::size_t>(i)].pos);
        return;
    }
    if (WhollyOffScreen(
            verts.size(), [&verts](std::size_t i) { return verts[i].pos; }, width, height))
        return;
    Flush();
    // One-coloured triangles on the software target are filled here, flat (a mesh) or from a picture's own pixels
    // (a radial fill): the renderer blends each triangle through a temporary picture of its bounds.
    float sx = 1, sy = 1;
    SDL_Surface* target = FillableTarget(&sx, &sy);
    const auto* picture = tex ? static_cast<const engine::Texture*>(SDL_GetTextureUserData(tex)) : nullptr;
    const SDL_Surface* texels = picture ? picture->Pixels() : nullptr;
    if (texels && (texels->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(texels))) texels = nullptr;
    const Color first = verts[0].color;
    if (target && (!tex || texels) && std::all_of(verts.begin(), verts.end(), [&first](const Vertex& v) {
            return ColorBytes(v.color) == ColorBytes(first);
        })) {
        if (ColorByte(first.a) == 0) return;
        const PixelBlock to = ScreenPixels(renderer, target, sx, sy);
        PixelBlock from;
        if (texels) from = {static_cast<std::uint8_t*>(texels->pixels), texels->pitch, texels->w, texels->h};
        const Tint t = TintOf(first);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            float xs[3], ys[3], us[3], vs[3];
            bool valid = true;
            for (int k = 0; k < 3; ++k) {
                const int at = indices[i + static_cast<std::size_t>(k)];
                valid = valid && at >= 0 && static_cast<std::size_t>(at) < verts.size();
                if (!valid) break;
                const Vertex& vertex = verts[static_cast<std::size_t>(at)];
                const SDL_FPoint p = ToSdl(vertex.pos, height);
                xs[k] = p.x * sx, ys[k] = p.y * sy;
                us[k] = vertex.u * static_cast<float>(from.w), vs[k] = vertex.v * static_cast<float>(from.h);
            }
            if (!valid) continue;
            if (texels)
                DrawTexturedTriangle(to, xs, ys, from, us, vs, t);
            else
                FillTriangle(to, xs, ys, t);
        }
        ++drawCalls;
        return;
    }
    // Kept between calls: skeletons and particles draw many batches a frame.
    static thread_local std::vector<SDL_Vertex> v;
    v.resize(verts.size());
    // SDL refuses the whole batch when one texture coordinate is outside [0, 1], even by a rounding error (a
    // radial fill's edge point computed from a cosine): nothing would be drawn at all.
    for (size_t i = 0; i < verts.size(); ++i)
        v[i] = {ToSdl(verts[i].pos, height),
                ToSdl(verts[i].color),
                {std::clamp(verts[i].u, 0.0f, 1.0f), std::clamp(verts[i].v, 0.0f, 1.0f)}};
    // An opaque flat mesh replaces what it covers: drawn unblended (into a picture, as the farm's static layers are),
    // the renderer fills its triangles in place instead of blending each through a temporary picture.
    const bool uniform = std::all_of(verts.begin(), verts.end(),
                                     [&first](const Vertex& x) { return ColorBytes(x.color) == ColorBytes(first); });
    if (!tex)
        SDL_SetRenderDrawBlendMode(renderer,
                                   uniform && ColorByte(first.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    BlendFor blend(tex, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, tex, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++drawCalls;
}

SDL_Surface* Painter::FillableTarget(float* scaleX, float* scaleY) const
{
    if (!softwareTarget || SDL_GetRenderTarget(renderer) || SDL_RenderIsClipEnabled(renderer)) return nullptr;
    if (softwareTarget->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(softwareTarget)) return nullptr;
    SDL_Rect view{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer, &view);
    if (view.x != 0 || view.y != 0) return nullptr;
    SDL_RenderGetScale(renderer, scaleX, scaleY);
    return softwareTarget;
}

void Painter::DrawPictureQuads(const Texture& picture, SDL_Texture* tex, const std::vector<Vertex>& verts)
{
    const std::size_t quads = verts.size() / 4;
    if (quads == 0) return;
    float sx = 1, sy = 1;
    SDL_Surface* target = measure ? nullptr : FillableTarget(&sx, &sy);
    const SDL_Surface* pixels = picture.Pixels();
    if (!target || !pixels || pixels->format->format != SDL_PIXELFORMAT_RGBA32) {
        static thread_local std::vector<int> indices;
        indices.clear();
        for (std::size_t q = 0; q < quads; ++q)
            for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<int>(q * 4) + i);
        DrawTriangles(tex, verts, indices);
        return;
    }
    if (WhollyOffScreen(
            verts.size(), [&verts](std::size_t i) { return verts[i].pos; }, width, height))
        return;
    Flush();
    SDL_RenderFlush(renderer);  // what the renderer has queued lands first
    const int texW = pixels->w, texH = pixels->h;
    const auto* texels = static_cast<const std::uint8_t*>(pixels->pixels);
    auto* out = static_cast<std::uint8_t*>(target->pixels);
    static thread_local std::vector<std::uint32_t> row;
    for (std::size_t q = 0; q < quads; ++q) {
        const Vertex* v = &verts[q * 4];
        const SDL_Color c = ToSdl(v[0].color);
        if (c.a == 0) continue;
        const Tint tint{c.r, c.g, c.b, c.a};
        // Output pixels, origin top-left: P(s, t) = o + s * a + t * b over the unit square, s along the bottom
        // edge, t up the left one.
        const SDL_FPoint p0 = ToSdl(v[0].pos, height), p1 = ToSdl(v[1].pos, height), p3 = ToSdl(v[3].pos, height);
        const float ox = p0.x * sx, oy = p0.y * sy;
        const float ax = (p1.x - p0.x) * sx, ay = (p1.y - p0.y) * sy;
        const float bx = (p3.x - p0.x) * sx, by = (p3.y - p0.y) * sy;
        const float det = ax * by - ay * bx;
        if (!std::isfinite(det) || std::fabs(det) < 1e-6f) continue;
        // s and t of an output point, and their steps along x and y.
        const float sdx = by / det, sdy = -bx / det, tdx = -ay / det, tdy = ax / det;
        const float xs[4] = {ox, ox + ax, ox + ax + bx, ox + bx}, ys[4] = {oy, oy + ay, oy + ay + by, oy + by};
        const int y0 = std::max(0, static_cast<int>(std::floor(*std::min_element(ys, ys + 4))));
        const int y1 = std::min(target->h, static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))));
        const int xMin = std::max(0, static_cast<int>(std::floor(*std::min_element(xs, xs + 4))));
        const int xMax = std::min(target->w, static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))));
        if (y0 >= y1 || xMin >= xMax) continue;
        // Texels of the source rectangle: u runs with s, v with t (v from the top of the texture).
        const float u0 = v[0].u * texW, du = (v[1].u - v[0].u) * texW;
        const float v0 = v[0].v * texH, dv = (v[3].v - v[0].v) * texH;
        const int tx0 = std::clamp(static_cast<int>(std::floor(std::min(v[0].u, v[1].u) * texW)), 0, texW - 1);
        const int tx1 = std::clamp(static_cast<int>(std::ceil(std::max(v[0].u, v[1].u) * texW)) - 1, 0, texW - 1);
        const int ty0 = std::clamp(static_cast<int>(std::floor(std::min(v[0].v, v[3].v) * texH)), 0, texH - 1);
        const int ty1 = std::clamp(static_cast<int>(std::ceil(std::max(v[0].v, v[3].v) * texH)) - 1, 0, texH - 1);
        for (int y = y0; y < y1; ++y) {
            // The row's span where 0 <= s < 1 and 0 <= t < 1, at pixel centres.
            const float cy = y + 0.5f - oy, cx0 = xMin + 0.5f - ox;
            const float s0 = cx0 * sdx + cy * sdy, t0 = cx0 * tdx + cy * tdy;
            float lo = 0, hi = static_cast<float>(xMax - xMin);
            auto clip = [&](float start, float step) {
                if (step == 0) {
                    if (start < 0 || start >= 1) hi = -1;
                    return;
                }
                float a = -start / step, b = (1 - start) / step;
                if (a > b) std::swap(a, b);
                lo = std::max(lo, a);
                hi = std::min(hi, b);
            };
            clip(s0, sdx);
            clip(t0, tdx);
            if (hi <= lo) continue;
            int first = xMin + std::max(0, static_cast<int>(std::ceil(lo - 1e-4f)));
            const int end = std::min(xMax, xMin + static_cast<int>(std::ceil(hi - 1e-4f)));
            if (end <= first) continue;
            // The row's texels, gathered (a clear one where a pixel centre falls beside the quad, which blends to
            // nothing) with s and t stepped along the row, then blended run by run: clear texels are left out.
            row.resize(static_cast<std::size_t>(end - first));
            const double cxFirst = first + 0.5 - static_cast<double>(ox);
            double s = cxFirst * sdx + static_cast<double>(cy) * sdy, t = cxFirst * tdx + static_cast<double>(cy) * tdy;
            for (int x = first; x < end; ++x, s += sdx, t += tdx) {
                std::uint32_t& texel = row[static_cast<std::size_t>(x - first)];
                if (s < 0 || s >= 1 || t < 0 || t >= 1) {
                    texel = 0;
                    continue;
                }
                const int tx = std::clamp(static_cast<int>(u0 + static_cast<float>(s) * du), tx0, tx1);
                const int ty = std::clamp(static_cast<int>(v0 + static_cast<float>(t) * dv), ty0, ty1);
                std::memcpy(&texel, texels + static_cast<std::ptrdiff_t>(ty) * pixels->pitch + tx * 4, 4);
            }
            std::uint8_t* const dst = out + static_cast<std::ptrdiff_t>(y) * target->pitch + first * 4;
            const auto* src = reinterpret_cast<const std::uint8_t*>(row.data());
            const int n = end - first;
            for (int i = 0; i < n;) {
                while (i < n && src[4 * i + 3] == 0) ++i;
                const int from = i;
                while (i < n && src[4 * i + 3] != 0) ++i;
                if (i > from) BlendRow(src + 4 * from, dst + 4 * from, i - from, tint);
            }
        }
    }
    ++drawCalls;
}

void Painter::DrawCopyParts(SDL_Texture* tex, int w, int h, const Pt p[4], const std::vector<CopyPart>& parts,
                            Color tint)
{
    if (!tex || w <= 0 || h <= 0 || ColorByte(tint.a) == 0) return;
    if (measure) {
        for (int i = 0; i < 4; ++i) measure->Add(p[i]);
        return;
    }
    if (OffTarget(p, 4)) return;
    const bool upright = p[0].y == p[1].y && p[3].y == p[2].y && p[0].x == p[3].x && p[1].x == p[2].x &&
        p[1].x > p[0].x && p[3].y > p[0].y;
    const SDL_FRect d{p[0].x, static_cast<float>(height) - p[3].y, p[1].x - p[0].x, p[3].y - p[0].y};
    SDL_RendererInfo info;
    SDL_Rect view{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer, &view);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    // Where the renderer puts the whole copy (it truncates the scaled rectangle), whichever precision it scales in.
    const int x = static_cast<int>(d.x * sx), y = static_cast<int>(d.y * sy);
    const bool exact = x == static_cast<int>(static_cast<double>(d.x) * sx) &&
        y == static_cast<int>(static_cast<double>(d.y) * sy) && static_cast<int>(d.w * sx) == w &&
        static_cast<int>(d.h * sy) == h;
    if (!upright || !exact || view.x != 0 || view.y != 0 || SDL_GetRendererInfo(renderer, &info) != 0 ||
        !(info.flags & SDL_RENDERER_SOFTWARE)) {
        DrawQuad(tex, w, h, IntRect{0, 0, w, h}, p, tint);
        return;
    }
    Flush();
    const bool translucent = ColorByte(tint.a) != 255;
    if (SDL_Surface* target = FillableTarget(&sx, &sy)) {
        TexturePixels source(tex, w, h);
        if (const PixelBlock* from = source.Block()) {
            const PixelBlock to = ScreenPixels(renderer, target, sx, sy);
            const Tint t = TintOf(tint);
            for (const CopyPart& part : parts) {
                const IntRect& r = part.rect;
                if (r.w <= 0 || r.h <= 0) continue;
                BlitPixels(*from, r.x, r.y, r.w, r.h, to, x + r.x, y + r.y, t, !part.opaque || translucent);
                ++drawCalls;
            }
            return;
        }
    }
    SDL_SetTextureColorMod(tex, ColorByte(tint.r), ColorByte(tint.g), ColorByte(tint.b));
    SDL_SetTextureAlphaMod(tex, ColorByte(tint.a));
    // An eighth of a pixel away from zero: the renderer truncates each part's rectangle onto the whole copy's pixels
    // (towards zero, also beside the target's left and top edges).
    auto at = [](int pixel, float scale) {
        return (static_cast<float>(pixel) + (pixel < 0 ? -0.125f : 0.125f)) / scale;
    };
    for (const CopyPart& part : parts) {
        const IntRect& r = part.rect;
        if (r.w <= 0 || r.h <= 0) continue;
        const SDL_Rect s{r.x, r.y, r.w, r.h};
        const SDL_FRect pd{at(x + r.x, sx), at(y + r.y, sy), at(r.w, sx), at(r.h, sy)};
        BlendFor blend(tex, part.opaque && !translucent ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(renderer, tex, &s, &pd);
        ++drawCalls;
    }
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
}

void Painter::DrawPictureParts(const engine::Texture& picture, SDL_Texture* tex, IntRect src, const Pt p[4],
                               const std::vector<CopyPart>& parts)
{
    if (!tex || src.w <= 0 || src.h <= 0 || measure) {
        DrawQuad(tex, picture.Width(), picture.Height(), src, p, Color::White());
        return;
    }
    if (OffTarget(p, 4)) return;
    const bool upright = p[0].y == p[1].y && p[3].y == p[2].y && p[0].x == p[3].x && p[1].x == p[2].x &&
        p[1].x > p[0].x && p[3].y > p[0].y;
    float sx = 1, sy = 1;
    SDL_Surface* target = upright ? FillableTarget(&sx, &sy) : nullptr;
    const SDL_Surface* texels = picture.Pixels();
    const SDL_FRect d{p[0].x, static_cast<float>(height) - p[3].y, p[1].x - p[0].x, p[3].y - p[0].y};
    // Where the renderer puts the copy (it truncates the scaled rectangle).
    const int x = static_cast<int>(d.x * sx), y = static_cast<int>(d.y * sy);
    if (!target || !texels || texels->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(texels) ||
        static_cast<int>(d.w * sx) != src.w || static_cast<int>(d.h * sy) != src.h || src.x < 0 || src.y < 0 ||
        src.x + src.w > texels->w || src.y + src.h > texels->h) {
        DrawQuad(tex, picture.Width(), picture.Height(), src, p, Color::White());
        return;
    }
    Flush();
    const PixelBlock from{static_cast<std::uint8_t*>(texels->pixels), texels->pitch, texels->w, texels->h};
    const PixelBlock to = ScreenPixels(renderer, target, sx, sy);
    for (const CopyPart& part : parts) {
        const IntRect& r = part.rect;
        if (r.w <= 0 || r.h <= 0) continue;
        BlitPixels(from, src.x + r.x, src.y + r.y, r.w, r.h, to, x + r.x, y + r.y, Tint{}, !part.opaque);
        ++drawCalls;
    }
}

void Painter::DrawPixelCopy(engine::Texture& picture, int x, int y)
{
    SDL_Texture* tex = picture.Get(renderer);
    if (!tex || measure) return;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    if (!(sx > 0) || !(sy > 0)) return;
    const int outW = static_cast<int>(std::lround(static_cast<float>(width) * sx));
    const int outH = static_cast<int>(std::lround(static_cast<float>(height) * sy));
    // Only the part that lands: the destination then starts at or right of the output's corner.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + picture.Width(), outW), y1 = std::min(y + picture.Height(), outH);
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect s{x0 - x, y0 - y, x1 - x0, y1 - y0};
    // An eighth of a pixel in: the renderer's rounding of the scaled rectangle lands on the same whole pixels.
    auto copyRows = [&](int from, int to, bool opaque) {
        const SDL_Rect part{s.x, s.y + from, s.w, to - from};
        const SDL_FRect d{(static_cast<float>(x0) + 0.125f) / sx, (static_cast<float>(y0 + from) + 0.125f) / sy,
                          (static_cast<float>(s.w) + 0.125f) / sx, (static_cast<float>(to - from) + 0.125f) / sy};
        BlendFor blend(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(renderer, tex, &part, &d);
        ++drawCalls;
    };
    const bool copy = picture.IsOpaqueIn(s.x, s.y, s.w, s.h);
    if (pendingClear && copy && x0 == 0 && y0 == 0 && x1 >= outW && y1 >= outH && !HasBars())
        pendingClear = false;
    else
        Flush();
    if (copy) {
        copyRows(0, s.h, true);
        return;
    }
    // Blending costs several plain copies: rows whose part in view is opaque are copied in bands of their own.
    int from = 0;
    bool opaque = picture.IsOpaqueIn(s.x, s.y, s.w, 1);
    for (int row = 1; row <= s.h; ++row) {
        const bool next = row < s.h && picture.IsOpaqueIn(s.x, s.y + row, s.w, 1);
        if (row < s.h && next == opaque) continue;
        copyRows(from, row, opaque);
        from = row;
        opaque = next;
    }
}

}  // namespace engine::gfx

namespace engine::gfx {

bool Painter::PixelCopyCoversClear(int x, int y, int w, int h, Color* color) const
{
    if (!pendingClear || measure) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    if (!(sx > 0) || !(sy > 0)) return false;
    const int outW = static_cast<int>(std::lround(static_cast<float>(width) * sx));
    const int outH = static_cast<int>(std::lround(static_cast<float>(height) * sy));
    if (x > 0 || y > 0 || x + w < outW || y + h < outH || HasBars()) return false;
    if (color)
        *color = {ColorByte(pendingColor.r) / 255.0f, ColorByte(pendingColor.g) / 255.0f,
                  ColorByte(pendingColor.b) / 255.0f, 1};
    return true;
}

bool Painter::DrawComposedPixelCopy(engine::Texture& composed, Color background, int x, int y)
{
    Color clear;
    if (!PixelCopyCoversClear(x, y, composed.Width(), composed.Height(), &clear) ||
        ColorByte(clear.r) != ColorByte(background.r) || ColorByte(clear.g) != ColorByte(background.g) ||
        ColorByte(clear.b) != ColorByte(background.b))
        return false;
    SDL_Texture* tex = composed.Get(renderer);
    if (!tex) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    const int outW = static_cast<int>(std::lround(static_cast<float>(width) * sx));
    const int outH = static_cast<int>(std::lround(static_cast<float>(height) * sy));
    // As DrawPixelCopy places the part that lands.
    const SDL_Rect s{-x, -y, outW, outH};
    const SDL_FRect d{0.125f / sx, 0.125f / sy, (static_cast<float>(outW) + 0.125f) / sx,
                      (static_cast<float>(outH) + 0.125f) / sy};
    pendingClear = false;
    BlendFor blend(tex, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(renderer, tex, &s, &d);
    ++drawCalls;
    return true;
}

}  // namespace engine::gfx
