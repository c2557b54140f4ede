#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backend/Backend.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace engine {

gfx::Affine WorldAffine(const Transform& t)
{
    Matrix4x4 m = t.LocalToWorldMatrix();
    return {m.m[0][0], m.m[1][0], m.m[0][1], m.m[1][1], m.m[0][3], m.m[1][3]};
}

void StateHash::Bytes(const void* data, std::size_t size)
{
    // Eight bytes a step: the static layers hash every vertex of their meshes each frame. Long runs go in four
    // lanes at once, whose steps do not wait on each other.
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    if (size >= 64) {
        std::uint64_t lane[4] = {value, value ^ 0x9e3779b97f4a7c15ull, value ^ 0xbf58476d1ce4e5b9ull,
                                 value ^ 0x94d049bb133111ebull};
        for (; i + 32 <= size; i += 32)
            for (std::size_t k = 0; k < 4; ++k) {
                std::uint64_t word;
                std::memcpy(&word, p + i + 8 * k, 8);
                lane[k] = (lane[k] ^ word) * 1099511628211ull;
                lane[k] ^= lane[k] >> 29;
            }
        value = lane[0];
        for (std::size_t k = 1; k < 4; ++k) {
            value = (value ^ lane[k]) * 1099511628211ull;
            value ^= value >> 29;
        }
    }
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        value = (value ^ word) * 1099511628211ull;
        value ^= value >> 29;
    }
    for (; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
}

namespace {
template <class T>
void AddList(StateHash& h, const std::vector<T>& list)
{
    h.Add(list.size());
    if (!list.empty()) h.Bytes(list.data(), list.size() * sizeof(T));
}
}  // namespace

void Renderer::HashCommon(StateHash& h) const
{
    h.Add(sortingLayer);
    h.Add(sortingOrder);
    h.Add(shared.get());
    h.Add(Progress());
}

bool SpriteRenderer::HashState(StateHash& h) const
{
    HashCommon(h);
    h.Add(sprite.get());
    h.Add(sprite ? sprite->GetTexture() : nullptr);
    h.Add(color);
    h.Add(flipX);
    h.Add(flipY);
    h.Add(drawMode);
    h.Add(size);
    return true;
}

bool MeshRenderer::HashState(StateHash& h) const
{
    HashCommon(h);
    h.Add(mesh.get());
    if (mesh) {
        AddList(h, mesh->vertices);
        AddList(h, mesh->triangles);
    }
    AddList(h, vertices);
    AddList(h, triangles);
    AddList(h, uv);
    h.Add(texture.get());
    h.Add(color);
    return true;
}

bool WorldText::HashState(StateHash& h) const
{
    HashCommon(h);
    h.Add(text.size());
    h.Bytes(text.data(), text.size());
    h.Add(font.get());
    h.Add(fontSize);
    h.Add(color);
    h.Add(anchor);
    h.Add(pixelsPerUnit);
    return true;
}

Material& Renderer::material()
{
    if (!instanced) {
        shared = shared->Clone();
        instanced = true;
    }
    return *shared;
}

float Renderer::Progress() const
{
    if (!shared->HasFloat("_Progress")) return 1.0f;
    float p = shared->GetFloat("_Progress");
    return p > 0 ? (p < 1 ? p : 1) : 0;  // NaN as 0
}

