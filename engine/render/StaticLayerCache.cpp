#include "engine/render/StaticLayerCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/PixelQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

std::size_t pictureBytes = 0;  // main thread only, like all drawing
// Only one picture can lie under the whole output at a time: the one cache keeping a composed copy of it.
StaticLayerCache* composedOwner = nullptr;

void DrawEach(RenderContext& ctx, const std::vector<Renderer*>& members)
{
    for (Renderer* r : members) {
        try {
            r->Draw(ctx);
        } catch (const std::exception& e) {
            Log::Error(std::string("drawing ") + r->Name() + ": " + e.what());
        }
    }
}

// The target holds colour already multiplied by coverage where nothing opaque lies underneath; a picture is
// blended with straight alpha.
void Unpremultiply(SDL_Surface* s)
{
    for (int y = 0; y < s->h; ++y) {
        auto* p = static_cast<Uint8*>(s->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(s->pitch);
        for (int x = 0; x < s->w; ++x, p += 4) {
            const int a = p[3];
            if (a == 255) continue;
            for (int c = 0; c < 3; ++c) p[c] = a == 0 ? 0 : static_cast<Uint8>(std::min(255, (p[c] * 255 + a / 2) / a));
        }
    }
}

// The format of what `sdl` draws on: a blend into the same format gives the same pixels as on the target.
Uint32 TargetFormat(SDL_Renderer* sdl)
{
    if (SDL_Texture* target = SDL_GetRenderTarget(sdl)) {
        Uint32 format = 0;
        if (SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr) == 0 && format) return format;
    }
    if (SDL_Window* window = SDL_RenderGetWindow(sdl))
        if (const Uint32 format = SDL_GetWindowPixelFormat(window); format != SDL_PIXELFORMAT_UNKNOWN) return format;
    return SDL_PIXELFORMAT_RGBA32;  // a renderer over a surface: the headless backend's
}

// `picture` blended over an opaque `background` by the renderer itself, as it blends it onto its target.
// Rows of a multiple of 16 bytes get one more column of background: a software renderer copies such aligned rows
// with stores that go around the cache, and everything drawn over the background then reads the target back
// from memory (a frame costs about two clears more); other rows it copies with an ordinary memcpy.
std::shared_ptr<Texture> ComposeOver(SDL_Renderer* sdl, Texture& picture, Color background, std::string name)
{
    if (!SDL_RenderTargetSupported(sdl)) return nullptr;
    const int w0 = picture.Width(), h = picture.Height();
    const int w = (w0 * 4) % 16 == 0 ? w0 + 1 : w0;
    // On a target of the pictures' own format the blend is the renderer's own blit, done a strip at a time from the
    // packed picture straight into the copy's texture: neither the picture decoded, nor a target, nor a read-back
    // copy of that size is made.
    if (TargetFormat(sdl) == SDL_PIXELFORMAT_RGBA32)
        if (auto made = Texture::DrawnOn(sdl, w, h, name, [&](SDL_Surface* pixels) {
                return SDL_FillRect(pixels, nullptr,
                                    SDL_MapRGBA(pixels->format, ColorByte(background.r), ColorByte(background.g),
                                                ColorByte(background.b), 255)) == 0 &&
                    picture.ReadRows([pixels](int y, SDL_Surface* rows) {
                        SDL_Rect to{0, y, rows->w, rows->h};
                        return SDL_SetSurfaceBlendMode(rows, SDL_BLENDMODE_BLEND) == 0 &&
                            SDL_BlitSurface(rows, nullptr, pixels, &to) == 0;
                    });
            }))
            return made;
    SDL_Texture* source = picture.Get(sdl);
    if (!source) return nullptr;
    SDL_Texture* target = SDL_CreateTexture(sdl, TargetFormat(sdl), SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return nullptr;
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Rect whole{0, 0, w0, h};
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    bool ok = pixels && SDL_SetRenderTarget(sdl, target) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(sdl, ColorByte(background.r), ColorByte(background.g), ColorByte(background.b), 255);
        SDL_RenderClear(sdl);
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(source, &mode);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
        ok = SDL_RenderCopy(sdl, source, nullptr, &whole) == 0 &&
            SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch) == 0;
        SDL_SetTextureBlendMode(source, mode);
        SDL_SetRenderTarget(sdl, previous);
    }
    SDL_DestroyTexture(target);
    if (!ok) {
        if (pixels) SDL_FreeSurface(pixels);
        return nullptr;
    }
    auto made = std::make_shared<Texture>("", std::move(name), pixels);
    if (!made->KeepOnlyOn(sdl)) return nullptr;
    return made;
}

}  // namespace

StaticLayerCache::~StaticLayerCache() { Release(); }

std::size_t StaticLayerCache::PictureBytes() { return pictureBytes; }

