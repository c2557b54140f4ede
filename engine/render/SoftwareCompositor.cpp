#include "engine/render/PaintPaths.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/render/PictureQuad.h"
#include "engine/render/PixelBlit.h"
#include "engine/render/PixelQueue.h"
#include "engine/render/Texture.h"
#include "engine/render/TriangleFill.h"

namespace engine::gfx {

namespace {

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

// The picture quad of `src` of a tw x th texture drawn onto the parallelogram `p` (as DrawQuad takes them), or null
// when `p` is no parallelogram with area. Kept for the next call.
const std::vector<Vertex>* QuadOf(IntRect src, int tw, int th, const Pt p[4], Color color)
{
    const float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y, e2x = p[3].x - p[0].x, e2y = p[3].y - p[0].y;
    if (tw <= 0 || th <= 0 || std::fabs((p[2].x - p[1].x) - e2x) >= 1e-3f ||
        std::fabs((p[2].y - p[1].y) - e2y) >= 1e-3f || e1x * e2y - e1y * e2x == 0)
        return nullptr;
    const float u0 = static_cast<float>(src.x) / tw, u1 = static_cast<float>(src.x + src.w) / tw;
    const float v0 = static_cast<float>(src.y) / th, v1 = static_cast<float>(src.y + src.h) / th;
    static thread_local std::vector<Vertex> quad(4);
    quad[0] = {p[0], u0, v1, color}, quad[1] = {p[1], u1, v1, color}, quad[2] = {p[2], u1, v0, color},
    quad[3] = {p[3], u0, v0, color};
    return &quad;
}

}  // namespace

SDL_Surface* SoftwareCompositor::FillableTarget(const Painter& painter, float* scaleX, float* scaleY)
{
    if (!painter.softwareTarget || SDL_GetRenderTarget(painter.renderer) || SDL_RenderIsClipEnabled(painter.renderer))
        return nullptr;
    if (painter.softwareTarget->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(painter.softwareTarget))
        return nullptr;
    SDL_Rect view{0, 0, 0, 0};
    SDL_RenderGetViewport(painter.renderer, &view);
    if (view.x != 0 || view.y != 0) return nullptr;
    SDL_RenderGetScale(painter.renderer, scaleX, scaleY);
    return painter.softwareTarget;
}

void SoftwareCompositor::Clear(Painter& painter, Color color) const
{
    float sx = 1, sy = 1;
    SDL_Surface* target = painter.HasBars() ? nullptr : FillableTarget(painter, &sx, &sy);
    if (!target) {
        SdlPaintPath::Clear(painter, color);
        return;
    }
    painter.pendingClear = false;
    SDL_RenderFlush(painter.renderer);  // what the renderer has queued lands first, as before its own clear
    // The whole target, as the renderer's clear sets it.
    painter.ops->Set({static_cast<std::uint8_t*>(target->pixels), target->pitch, target->w, target->h},
                     ColorByte(color.r), ColorByte(color.g), ColorByte(color.b));
    ++painter.drawCalls;
}

bool SoftwareCompositor::ComposeQuad(Painter& painter, engine::Texture& picture, SDL_Texture* tex, IntRect src,
                                     const Pt p[4], Color color) const
{
    // A blended copy is filled here from the picture's pixels, as a picture quad: the renderer blends a scaled copy a
    // pixel at a time, and turns a rotated one into a new picture every time.
    float sx = 1, sy = 1;
    const std::vector<Vertex>* quad = FillableTarget(painter, &sx, &sy)
        ? QuadOf(src, picture.Width(), picture.Height(), p, color)
        : nullptr;
    if (!quad) return false;
    DrawPictureQuads(painter, picture, tex, *quad);
    return true;
}

bool SoftwareCompositor::ComposeFill(Painter& painter, const SDL_FRect& d, Color color) const
{
    float sx = 1, sy = 1;
    SDL_Surface* target = FillableTarget(painter, &sx, &sy);
    if (target) {
        // Rounded onto pixels as the renderer does for a fill.
        painter.ops->Fill(ScreenPixels(painter.renderer, target, sx, sy), static_cast<int>(d.x * sx),
                          static_cast<int>(d.y * sy), std::max(static_cast<int>(d.w * sx), 1),
                          std::max(static_cast<int>(d.h * sy), 1), TintOf(color));
        ++painter.drawCalls;
        return true;
    }
    return false;
}

bool SoftwareCompositor::ComposeTriangles(Painter& painter, SDL_Texture* tex, const std::vector<Vertex>& verts,
                                          const std::vector<int>& indices) const
{
    // One-coloured triangles on the software target are filled here, flat (a mesh) or from a picture's own pixels
    // (a radial fill): the renderer blends each triangle through a temporary picture of its bounds.
    float sx = 1, sy = 1;
    SDL_Surface* target = FillableTarget(painter, &sx, &sy);
    const auto* picture = tex ? static_cast<const engine::Texture*>(SDL_GetTextureUserData(tex)) : nullptr;
    const SDL_Surface* texels = picture ? picture->Pixels() : nullptr;
    if (texels && (texels->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(texels))) texels = nullptr;
    const Color first = verts[0].color;
    if (target && (!tex || texels) && std::all_of(verts.begin(), verts.end(), [&first](const Vertex& v) {
            return ColorBytes(v.color) == ColorBytes(first);
        })) {
        if (ColorByte(first.a) == 0) return true;
        const PixelBlock to = ScreenPixels(painter.renderer, target, sx, sy);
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
                const SDL_FPoint p = ToSdl(vertex.pos, painter.height);
                xs[k] = p.x * sx, ys[k] = p.y * sy;
                us[k] = vertex.u * static_cast<float>(from.w), vs[k] = vertex.v * static_cast<float>(from.h);
            }
            if (!valid) continue;
            if (texels)
                painter.ops->TexturedTriangle(to, xs, ys, from, us, vs, t);
            else
                painter.ops->Triangle(to, xs, ys, t);
        }
        ++painter.drawCalls;
        return true;
    }
    return false;
}