namespace {

// Draws the local rectangle [x0, x1] x [y0, y1] with the source rect `src`, mapped by `m`.
void Patch(RenderContext& ctx, StretchCache& stretches, const gfx::Affine& m, SDL_Texture* tex, Texture& t, IntRect src,
           float x0, float y0, float x1, float y1, Color color)
{
    if (src.w <= 0 || src.h <= 0 || x1 == x0 || y1 == y0) return;
    gfx::Pt c[4] = {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
    if (ctx.painter.OffTarget(c, 4)) return;
    stretches.Draw(ctx.painter, t, tex, src, c, color);
}

}  // namespace

void SpriteRenderer::Draw(RenderContext& ctx)
{
    if (!sprite) return;
    Texture* t = sprite->GetTexture();
    if (!t) return;
    SDL_Texture* tex = t->Get(ctx.painter.Renderer());
    if (!tex) return;
    const float progress = Progress();
    if (progress <= 0) return;
    gfx::Affine m =
        ctx.worldToScreen * WorldAffine(*GetTransform()) * gfx::Affine::Scale(flipX ? -1.f : 1.f, flipY ? -1.f : 1.f);
    const IntRect r = sprite->Rect();
    const float ppu = sprite->PixelsPerUnit();

    if (drawMode == SpriteDrawMode::Tiled) {
        const float tw = r.w / ppu, th = r.h / ppu;
        const float ox = -sprite->PivotX() * size.x, oy = -sprite->PivotY() * size.y;
        const float w = size.x * progress;
        if (tw <= 0 || th <= 0 || size.x <= 0 || size.y <= 0) return;
        for (float y = 0; y < size.y - 1e-6f; y += th) {
            float hh = std::min(th, size.y - y);
            int srcH = std::max(1, static_cast<int>(std::lround(r.h * hh / th)));
            for (float x = 0; x < w - 1e-6f; x += tw) {
                float ww = std::min(tw, w - x);
                int srcW = std::max(1, static_cast<int>(std::lround(r.w * ww / tw)));
                // Partial tiles keep the sprite's bottom-left part.
                IntRect src{r.x, r.y + r.h - srcH, srcW, srcH};
                Patch(ctx, stretches, m, tex, *t, src, ox + x, oy + y, ox + x + ww, oy + y + hh, color);
            }
        }
        return;
    }

    if (drawMode == SpriteDrawMode::Sliced && sprite->HasBorder()) {
        const float w = size.x, h = size.y;
        const float ox = -sprite->PivotX() * w, oy = -sprite->PivotY() * h;
        const int* b = sprite->border;  // left, bottom, right, top (pixels)
        float bl = b[0] / ppu, bb = b[1] / ppu, br = b[2] / ppu, bt = b[3] / ppu;
        // Borders shrink evenly when the area is smaller than them.
        float sx = (bl + br) > w ? w / (bl + br) : 1, sy = (bb + bt) > h ? h / (bb + bt) : 1;
        bl *= sx, br *= sx, bb *= sy, bt *= sy;
        const float xs[4] = {ox, ox + bl, ox + w - br, ox + w};
        const float ys[4] = {oy, oy + bb, oy + h - bt, oy + h};
        const int sxs[4] = {r.x, r.x + b[0], r.x + r.w - b[2], r.x + r.w};
        // Texture rows run top-down: the bottom slice is the last rows.
        const int sys[4] = {r.y + r.h, r.y + r.h - b[1], r.y + b[3], r.y};
        const float clipX = ox + w * progress;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                float x0 = xs[i], x1 = std::min(xs[i + 1], clipX);
                if (x1 <= x0) continue;
                int srcW = sxs[i + 1] - sxs[i];
                if (x1 < xs[i + 1]) srcW = static_cast<int>(std::lround(srcW * (x1 - x0) / (xs[i + 1] - xs[i])));
                IntRect src{sxs[i], sys[j + 1], srcW, sys[j] - sys[j + 1]};
                Patch(ctx, stretches, m, tex, *t, src, x0, ys[j], x1, ys[j + 1], color);
            }
        return;
    }

    const float w = (drawMode == SpriteDrawMode::Sliced) ? size.x : r.w / ppu;
    const float h = (drawMode == SpriteDrawMode::Sliced) ? size.y : r.h / ppu;
    const float x0 = -sprite->PivotX() * w, y0 = -sprite->PivotY() * h;
    IntRect src = r;
    // "_Progress": a horizontal fill from the left edge.
    if (progress < 1) src.w = static_cast<int>(std::lround(r.w * progress));
    Patch(ctx, stretches, m, tex, *t, src, x0, y0, x0 + w * progress, y0 + h, color);
}

// ---- mesh ----

