/*
 * Forwards each drawing call to the paint path held in `path`, passing the painter itself so the
 * path can work on its state. The path is picked by whether a software target is set, and `ops`
 * names the pixel queue in use: one shared by painters that draw at once, or one that a single
 * painter at a time holds. A clear can be put off; it then waits in `pendingClear` until Flush,
 * the destructor at the latest, or a path deals with it.
 */
#include "engine/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/Backend.h"
#include "engine/render/PaintPaths.h"
#include "engine/render/PixelQueue.h"

namespace engine::gfx {

namespace {
PixelQueue& AtOnce()
{
    static PixelQueue queue(false);
    return queue;
}
// Kept between frames for its lists' room.
PixelQueue& Kept()
{
    // Allocated and never deleted, so no destructor runs at program exit, unlike the static queue
    // above.
    static auto* queue = new PixelQueue(true);
    return *queue;
}
}  // namespace

void DrawnBounds::Add(Pt p)
{
    // The first point sets both corners, so the zero defaults never count as drawn: (5, 7) then
    // (2, 9) gives x 2..5 and y 7..9.
    if (!any) {
        any = true;
        x0 = x1 = p.x;
        y0 = y1 = p.y;
        return;
    }
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
}

Painter::Painter(SDL_Renderer* renderer)
    : renderer(renderer), path(&SdlPainting()), width(Screen::width), height(Screen::height), ops(&AtOnce())
{
}

Painter::Painter(SDL_Renderer* renderer, int width, int height)
    : renderer(renderer), path(&SdlPainting()), width(width), height(height), ops(&AtOnce())
{
}

Painter::~Painter()
{
    // The clear comes first because its path still sees `ops`, which must stay active until then.
    Flush();
    if (ops->Keeps()) ops->Deactivate();
}

bool Painter::KeepPixelOps(double frameSeconds)
{
    // A painter that already keeps skips Activate and only gets the new frame budget. On failure
    // `ops` is left as it was.
    if (!ops->Keeps() && !Kept().Activate()) return false;
    ops = &Kept();
    ops->SetFrameBudget(frameSeconds);
    return true;
}

void Painter::SettleKept()
{
    if (ops->Keeps()) ops->Settle();
}

Painter::Painter(SDL_Renderer* renderer, SDL_Surface* softwareTarget) : Painter(renderer)
{
    SetSoftwareTarget(softwareTarget);
}

void Painter::SetSoftwareTarget(SDL_Surface* surface)
{
    softwareTarget = surface;
    path = surface ? &SoftwareComposing() : &SdlPainting();
}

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
    // The view's size is in logical units, so it is scaled before the comparison. Half a pixel is
    // allowed for rounding: 853 units at 1.5 make 1279.5, which still fills 1280.
    return view.x > 0 || view.y > 0 || static_cast<float>(view.w) * sx < static_cast<float>(w) - 0.5f ||
        static_cast<float>(view.h) * sy < static_cast<float>(h) - 0.5f;
}

void Painter::Clear(Color color) { path->Clear(*this, color); }

void Painter::ClearBeforeNextDraw(Color color)
{
    pendingClear = true;
    pendingColor = color;
}

void Painter::Flush()
{
    if (pendingClear) Clear(pendingColor);
}

void Painter::DrawQuad(SDL_Texture* texture, int tw, int th, IntRect src, const Pt corners[4], Color color)
{
    path->DrawQuad(*this, texture, tw, th, src, corners, color);
}

void Painter::FillQuad(const Pt corners[4], Color color) { path->FillQuad(*this, corners, color); }

void Painter::DrawTriangles(SDL_Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices)
{
    path->DrawTriangles(*this, texture, vertices, indices);
}

void Painter::DrawPictureQuads(const engine::Texture& picture, SDL_Texture* texture,
                               const std::vector<Vertex>& vertices)
{
    path->DrawPictureQuads(*this, picture, texture, vertices);
}

void Painter::DrawPixelCopy(engine::Texture& picture, int x, int y) { path->DrawPixelCopy(*this, picture, x, y); }

bool Painter::PixelCopyCoversClear(int x, int y, int w, int h, Color* color) const
{
    if (!pendingClear || measure) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    // Written as a negation so that a NaN scale is refused too.
    if (!(sx > 0) || !(sy > 0)) return false;
    const int outW = static_cast<int>(std::lround(static_cast<float>(width) * sx));
    const int outH = static_cast<int>(std::lround(static_cast<float>(height) * sy));
    // The copy may overhang the output but not fall short: at x = -10 a width of 1210 just covers
    // 1200. HasBars queries the renderer, so it is asked last.
    if (x > 0 || y > 0 || x + w < outW || y + h < outH || HasBars()) return false;
    if (color)
        *color = {ColorByte(pendingColor.r) / 255.0f, ColorByte(pendingColor.g) / 255.0f,
                  ColorByte(pendingColor.b) / 255.0f, 1};
    return true;
}

bool Painter::DrawComposedPixelCopy(engine::Texture& composed, Color background, int x, int y)
{
    return path->DrawComposedPixelCopy(*this, composed, background, x, y);
}

void Painter::DrawCopyParts(SDL_Texture* texture, int w, int h, const Pt corners[4], const std::vector<CopyPart>& parts,
                            Color tint)
{
    path->DrawCopyParts(*this, texture, w, h, corners, parts, tint);
}

void Painter::DrawPictureParts(const engine::Texture& picture, SDL_Texture* texture, IntRect src, const Pt corners[4],
                               const std::vector<CopyPart>& parts)
{
    path->DrawPictureParts(*this, picture, texture, src, corners, parts);
}

}  // namespace engine::gfx
