#include "engine/render/PaintPaths.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/render/Texture.h"

namespace engine::gfx {

namespace {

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

}  // namespace

void SdlPaintPath::Clear(Painter& painter, Color color) const
{
    painter.pendingClear = false;
    const Uint8 r = ColorByte(color.r), g = ColorByte(color.g), b = ColorByte(color.b);
    if (painter.HasBars()) {
        SDL_SetRenderDrawColor(painter.renderer, 0, 0, 0, 255);
        painter.SettleKept();  // what the painter kept lands first
        SDL_RenderClear(painter.renderer);
        const SDL_FRect screen{0, 0, static_cast<float>(painter.width), static_cast<float>(painter.height)};
        SDL_SetRenderDrawBlendMode(painter.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(painter.renderer, r, g, b, 255);
        SDL_RenderFillRectF(painter.renderer, &screen);
    } else {
        SDL_SetRenderDrawColor(painter.renderer, r, g, b, 255);
        painter.SettleKept();  // what the painter kept lands first
        SDL_RenderClear(painter.renderer);
    }
    ++painter.drawCalls;
}

void SdlPaintPath::DrawQuad(Painter& painter, SDL_Texture* tex, int tw, int th, IntRect src, const Pt p[4],
                            Color color) const
{
    if (!tex || src.w <= 0 || src.h <= 0 || ColorByte(color.a) == 0) return;
    if (painter.measure) {
        for (int i = 0; i < 4; ++i) painter.measure->Add(p[i]);
        return;
    }
    if (painter.OffTarget(p, 4)) return;
    // Axis-aligned (possibly mirrored): bottom edge horizontal, left edge vertical.
    const bool aligned = p[0].y == p[1].y && p[3].y == p[2].y && p[0].x == p[3].x && p[1].x == p[2].x;
    // Opaque upright copies stay with the renderer, which stretches them without blending.
    if (auto* picture = static_cast<engine::Texture*>(SDL_GetTextureUserData(tex)); picture && picture->Width() == tw &&
        picture->Height() == th && picture->Pixels() &&
        (!aligned || ColorByte(color.a) != 255 || !picture->IsOpaque()) &&
        ComposeQuad(painter, *picture, tex, src, p, color))
        return;
    if (!SDL_GetTextureUserData(tex) && ComposeTextureQuad(painter, tex, tw, th, src, p, color)) return;
    if (aligned) {
        float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
        float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
        if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
        int flip = SDL_FLIP_NONE;
        if (p[1].x < p[0].x) flip |= SDL_FLIP_HORIZONTAL;
        if (p[3].y < p[0].y) flip |= SDL_FLIP_VERTICAL;
        SDL_Rect s{src.x, src.y, src.w, src.h};
        SDL_FRect d{x0, static_cast<float>(painter.height) - y1, x1 - x0, y1 - y0};
        auto* picture = static_cast<engine::Texture*>(SDL_GetTextureUserData(tex));
        bool copy = false;  // every pixel that lands on the screen is opaque
        if (ColorByte(color.a) == 255 && picture) {
            const IntRect seen = VisibleSource(s, d, flip, painter.width, painter.height);
            copy = picture->IsOpaqueIn(seen.x, seen.y, seen.w, seen.h);
        }
        // A software target stretches a scaled copy that overflows it whole, every time: use the picture
        // stretched once to the same pixel size instead, which it then copies (the same pixels).
        int outW = 0, outH = 0;
        if (picture && flip == SDL_FLIP_NONE && OverflowingStretch(painter.renderer, tex, s, d, outW, outH)) {
            if (SDL_Texture* stretched = picture->Stretched(painter.renderer, s.x, s.y, s.w, s.h, outW, outH)) {
                tex = stretched;
                s = {0, 0, outW, outH};
            }
        }
        // An opaque copy over the whole screen (and no letterbox bars to paint) replaces a clear still to come.
        if (painter.pendingClear && copy && CoversScreen(d, painter.width, painter.height) && !painter.HasBars())
            painter.pendingClear = false;
        else
            painter.Flush();
        BlendFor blend(tex, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b));
        SDL_SetTextureAlphaMod(tex, ColorByte(color.a));
        painter.SettleKept();  // what the painter kept lands first
        SDL_RenderCopyExF(painter.renderer, tex, &s, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        ++painter.drawCalls;
        return;
    }
    painter.Flush();
    // A rotated (or rotated and mirrored) rectangle: one rotated copy, which samples like the aligned path.
    const float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y, e2x = p[3].x - p[0].x, e2y = p[3].y - p[0].y;
    const float l1 = std::sqrt(e1x * e1x + e1y * e1y), l2 = std::sqrt(e2x * e2x + e2y * e2y);
    const bool parallelogram = std::fabs((p[2].x - p[1].x) - e2x) < 1e-3f && std::fabs((p[2].y - p[1].y) - e2y) < 1e-3f;
    if (parallelogram && l1 > 0 && l2 > 0 && std::fabs(e1x * e2x + e1y * e2y) <= 1e-4f * l1 * l2) {
        const float cx = (p[0].x + p[2].x) / 2, cy = (p[0].y + p[2].y) / 2;
        const double angle = std::atan2(-e1y, e1x) * 180.0 / 3.14159265358979;
        const bool mirrored = e1x * e2y - e1y * e2x < 0;
        SDL_Rect s{src.x, src.y, src.w, src.h};
        SDL_FRect d{cx - l1 / 2, static_cast<float>(painter.height) - cy - l2 / 2, l1, l2};
        BlendFor blend(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b));
        SDL_SetTextureAlphaMod(tex, ColorByte(color.a));
        painter.SettleKept();  // what the painter kept lands first
        SDL_RenderCopyExF(painter.renderer, tex, &s, &d, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        ++painter.drawCalls;
        return;
    }
    float u0 = static_cast<float>(src.x) / tw, u1 = static_cast<float>(src.x + src.w) / tw;
    float v0 = static_cast<float>(src.y) / th, v1 = static_cast<float>(src.y + src.h) / th;
    SDL_Color c = ToSdl(color);
    SDL_Vertex v[4] = {
        {ToSdl(p[0], painter.height), c, {u0, v1}},
        {ToSdl(p[1], painter.height), c, {u1, v1}},
        {ToSdl(p[2], painter.height), c, {u1, v0}},
        {ToSdl(p[3], painter.height), c, {u0, v0}},
    };
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    BlendFor blend(tex, SDL_BLENDMODE_BLEND);
    painter.SettleKept();  // what the painter kept lands first
    SDL_RenderGeometry(painter.renderer, tex, v, 4, idx, 6);
    ++painter.drawCalls;
}

void SdlPaintPath::FillQuad(Painter& painter, const Pt p[4], Color color) const
{
    if (ColorByte(color.a) == 0) return;
    if (painter.measure) {
        for (int i = 0; i < 4; ++i) painter.measure->Add(p[i]);
        return;
    }
    if (painter.OffTarget(p, 4)) return;
    const bool aligned = p[0].y == p[1].y && p[3].y == p[2].y && p[0].x == p[3].x && p[1].x == p[2].x;
    if (aligned) {
        float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
        float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
        SDL_FRect d{x0, static_cast<float>(painter.height) - y1, x1 - x0, y1 - y0};
        const bool opaque = ColorByte(color.a) == 255;
        // An opaque fill of the whole screen before anything else is drawn is the clear itself.
        if (painter.pendingClear && opaque && CoversScreen(d, painter.width, painter.height)) {
            painter.pendingColor = color;
            ++painter.drawCalls;
            return;
        }
        painter.Flush();
        if (ComposeFill(painter, d, color)) return;
        SDL_SetRenderDrawBlendMode(painter.renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(painter.renderer, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b),
                               ColorByte(color.a));
        painter.SettleKept();  // what the painter kept lands first
        SDL_RenderFillRectF(painter.renderer, &d);
        ++painter.drawCalls;
        return;
    }
    SDL_Color c = ToSdl(color);
    SDL_Vertex v[4] = {{ToSdl(p[0], painter.height), c, {0, 0}},
                       {ToSdl(p[1], painter.height), c, {0, 0}},
                       {ToSdl(p[2], painter.height), c, {0, 0}},
                       {ToSdl(p[3], painter.height), c, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    painter.Flush();
    SDL_SetRenderDrawBlendMode(painter.renderer, SDL_BLENDMODE_BLEND);
    painter.SettleKept();  // what the painter kept lands first
    SDL_RenderGeometry(painter.renderer, nullptr, v, 4, idx, 6);
    ++painter.drawCalls;
}

void SdlPaintPath::DrawTriangles(Painter& painter, SDL_Texture* tex, const std::vector<Vertex>& verts,
                                 const std::vector<int>& indices) const
{
    if (verts.empty() || indices.empty()) return;
    if (painter.measure) {
        for (const int i : indices)
            if (i >= 0 && static_cast<std::size_t>(i) < verts.size())
                painter.measure->Add(verts[static_cast<std::size_t>(i)].pos);
        return;
    }
    if (WhollyOffScreen(
            verts.size(), [&verts](std::size_t i) { return verts[i].pos; }, painter.width, painter.height))
        return;
    painter.Flush();
    if (ComposeTriangles(painter, tex, verts, indices)) return;
    const Color first = verts[0].color;
    // Kept between calls: skeletons and particles draw many batches a frame.
    static thread_local std::vector<SDL_Vertex> v;
    v.resize(verts.size());
    // SDL refuses the whole batch when one texture coordinate is outside [0, 1], even by a rounding error (a
    // radial fill's edge point computed from a cosine): nothing would be drawn at all.
    for (size_t i = 0; i < verts.size(); ++i)
        v[i] = {ToSdl(verts[i].pos, painter.height),
                ToSdl(verts[i].color),
                {std::clamp(verts[i].u, 0.0f, 1.0f), std::clamp(verts[i].v, 0.0f, 1.0f)}};
    // An opaque flat mesh replaces what it covers: drawn unblended (into a picture, as the farm's static layers are),
    // the renderer fills its triangles in place instead of blending each through a temporary picture.
    const bool uniform = std::all_of(verts.begin(), verts.end(),
                                     [&first](const Vertex& x) { return ColorBytes(x.color) == ColorBytes(first); });
    if (!tex)
        SDL_SetRenderDrawBlendMode(painter.renderer,
                                   uniform && ColorByte(first.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    BlendFor blend(tex, SDL_BLENDMODE_BLEND);
    painter.SettleKept();  // what the painter kept lands first
    SDL_RenderGeometry(painter.renderer, tex, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++painter.drawCalls;
}

void SdlPaintPath::DrawPictureQuads(Painter& painter, const engine::Texture&, SDL_Texture* tex,
                                    const std::vector<Vertex>& verts) const
{
    const std::size_t quads = verts.size() / 4;
    if (quads == 0) return;
    static thread_local std::vector<int> indices;
    indices.clear();
    for (std::size_t q = 0; q < quads; ++q)
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<int>(q * 4) + i);
    painter.DrawTriangles(tex, verts, indices);
}

void SdlPaintPath::DrawCopyParts(Painter& painter, SDL_Texture* tex, int w, int h, const Pt p[4],
                                 const std::vector<CopyPart>& parts, Color tint) const
{
    if (!tex || w <= 0 || h <= 0 || ColorByte(tint.a) == 0) return;
    if (painter.measure) {
        for (int i = 0; i < 4; ++i) painter.measure->Add(p[i]);
        return;
    }
    if (painter.OffTarget(p, 4)) return;
    const bool upright = p[0].y == p[1].y && p[3].y == p[2].y && p[0].x == p[3].x && p[1].x == p[2].x &&
        p[1].x > p[0].x && p[3].y > p[0].y;
    const SDL_FRect d{p[0].x, static_cast<float>(painter.height) - p[3].y, p[1].x - p[0].x, p[3].y - p[0].y};
    SDL_RendererInfo info;
    SDL_Rect view{0, 0, 0, 0};
    SDL_RenderGetViewport(painter.renderer, &view);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(painter.renderer, &sx, &sy);
    // Where the renderer puts the whole copy (it truncates the scaled rectangle), whichever precision it scales in.
    const int x = static_cast<int>(d.x * sx), y = static_cast<int>(d.y * sy);
    const bool exact = x == static_cast<int>(static_cast<double>(d.x) * sx) &&
        y == static_cast<int>(static_cast<double>(d.y) * sy) && static_cast<int>(d.w * sx) == w &&
        static_cast<int>(d.h * sy) == h;
    if (!upright || !exact || view.x != 0 || view.y != 0 || SDL_GetRendererInfo(painter.renderer, &info) != 0 ||
        !(info.flags & SDL_RENDERER_SOFTWARE)) {
        painter.DrawQuad(tex, w, h, IntRect{0, 0, w, h}, p, tint);
        return;
    }
    painter.Flush();
    const bool translucent = ColorByte(tint.a) != 255;
    if (ComposeCopyParts(painter, tex, w, h, x, y, parts, tint)) return;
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
        painter.SettleKept();  // what the painter kept lands first
        SDL_RenderCopyF(painter.renderer, tex, &s, &pd);
        ++painter.drawCalls;
    }
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
}

void SdlPaintPath::DrawPictureParts(Painter& painter, const engine::Texture& picture, SDL_Texture* tex, IntRect src,
                                    const Pt p[4], const std::vector<CopyPart>&) const
{
    painter.DrawQuad(tex, picture.Width(), picture.Height(), src, p, Color::White());
}

void SdlPaintPath::DrawPixelCopy(Painter& painter, engine::Texture& picture, int x, int y) const
{
    SDL_Texture* tex = picture.Get(painter.renderer);
    if (!tex || painter.measure) return;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(painter.renderer, &sx, &sy);
    if (!(sx > 0) || !(sy > 0)) return;
    const int outW = static_cast<int>(std::lround(static_cast<float>(painter.width) * sx));
    const int outH = static_cast<int>(std::lround(static_cast<float>(painter.height) * sy));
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
        painter.SettleKept();  // what the painter kept lands first
        SDL_RenderCopyF(painter.renderer, tex, &part, &d);
        ++painter.drawCalls;
    };
    const bool copy = picture.IsOpaqueIn(s.x, s.y, s.w, s.h);
    if (painter.pendingClear && copy && x0 == 0 && y0 == 0 && x1 >= outW && y1 >= outH && !painter.HasBars())
        painter.pendingClear = false;
    else
        painter.Flush();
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

bool SdlPaintPath::DrawComposedPixelCopy(Painter& painter, engine::Texture& composed, Color background, int x,
                                         int y) const
{
    Color clear;
    if (!painter.PixelCopyCoversClear(x, y, composed.Width(), composed.Height(), &clear) ||
        ColorByte(clear.r) != ColorByte(background.r) || ColorByte(clear.g) != ColorByte(background.g) ||
        ColorByte(clear.b) != ColorByte(background.b))
        return false;
    SDL_Texture* tex = composed.Get(painter.renderer);
    if (!tex) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(painter.renderer, &sx, &sy);
    const int outW = static_cast<int>(std::lround(static_cast<float>(painter.width) * sx));
    const int outH = static_cast<int>(std::lround(static_cast<float>(painter.height) * sy));
    // As DrawPixelCopy places the part that lands.
    const SDL_Rect s{-x, -y, outW, outH};
    const SDL_FRect d{0.125f / sx, 0.125f / sy, (static_cast<float>(outW) + 0.125f) / sx,
                      (static_cast<float>(outH) + 0.125f) / sy};
    painter.pendingClear = false;
    BlendFor blend(tex, SDL_BLENDMODE_NONE);
    painter.SettleKept();  // what the painter kept lands first
    SDL_RenderCopyF(painter.renderer, tex, &s, &d);
    ++painter.drawCalls;
    return true;
}

bool SdlPaintPath::ComposeQuad(Painter&, engine::Texture&, SDL_Texture*, IntRect, const Pt[4], Color) const
{
    return false;
}

bool SdlPaintPath::ComposeTextureQuad(Painter&, SDL_Texture*, int, int, IntRect, const Pt[4], Color) const
{
    return false;
}

bool SdlPaintPath::ComposeFill(Painter&, const SDL_FRect&, Color) const { return false; }

bool SdlPaintPath::ComposeTriangles(Painter&, SDL_Texture*, const std::vector<Vertex>&, const std::vector<int>&) const
{
    return false;
}

bool SdlPaintPath::ComposeCopyParts(Painter&, SDL_Texture*, int, int, int, int, const std::vector<CopyPart>&,
                                    Color) const
{
    return false;
}

const PaintPath& SdlPainting()
{
    static const SdlPaintPath path;
    return path;
}

}  // namespace engine::gfx