std::vector<int> TriangulatePolygon(const std::vector<Vector2>& pts)
{
    std::vector<int> out;
    const int n = static_cast<int>(pts.size());
    if (n < 3) return out;
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const Vector2 &a = pts[i], &b = pts[(i + 1) % n];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i) v[i] = area > 0 ? i : n - 1 - i;  // counter-clockwise
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    auto inside = [&](Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
        return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
    };
    // 64 bits: n * n overflows an int from 46,341 points on.
    long long guard = 0;
    const long long guardLimit = static_cast<long long>(n) * n;
    while (v.size() > 3 && guard++ < guardLimit) {
        bool clipped = false;
        const int m = static_cast<int>(v.size());
        for (int i = 0; i < m; ++i) {
            int ia = v[(i + m - 1) % m], ib = v[i], ic = v[(i + 1) % m];
            Vector2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (cross(a, b, c) <= 0) continue;  // reflex or degenerate
            bool ear = true;
            for (int k = 0; k < m && ear; ++k) {
                int ip = v[k];
                if (ip == ia || ip == ib || ip == ic) continue;
                if (inside(pts[ip], a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            v.erase(v.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: keep what was found
    }
    if (v.size() == 3) out.insert(out.end(), {v[0], v[1], v[2]});
    return out;
}

void MeshRenderer::SetPolygon(const std::vector<Vector2>& points)
{
    vertices = points;
    triangles = TriangulatePolygon(points);
    uv.clear();
    if (points.empty()) return;
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (auto& p : points)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    for (auto& p : points)
        uv.push_back({x1 > x0 ? (p.x - x0) / (x1 - x0) : 0, y1 > y0 ? 1 - (p.y - y0) / (y1 - y0) : 0});
}

void MeshRenderer::Draw(RenderContext& ctx)
{
    const auto& vertices = this->vertices.empty() && mesh ? mesh->vertices : this->vertices;
    const auto& triangles = this->vertices.empty() && mesh ? mesh->triangles : this->triangles;
    if (vertices.empty() || triangles.empty()) return;
    SDL_Texture* tex = texture ? texture->Get(ctx.painter.Renderer()) : nullptr;
    if (texture && !tex) return;
    gfx::Affine m = ctx.worldToScreen * WorldAffine(*GetTransform());
    std::vector<gfx::Vertex> vs(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vs[i].pos = m.Apply({vertices[i].x, vertices[i].y});
        if (i < uv.size()) vs[i].u = uv[i].x, vs[i].v = uv[i].y;
        vs[i].color = color;
    }
    std::vector<int> idx;
    idx.reserve(triangles.size());
    for (int i : triangles)
        if (i >= 0 && static_cast<size_t>(i) < vertices.size()) idx.push_back(i);
    idx.resize(idx.size() - idx.size() % 3);
    ctx.painter.DrawTriangles(tex, vs, idx);
}

// ---- world text ----

namespace {
int HorizontalOf(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int VerticalOf(TextAnchor a) { return static_cast<int>(a) / 3; }  // 0 upper, 1 middle, 2 lower
}  // namespace

void WorldText::Draw(RenderContext& ctx)
{
    Font* f = font ? font.get() : Font::Builtin().get();
    image.Update(text, f, fontSize, 0, HorizontalOf(anchor));
    if (image.Width() <= 0 || image.Height() <= 0 || ColorByte(color.a) == 0) return;
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    const float w = image.Width() / ppu, h = image.Height() / ppu;
    const float x0 = -w * 0.5f * HorizontalOf(anchor);
    const float y0 = -h * (1.0f - 0.5f * VerticalOf(anchor));
    gfx::Affine m = ctx.worldToScreen * WorldAffine(*GetTransform());
    gfx::Pt c[4] = {m.Apply({x0, y0}), m.Apply({x0 + w, y0}), m.Apply({x0 + w, y0 + h}), m.Apply({x0, y0 + h})};
    // On a software target an upright label is copied in parts (most of a line is transparent) from an image
    // stretched once to the pixels it covers, instead of being scaled every frame, and kept at that size alone. The
    // colour stays a modulation at the copy.
    int outW = 0, outH = 0;
    if (!ctx.painter.Measuring() && !ctx.painter.OffTarget(c, 4) &&
        SoftwarePixelSize(ctx.painter.Renderer(), c, outW, outH))
        if (SDL_Texture* s = image.Stretched(ctx.painter.Renderer(), outW, outH)) {
            ctx.painter.DrawCopyParts(s, outW, outH, c, image.StretchedParts(), color);
            return;
        }
    SDL_Texture* tex = image.Get(ctx.painter.Renderer());
    if (!tex) return;
    ctx.painter.DrawQuad(tex, image.Width(), image.Height(), IntRect{0, 0, image.Width(), image.Height()}, c, color);
}

}  // namespace engine