bool StaticLayerCache::PictureResident() const { return picture && picture->IsResident(); }

// Bytes a new picture may take: within the pictures' own budget and what the game's other textures leave of theirs.
std::size_t StaticLayerCache::PictureRoom()
{
    // A picture packed away beside its composed copy counts as decoded: it is decoded again for another background.
    const Texture* away = composedOwner ? composedOwner->picture.get() : nullptr;
    const std::size_t all = Texture::TotalBytes() + (away && !away->IsResident() ? away->ByteSize() : 0);
    const std::size_t others = all - std::min(all, pictureBytes);
    const std::size_t left = others >= Texture::kTotalBudgetBytes ? 0 : Texture::kTotalBudgetBytes - others;
    const std::size_t own = std::min(StaticLayerCache::kBudgetBytes, left);
    return own > pictureBytes ? own - pictureBytes : 0;
}

void StaticLayerCache::OnDisable() { Release(); }

void StaticLayerCache::ReleaseComposed()
{
    if (composed) pictureBytes -= composed->ByteSize();
    composed.reset();
    if (composedOwner == this) composedOwner = nullptr;
}

void StaticLayerCache::Release()
{
    if (picture) pictureBytes -= picture->ByteSize();
    picture.reset();
    ReleaseComposed();
    empty = false;
}

void StaticLayerCache::DrawLayers(RenderContext& ctx, const std::vector<Renderer*>& members)
{
    SDL_Renderer* sdl = ctx.painter.Renderer();
    float sx = 1, sy = 1;
    SDL_RenderGetScale(sdl, &sx, &sy);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(sdl, &outW, &outH);
    // Everything but the camera's position: a pan keeps the picture.
    StateHash h;
    const gfx::Affine& view = ctx.worldToScreen;
    h.Add(view.a), h.Add(view.b), h.Add(view.c), h.Add(view.d);
    h.Add(sx), h.Add(sy), h.Add(outW), h.Add(outH), h.Add(ctx.painter.Width()), h.Add(ctx.painter.Height());
    bool still = true;
    for (Renderer* r : members) {
        h.Add(r);
        h.Add(WorldAffine(*r->GetTransform()));
        h.Add(r->GetTransform()->LocalToWorldMatrix().m[2][3]);
        if (!r->HashState(h)) still = false;
    }
    drewPicture = false;
    if (!still) {
        Release();
        seen = false;
        DrawEach(ctx, members);
        return;
    }
    const bool stable = seen && h.value == lastSeen;
    lastSeen = h.value;
    seen = true;
    // Every shape of theirs lies beside the output and would be culled: measuring them again each frame only to
    // find that costs as much as a picture.
    if (beside && besideState == h.value) {
        const gfx::Affine toOut = gfx::Affine::Scale(sx, sy) * view;
        const float viewW = static_cast<float>(ctx.painter.Width()) * sx,
                    viewH = static_cast<float>(ctx.painter.Height()) * sy;
        constexpr float margin = 2;  // output pixels, for the rounding of the pan
        const gfx::DrawnBounds& b = besideBounds;
        if (b.x1 + toOut.tx < -margin || b.y1 + toOut.ty < -margin || b.x0 + toOut.tx > viewW + margin ||
            b.y0 + toOut.ty > viewH + margin)
            return;
    }
    beside = false;
    if (!((picture || empty) && h.value == pictured)) {
        Release();
        // In the frame of a change they are drawn one by one: something that changes every frame is never pictured.
        if (!stable || !Build(ctx, members, h.value)) {
            DrawEach(ctx, members);
            return;
        }
        pictured = h.value;
    }
    drewPicture = true;
    if (empty) return;
    const gfx::Pt q = (gfx::Affine::Scale(sx, sy) * view).Apply(anchor);
    const float viewW = static_cast<float>(ctx.painter.Width()) * sx,
                viewH = static_cast<float>(ctx.painter.Height()) * sy;
    const int x = static_cast<int>(std::lround(q.x));
    const int top = static_cast<int>(std::lround(viewH - q.y)) - picture->Height();
    // Far beside the view (more than a screen away): give the memory back; it is made again on return.
    const float w = static_cast<float>(picture->Width()), hgt = static_cast<float>(picture->Height());
    if (static_cast<float>(x) > 2 * viewW || static_cast<float>(x) + w < -viewW ||
        static_cast<float>(top) > 2 * viewH || static_cast<float>(top) + hgt < -viewH) {
        Release();
        return;
    }
    if (!picture->IsOpaque() && DrawComposed(ctx, x, top)) return;
    ctx.painter.DrawPixelCopy(*picture, x, top);
}