bool SoftwareCompositor::ComposeCopyParts(Painter& painter, SDL_Texture* tex, int w, int h, int x, int y,
                                          const std::vector<CopyPart>& parts, Color tint) const
{
    const bool translucent = ColorByte(tint.a) != 255;
    float sx = 1, sy = 1;
    if (SDL_Surface* target = FillableTarget(painter, &sx, &sy)) {
        TexturePixels source(tex, w, h);
        if (const PixelBlock* from = source.Block()) {
            const PixelBlock to = ScreenPixels(painter.renderer, target, sx, sy);
            const Tint t = TintOf(tint);
            for (const CopyPart& part : parts) {
                const IntRect& r = part.rect;
                if (r.w <= 0 || r.h <= 0) continue;
                painter.ops->Blit(*from, r.x, r.y, r.w, r.h, to, x + r.x, y + r.y, t, !part.opaque || translucent);
                ++painter.drawCalls;
            }
            return true;
        }
    }
    return false;
}

void SoftwareCompositor::DrawPictureQuads(Painter& painter, const engine::Texture& picture, SDL_Texture* tex,
                                          const std::vector<Vertex>& verts) const
{
    if (verts.size() < 4) return;
    float sx = 1, sy = 1;
    SDL_Surface* target = painter.measure ? nullptr : FillableTarget(painter, &sx, &sy);
    const SDL_Surface* pixels = picture.Pixels();
    if (!target || !pixels || pixels->format->format != SDL_PIXELFORMAT_RGBA32) {
        SdlPaintPath::DrawPictureQuads(painter, picture, tex, verts);
        return;
    }
    const PixelBlock texels{static_cast<std::uint8_t*>(pixels->pixels), pixels->pitch, pixels->w, pixels->h};
    ComposePictureQuads(painter, target, sx, sy, texels, verts);
}

void SoftwareCompositor::ComposePictureQuads(Painter& painter, SDL_Surface* target, float sx, float sy,
                                             const PixelBlock& texels, const std::vector<Vertex>& verts)
{
    if (WhollyOffScreen(
            verts.size(), [&verts](std::size_t i) { return verts[i].pos; }, painter.width, painter.height))
        return;
    painter.Flush();
    SDL_RenderFlush(painter.renderer);  // what the renderer has queued lands first
    const PixelBlock to{static_cast<std::uint8_t*>(target->pixels), target->pitch, target->w, target->h};
    for (std::size_t q = 0; q + 4 <= verts.size(); q += 4) {
        const Vertex* v = &verts[q];
        const SDL_Color c = ToSdl(v[0].color);
        if (c.a == 0) continue;
        // Output pixels, origin top-left: the corners of the bottom edge, then the left one's top.
        const SDL_FPoint p0 = ToSdl(v[0].pos, painter.height), p1 = ToSdl(v[1].pos, painter.height),
                         p3 = ToSdl(v[3].pos, painter.height);
        PictureQuad quad;
        if (quad.Setup(p0.x * sx, p0.y * sy, (p1.x - p0.x) * sx, (p1.y - p0.y) * sy, (p3.x - p0.x) * sx,
                       (p3.y - p0.y) * sy, v[0].u, v[1].u, v[0].v, v[3].v, texels.pixels, texels.pitch, texels.w,
                       texels.h, target->w, target->h, Tint{c.r, c.g, c.b, c.a}))
            painter.ops->Quad(to, quad);
    }
    ++painter.drawCalls;
}

