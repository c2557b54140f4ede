#include "engine/ui/Graphic.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

bool Graphic::HitTestLocal(Vector2 p) const
{
    auto* rt = GetRectTransform();
    if (!rt) return false;
    Rect r = rt->GetRect();
    return p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax();
}

Color Graphic::DrawColor(const UIDrawContext& ctx) const
{
    Color c = color * tint;
    c.a *= ctx.alpha * visibility;
    return c;
}

// ---- Image ----

void Image::SetFillAmount(float amount) { fillAmount = amount > 0 ? (amount < 1 ? amount : 1) : 0; }

void Image::SetNativeSize()
{
    auto* rt = GetRectTransform();
    if (!rt || !sprite) return;
    rt->SetSizeDelta({static_cast<float>(sprite->Rect().w), static_cast<float>(sprite->Rect().h)});
}

namespace {

void LocalQuad(const UIDrawContext& ctx, float x0, float y0, float x1, float y1, gfx::Pt out[4])
{
    out[0] = ctx.toScreen.Apply({x0, y0});
    out[1] = ctx.toScreen.Apply({x1, y0});
    out[2] = ctx.toScreen.Apply({x1, y1});
    out[3] = ctx.toScreen.Apply({x0, y1});
}

}  // namespace

bool Image::CoversOpaquely(const UIDrawContext& ctx, float width, float height) const
{
    // Flat colour only (a picture's texels may be clear), drawn whole (a fill may leave part of it out).
    if (sprite || type == ImageType::Filled || ColorByte(DrawColor(ctx).a) != 255) return false;
    auto* rt = GetRectTransform();
    if (!rt) return false;
    const Rect r = rt->GetRect();
    gfx::Pt q[4];
    LocalQuad(ctx, r.XMin(), r.YMin(), r.XMax(), r.YMax(), q);
    const bool upright = q[0].y == q[1].y && q[3].y == q[2].y && q[0].x == q[3].x && q[1].x == q[2].x;
    return upright && std::min(q[0].x, q[1].x) <= 0 && std::max(q[0].x, q[1].x) >= width &&
        std::min(q[0].y, q[3].y) <= 0 && std::max(q[0].y, q[3].y) >= height;
}

