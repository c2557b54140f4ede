#include "engine/render/Painter.h"

#include <SDL.h>

#include <cmath>

#include "engine/backend/Backend.h"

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

SDL_FPoint ToSdl(Pt p) { return {p.x, static_cast<float>(Screen::height) - p.y}; }

// Opaque textures carry no blending (Texture::Get). A translucent tint, or a rotated copy (whose corners lie
// outside the picture), blends them for that one draw.
class BlendFor {
public:
    BlendFor(SDL_Texture* texture, bool mustBlend)
    {
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        if (mustBlend && SDL_GetTextureBlendMode(texture, &mode) == 0 && mode == SDL_BLENDMODE_NONE) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            restore = texture;
        }
    }
    ~BlendFor()
    {
        if (restore) SDL_SetTextureBlendMode(restore, SDL_BLENDMODE_NONE);
    }
    BlendFor(const BlendFor&) = delete;
    BlendFor& operator=(const BlendFor&) = delete;

private:
    SDL_Texture* restore = nullptr;
};

}  // namespace

void Painter::Clear(Color color)
{
    SDL_Rect view{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer, &view);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const bool bars = view.x > 0 || view.y > 0 || static_cast<float>(view.w) * sx < static_cast<float>(w) - 0.5f ||
        static_cast<float>(view.h) * sy < static_cast<float>(h) - 0.5f;
    const Uint8 r = ColorByte(color.r), g = ColorByte(color.g), b = ColorByte(color.b);
    if (bars) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_FRect screen{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, r, g, b, 255);
        SDL_RenderFillRectF(renderer, &screen);
    } else {
        SDL_SetRenderDrawColor(renderer, r, g, b, 255);
        SDL_RenderClear(renderer);
    }
    ++drawCalls;
}

void Painter::DrawQuad(SDL_Texture* tex, int tw, int th, IntRect src, const Pt p[4], Color color)
{
    if (!tex || src.w <= 0 || src.h <= 0 || ColorByte(color.a) == 0) return;
    // Axis-aligned (possibly mirrored): bottom edge horizontal, left edge vertical.
    const bool aligned = p[0].y == p[1].y && p[3].y == p[2].y && p[0].x == p[3].x && p[1].x == p[2].x;
    if (aligned) {
        float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
        float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
        if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
        int flip = SDL_FLIP_NONE;
        if (p[1].x < p[0].x) flip |= SDL_FLIP_HORIZONTAL;
        if (p[3].y < p[0].y) flip |= SDL_FLIP_VERTICAL;
        SDL_Rect s{src.x, src.y, src.w, src.h};
        SDL_FRect d{x0, static_cast<float>(Screen::height) - y1, x1 - x0, y1 - y0};
        BlendFor blend(tex, ColorByte(color.a) != 255);
        SDL_SetTextureColorMod(tex, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b));
        SDL_SetTextureAlphaMod(tex, ColorByte(color.a));
        SDL_RenderCopyExF(renderer, tex, &s, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        ++drawCalls;
        return;
    }
    // A rotated (or rotated and mirrored) rectangle: one rotated copy, which samples like the aligned path.
    const float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y, e2x = p[3].x - p[0].x, e2y = p[3].y - p[0].y;
    const float l1 = std::sqrt(e1x * e1x + e1y * e1y), l2 = std::sqrt(e2x * e2x + e2y * e2y);
    const bool parallelogram = std::fabs((p[2].x - p[1].x) - e2x) < 1e-3f && std::fabs((p[2].y - p[1].y) - e2y) < 1e-3f;
    if (parallelogram && l1 > 0 && l2 > 0 && std::fabs(e1x * e2x + e1y * e2y) <= 1e-4f * l1 * l2) {
        const float cx = (p[0].x + p[2].x) / 2, cy = (p[0].y + p[2].y) / 2;
        const double angle = std::atan2(-e1y, e1x) * 180.0 / 3.14159265358979;
        const bool mirrored = e1x * e2y - e1y * e2x < 0;
        SDL_Rect s{src.x, src.y, src.w, src.h};
        SDL_FRect d{cx - l1 / 2, static_cast<float>(Screen::height) - cy - l2 / 2, l1, l2};
        BlendFor blend(tex, true);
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
        {ToSdl(p[0]), c, {u0, v1}},
        {ToSdl(p[1]), c, {u1, v1}},
        {ToSdl(p[2]), c, {u1, v0}},
        {ToSdl(p[3]), c, {u0, v0}},
    };
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    BlendFor blend(tex, true);
    SDL_RenderGeometry(renderer, tex, v, 4, idx, 6);
    ++drawCalls;
}

void Painter::FillQuad(const Pt p[4], Color color)
{
    if (ColorByte(color.a) == 0) return;
    const bool aligned = p[0].y == p[1].y && p[3].y == p[2].y && p[0].x == p[3].x && p[1].x == p[2].x;
    if (aligned) {
        float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
        float y0 = std::min(p[0].y, p[3].y), y1 = std::max(p[0].y, p[3].y);
        SDL_FRect d{x0, static_cast<float>(Screen::height) - y1, x1 - x0, y1 - y0};
        SDL_SetRenderDrawBlendMode(renderer, ColorByte(color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b),
                               ColorByte(color.a));
        SDL_RenderFillRectF(renderer, &d);
        ++drawCalls;
        return;
    }
    SDL_Color c = ToSdl(color);
    SDL_Vertex v[4] = {
        {ToSdl(p[0]), c, {0, 0}}, {ToSdl(p[1]), c, {0, 0}}, {ToSdl(p[2]), c, {0, 0}}, {ToSdl(p[3]), c, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, v, 4, idx, 6);
    ++drawCalls;
}

void Painter::DrawTriangles(SDL_Texture* tex, const std::vector<Vertex>& verts, const std::vector<int>& indices)
{
    if (verts.empty() || indices.empty()) return;
    std::vector<SDL_Vertex> v(verts.size());
    for (size_t i = 0; i < verts.size(); ++i)
        v[i] = {ToSdl(verts[i].pos), ToSdl(verts[i].color), {verts[i].u, verts[i].v}};
    if (!tex) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    BlendFor blend(tex, tex != nullptr);
    SDL_RenderGeometry(renderer, tex, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++drawCalls;
}

}  // namespace engine::gfx