bool SoftwareCompositor::ComposeTextureQuad(Painter& painter, SDL_Texture* tex, int tw, int th, IntRect src,
                                            const Pt p[4], Color color) const
{
    // A blended streaming texture (a text): a picture quad from its own pixels, as a picture's blended copy is. The
    // renderer scales such a copy a pixel at a time, and the painter's kept pixels would have to land first.
    float sx = 1, sy = 1;
    SDL_Surface* target = painter.measure ? nullptr : FillableTarget(painter, &sx, &sy);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (!target || SDL_GetTextureBlendMode(tex, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return false;
    const std::vector<Vertex>* quad = QuadOf(src, tw, th, p, color);
    if (!quad) return false;
    TexturePixels source(tex, tw, th);
    const PixelBlock* texels = source.Block();
    if (!texels) return false;
    ComposePictureQuads(painter, target, sx, sy, *texels, *quad);
    return true;
}

bool SoftwareCompositor::DrawComposedPixelCopy(Painter& painter, engine::Texture& composed, Color background, int x,
                                               int y) const
{
    float sx = 1, sy = 1;
    SDL_Surface* target = painter.measure ? nullptr : FillableTarget(painter, &sx, &sy);
    SDL_Texture* tex = target ? composed.Get(painter.renderer) : nullptr;
    if (!tex) return SdlPaintPath::DrawComposedPixelCopy(painter, composed, background, x, y);
    // Its own pixels, or those of its device texture when it keeps only that (a streaming one hands them out).
    PixelBlock from;
    SDL_Texture* locked = nullptr;
    if (const SDL_Surface* texels = composed.Pixels()) {
        if (texels->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(texels))
            from = {static_cast<std::uint8_t*>(texels->pixels), texels->pitch, texels->w, texels->h};
    } else {
        Uint32 format = 0;
        int access = 0, tw = 0, th = 0;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_QueryTexture(tex, &format, &access, &tw, &th) == 0 && access == SDL_TEXTUREACCESS_STREAMING &&
            format == SDL_PIXELFORMAT_RGBA32 && SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0) {
            locked = tex;
            from = {static_cast<std::uint8_t*>(pixels), pitch, tw, th};
        }
    }
    if (!from.pixels) return SdlPaintPath::DrawComposedPixelCopy(painter, composed, background, x, y);
    Color clear;
    const bool lands = painter.PixelCopyCoversClear(x, y, composed.Width(), composed.Height(), &clear) &&
        ColorByte(clear.r) == ColorByte(background.r) && ColorByte(clear.g) == ColorByte(background.g) &&
        ColorByte(clear.b) == ColorByte(background.b);
    if (lands) {
        painter.pendingClear = false;
        const PixelBlock to = ScreenPixels(painter.renderer, target, sx, sy);
        // As the renderer places the part that lands: the output's corner is the picture's texel (-x, -y).
        painter.ops->Blit(from, -x, -y, to.w, to.h, to, 0, 0, Tint{}, false);
        ++painter.drawCalls;
    }
    if (locked) SDL_UnlockTexture(locked);
    return lands;
}

void SoftwareCompositor::DrawPictureParts(Painter& painter, const engine::Texture& picture, SDL_Texture* tex,
                                          IntRect src, const Pt p[4], const std::vector<CopyPart>& parts) const
{
    if (!tex || src.w <= 0 || src.h <= 0 || painter.measure) {
        painter.DrawQuad(tex, picture.Width(), picture.Height(), src, p, Color::White());
        return;
    }
    if (painter.OffTarget(p, 4)) return;
    const bool upright = p[0].y == p[1].y && p[3].y == p[2].y && p[0].x == p[3].x && p[1].x == p[2].x &&
        p[1].x > p[0].x && p[3].y > p[0].y;
    float sx = 1, sy = 1;
    SDL_Surface* target = upright ? FillableTarget(painter, &sx, &sy) : nullptr;
    const SDL_Surface* texels = picture.Pixels();
    const SDL_FRect d{p[0].x, static_cast<float>(painter.height) - p[3].y, p[1].x - p[0].x, p[3].y - p[0].y};
    // Where the renderer puts the copy (it truncates the scaled rectangle).
    const int x = static_cast<int>(d.x * sx), y = static_cast<int>(d.y * sy);
    if (!target || !texels || texels->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(texels) ||
        static_cast<int>(d.w * sx) != src.w || static_cast<int>(d.h * sy) != src.h || src.x < 0 || src.y < 0 ||
        src.x + src.w > texels->w || src.y + src.h > texels->h) {
        painter.DrawQuad(tex, picture.Width(), picture.Height(), src, p, Color::White());
        return;
    }
    painter.Flush();
    const PixelBlock from{static_cast<std::uint8_t*>(texels->pixels), texels->pitch, texels->w, texels->h};
    const PixelBlock to = ScreenPixels(painter.renderer, target, sx, sy);
    for (const CopyPart& part : parts) {
        const IntRect& r = part.rect;
        if (r.w <= 0 || r.h <= 0) continue;
        painter.ops->Blit(from, src.x + r.x, src.y + r.y, r.w, r.h, to, x + r.x, y + r.y, Tint{}, !part.opaque);
        ++painter.drawCalls;
    }
}

const PaintPath& SoftwareComposing()
{
    static const SoftwareCompositor path;
    return path;
}

}  // namespace engine::gfx