void Image::DrawUI(UIDrawContext& ctx)
{
    auto* rt = GetRectTransform();
    if (!rt) return;
    Rect r = rt->GetRect();
    const Color c = DrawColor(ctx);
    if (c.a <= 0) return;
    Texture* t = sprite ? sprite->GetTexture() : nullptr;
    SDL_Texture* tex = t ? t->Get(ctx.painter.Renderer()) : nullptr;
    if (sprite && !tex) return;  // a picture that is not there draws nothing
    const IntRect sr = sprite ? sprite->Rect() : IntRect{};

    if (preserveAspect && sprite && sr.w > 0 && sr.h > 0 && r.width > 0 && r.height > 0) {
        float sa = static_cast<float>(sr.w) / sr.h, ra = r.width / r.height;
        if (sa > ra) {
            float h = r.width / sa;
            r.y += (r.height - h) * rt->Pivot().y;
            r.height = h;
        } else {
            float w = r.height * sa;
            r.x += (r.width - w) * rt->Pivot().x;
            r.width = w;
        }
    }

    if (type == ImageType::Filled) {
        if (fillAmount <= 0) return;
        if (fillMethod == FillMethod::Radial360 && fillAmount < 1) {
            DrawRadial(ctx, tex, t, r, c);
            return;
        }
        float x0 = r.XMin(), x1 = r.XMax(), y0 = r.YMin(), y1 = r.YMax();
        IntRect src = sr;
        if (fillMethod == FillMethod::Horizontal) {
            float w = r.width * fillAmount;
            int sw = static_cast<int>(std::lround(sr.w * fillAmount));
            if (fillOrigin == 1) {
                x0 = x1 - w;
                src.x = sr.x + sr.w - sw;
            } else {
                x1 = x0 + w;
            }
            src.w = sw;
        } else if (fillMethod == FillMethod::Vertical) {
            float h = r.height * fillAmount;
            int sh = static_cast<int>(std::lround(sr.h * fillAmount));
            if (fillOrigin == 1) {
                y0 = y1 - h;  // from the top: the texture's first rows
            } else {
                y1 = y0 + h;
                src.y = sr.y + sr.h - sh;
            }
            src.h = sh;
        }
        gfx::Pt q[4];
        LocalQuad(ctx, x0, y0, x1, y1, q);
        if (tex)
            stretches.Draw(ctx.painter, *t, tex, src, q, c);
        else
            ctx.painter.FillQuad(q, c);
        return;
    }

    if (!tex) {
        gfx::Pt q[4];
        LocalQuad(ctx, r.XMin(), r.YMin(), r.XMax(), r.YMax(), q);
        ctx.painter.FillQuad(q, c);
        return;
    }

    if ((type == ImageType::Sliced || type == ImageType::Tiled) && sprite->HasBorder()) {
        const int* b = sprite->border;
        float bl = float(b[0]), bb = float(b[1]), br = float(b[2]), bt = float(b[3]);
        float sx = (bl + br) > r.width ? r.width / (bl + br) : 1, sy = (bb + bt) > r.height ? r.height / (bb + bt) : 1;
        bl *= sx, br *= sx, bb *= sy, bt *= sy;
        const float xs[4] = {r.XMin(), r.XMin() + bl, r.XMax() - br, r.XMax()};
        const float ys[4] = {r.YMin(), r.YMin() + bb, r.YMax() - bt, r.YMax()};
        const int sxs[4] = {sr.x, sr.x + b[0], sr.x + sr.w - b[2], sr.x + sr.w};
        const int sys[4] = {sr.y + sr.h, sr.y + sr.h - b[1], sr.y + b[3], sr.y};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                IntRect src{sxs[i], sys[j + 1], sxs[i + 1] - sxs[i], sys[j] - sys[j + 1]};
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                gfx::Pt q[4];
                LocalQuad(ctx, xs[i], ys[j], xs[i + 1], ys[j + 1], q);
                stretches.Draw(ctx.painter, *t, tex, src, q, c);
            }
        return;
    }

    gfx::Pt q[4];
    LocalQuad(ctx, r.XMin(), r.YMin(), r.XMax(), r.YMax(), q);
    stretches.Draw(ctx.painter, *t, tex, sr, q, c);
}