bool StaticLayerCache::DrawComposed(RenderContext& ctx, int x, int top)
{
    Color background;
    if (!ctx.painter.PixelCopyCoversClear(x, top, picture->Width(), picture->Height(), &background)) return false;
    SDL_Renderer* sdl = ctx.painter.Renderer();
    if (composed && ColorByte(composedOver.r) == ColorByte(background.r) &&
        ColorByte(composedOver.g) == ColorByte(background.g) && ColorByte(composedOver.b) == ColorByte(background.b))
        return ctx.painter.DrawComposedPixelCopy(*composed, composedOver, x, top);
    ReleaseComposed();
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
    if (composedOwner && composedOwner != this) composedOwner->ReleaseComposed();
    // With the column it may gain.
    if (picture->ByteSize() + static_cast<std::size_t>(picture->Height()) * 4 > PictureRoom()) return false;
    if (auto made = ComposeOver(sdl, *picture, background, "static layers of " + Name() + " over the background")) {
        composed = std::move(made);
        composedOwner = this;
        composedOver = background;
        pictureBytes += composed->ByteSize();
        // The composed copy is drawn in its place from now on: the picture waits in its packed form for another
        // background. What the frame kept so far is drawn first, so that its pixels are freed now, not at the
        // frame's end.
        gfx::PixelQueue::SettleActive();
        if (picture->Pack()) picture->ReleasePixels();
        // Making the picture and its copy freed targets and strips of their size.
        Texture::GiveBackFreedMemory();
        return ctx.painter.DrawComposedPixelCopy(*composed, composedOver, x, top);
    }
    return false;
}

bool StaticLayerCache::Build(RenderContext& ctx, const std::vector<Renderer*>& members, std::uint64_t state)
{
    SDL_Renderer* sdl = ctx.painter.Renderer();
    if (!SDL_RenderTargetSupported(sdl)) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(sdl, &sx, &sy);
    // World -> output pixels (y up).
    const gfx::Affine toOut = gfx::Affine::Scale(sx, sy) * ctx.worldToScreen;
    gfx::DrawnBounds bounds;
    {
        gfx::Painter measure(sdl, ctx.painter.Width(), ctx.painter.Height());
        measure.MeasureInto(&bounds);
        RenderContext mctx{measure, toOut};
        DrawEach(mctx, members);
    }
    if (!bounds.any) {
        empty = true;
        return true;
    }
    const float viewW = static_cast<float>(ctx.painter.Width()) * sx,
                viewH = static_cast<float>(ctx.painter.Height()) * sy;
    if (!std::isfinite(bounds.x0) || !std::isfinite(bounds.y0) || !std::isfinite(bounds.x1) ||
        !std::isfinite(bounds.y1))
        return false;
    // Made only when it is seen.
    if (bounds.x1 < 0 || bounds.y1 < 0 || bounds.x0 > viewW || bounds.y0 > viewH) {
        beside = true;
        besideState = state;
        besideBounds = {true, bounds.x0 - toOut.tx, bounds.y0 - toOut.ty, bounds.x1 - toOut.tx, bounds.y1 - toOut.ty};
        return false;
    }
    const double ox = std::floor(bounds.x0), oy = std::floor(bounds.y0);
    const double fw = std::ceil(bounds.x1) - ox, fh = std::ceil(bounds.y1) - oy;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl, &info) != 0) return false;
    const double maxW = info.max_texture_width > 0 ? info.max_texture_width : 16384;
    const double maxH = info.max_texture_height > 0 ? info.max_texture_height : 16384;
    if (fw < 1 || fh < 1 || fw > maxW || fh > maxH) return false;
    if (fw * fh * 4 > static_cast<double>(PictureRoom())) return false;
    const int w = static_cast<int>(fw), h = static_cast<int>(fh);

    SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    std::shared_ptr<Texture> made;
    if (SDL_SetRenderTarget(sdl, target) == 0) {
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
        SDL_RenderClear(sdl);
        {
            gfx::Painter onPicture(sdl, w, h);
            RenderContext pctx{onPicture,
                               gfx::Affine::Translation(static_cast<float>(-ox), static_cast<float>(-oy)) * toOut};
            DrawEach(pctx, members);
        }
        // Read back and packed a strip at a time: beside the target only the packed picture is made.
        made = Texture::FromRows("static layers of " + Name(), w, h, [sdl, w](int y, SDL_Surface* strip) {
            const SDL_Rect rows{0, y, w, strip->h};
            if (SDL_RenderReadPixels(sdl, &rows, SDL_PIXELFORMAT_RGBA32, strip->pixels, strip->pitch) != 0)
                return false;
            Unpremultiply(strip);
            return true;
        });
        SDL_SetRenderTarget(sdl, previous);
    }
    SDL_DestroyTexture(target);
    if (!made) return false;
    picture = std::move(made);
    pictureBytes += picture->ByteSize();
    anchor = toOut.Inverse().Apply({static_cast<float>(ox), static_cast<float>(oy)});
    ++this->made;
    return true;
}

}  // namespace engine