void Image::DrawRadial(UIDrawContext& ctx, SDL_Texture* tex, const Texture* t, const Rect& r, Color c)
{
    // A fan from the centre: start at the origin side, sweep fillAmount of a turn.
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    const float startAngles[4] = {-90, 0, 90, 180};  // bottom, right, top, left (degrees, counter-clockwise from +x)
    const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
    const float sweep = 360.0f * fillAmount * (fillClockwise ? -1.0f : 1.0f);
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / 4.0f)));
    const IntRect sr = sprite ? sprite->Rect() : IntRect{};
    auto vertexAt = [&](float lx, float ly) {
        gfx::Vertex v;
        v.pos = ctx.toScreen.Apply({lx, ly});
        v.color = c;
        if (t) {
            float fx = r.width > 0 ? (lx - r.x) / r.width : 0, fy = r.height > 0 ? (ly - r.y) / r.height : 0;
            v.u = (sr.x + fx * sr.w) / t->Width();
            v.v = (sr.y + (1 - fy) * sr.h) / t->Height();
        }
        return v;
    };
    std::vector<gfx::Vertex> vs;
    std::vector<int> idx;
    std::vector<unsigned> sides;  // the rectangle's sides each outer point lies on (two at a corner)
    vs.push_back(vertexAt(cx, cy));
    const float near = 1e-4f * std::max(r.width, r.height);
    for (int i = 0; i <= steps; ++i) {
        float a = (start + sweep * i / steps) * 3.14159265f / 180.0f;
        float dx = std::cos(a), dy = std::sin(a);
        // Where the ray leaves the rectangle.
        float tx = std::fabs(dx) > 1e-6f ? (r.width / 2) / std::fabs(dx) : 1e30f;
        float ty = std::fabs(dy) > 1e-6f ? (r.height / 2) / std::fabs(dy) : 1e30f;
        float k = std::min(tx, ty);
        const float px = cx + dx * k, py = cy + dy * k;
        vs.push_back(vertexAt(px, py));
        unsigned side = 0;
        if (std::fabs(px - r.XMax()) <= near) side |= 1u;
        if (std::fabs(py - r.YMax()) <= near) side |= 2u;
        if (std::fabs(px - r.XMin()) <= near) side |= 4u;
        if (std::fabs(py - r.YMin()) <= near) side |= 8u;
        sides.push_back(side);
    }
    // Consecutive outer points on one side of the rectangle make one triangle with the centre: the same area as
    // the fan's slices between them, in a few triangles instead of one per 4 degrees (the software renderer's cost
    // is mostly per triangle). A slice across a corner stays a slice of its own.
    for (int a = 0; a < steps;) {
        unsigned common = sides[static_cast<std::size_t>(a)];
        int b = a + 1;
        common &= sides[static_cast<std::size_t>(b)];
        while (common && b < steps && (common & sides[static_cast<std::size_t>(b + 1)])) {
            common &= sides[static_cast<std::size_t>(b + 1)];
            ++b;
        }
        idx.insert(idx.end(), {0, a + 1, b + 1});
        a = b;
    }
    ctx.painter.DrawTriangles(tex, vs, idx);
}

// ---- Text ----

namespace {
int HAlign(TextAnchor a) { return static_cast<int>(a) % 3; }
int VAlign(TextAnchor a) { return static_cast<int>(a) / 3; }
}  // namespace

void Text::Refresh()
{
    auto* rt = GetRectTransform();
    int wrapWidth = (wrap && rt) ? std::max(1, static_cast<int>(rt->GetRect().width)) : 0;
    Font* f = font ? font.get() : Font::Builtin().get();
    image.Update(content, f, fontSize, wrapWidth, HAlign(alignment));
}

int Text::PreferredWidth()
{
    Refresh();
    return image.Width();
}
int Text::PreferredHeight()
{
    Refresh();
    return image.Height();
}

void Text::DrawUI(UIDrawContext& ctx)
{
    auto* rt = GetRectTransform();
    if (!rt) return;
    Refresh();
    if (image.Width() <= 0 || image.Height() <= 0) return;  // nothing rendered
    const Color c = DrawColor(ctx);
    Rect r = rt->GetRect();
    const float w = static_cast<float>(image.Width()), h = static_cast<float>(image.Height());
    float x0 = r.x + (r.width - w) * 0.5f * HAlign(alignment);
    float y0 = r.YMax() - h - (r.height - h) * 0.5f * VAlign(alignment);
    gfx::Pt q[4];
    LocalQuad(ctx, x0, y0, x0 + w, y0 + h, q);
    // On a software target the text is drawn from a copy stretched to the pixels it covers, so each frame copies
    // it (in parts: most of a line is transparent) instead of scaling it again; the colour is applied at the copy,
    // so a fading or flashing text makes no new one.
    int outW = 0, outH = 0;
    if (SoftwarePixelSize(ctx.painter.Renderer(), q, outW, outH))
        if (SDL_Texture* s = image.Stretched(ctx.painter.Renderer(), outW, outH)) {
            ctx.painter.DrawCopyParts(s, outW, outH, q, image.StretchedParts(), c);
            return;
        }
    // The image itself is uploaded only where it is drawn.
    SDL_Texture* tex = image.Get(ctx.painter.Renderer());
    if (!tex) return;
    ctx.painter.DrawQuad(tex, image.Width(), image.Height(), IntRect{0, 0, image.Width(), image.Height()}, q, c);
}

}  // namespace engine
