#include "engine/render/PictureQuad.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine::gfx {

namespace {

// Asks for the cache lines holding texels [from, to] (either order) of a texel row, without waiting for them.
inline void PrefetchTexels(const std::uint8_t* line, int from, int to)
{
    if (from > to) std::swap(from, to);
    const std::uint8_t* const end = line + to * 4;
    for (const std::uint8_t* at = line + from * 4; at <= end; at += 64) __builtin_prefetch(at);
    __builtin_prefetch(end);
}

}  // namespace

bool PictureQuad::Setup(float ox_, float oy_, float ax, float ay, float bx, float by, float u0, float u1, float v0,
                        float v1, const std::uint8_t* texels, std::ptrdiff_t pitch, int texW, int texH, int targetW,
                        int targetH, Tint tint_)
{
    const float det = ax * by - ay * bx;
    if (!std::isfinite(det) || std::fabs(det) < 1e-6f) return false;
    ox = ox_, oy = oy_, tint = tint_;
    sdx = by / det, sdy = -bx / det, tdx = -ay / det, tdy = ax / det;
    const float xs[4] = {ox, ox + ax, ox + ax + bx, ox + bx}, ys[4] = {oy, oy + ay, oy + ay + by, oy + by};
    y0 = std::max(0, static_cast<int>(std::floor(*std::min_element(ys, ys + 4))));
    y1 = std::min(targetH, static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))));
    xMin = std::max(0, static_cast<int>(std::floor(*std::min_element(xs, xs + 4))));
    xMax = std::min(targetW, static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))));
    if (y0 >= y1 || xMin >= xMax) return false;
    // Texels of the source rectangle: u runs with s, v with t.
    const int tx0 = std::clamp(static_cast<int>(std::floor(std::min(u0, u1) * texW)), 0, texW - 1);
    const int tx1 = std::clamp(static_cast<int>(std::ceil(std::max(u0, u1) * texW)) - 1, 0, texW - 1);
    const int ty0 = std::clamp(static_cast<int>(std::floor(std::min(v0, v1) * texH)), 0, texH - 1);
    const int ty1 = std::clamp(static_cast<int>(std::ceil(std::max(v0, v1) * texH)) - 1, 0, texH - 1);
    walk = {texels, pitch, u0 * texW, (u1 - u0) * texW, v0 * texH, (v1 - v0) * texH, tx0, tx1, ty0, ty1};
    return true;
}

void PictureQuad::Draw(const PixelBlock& target, RowRange rows) const
{
    // On the stack for rows of a screen's width: a band's thread then takes no heap of its own.
    constexpr int kOnStack = 2048;
    std::uint32_t onStack[kOnStack];
    static thread_local std::vector<std::uint32_t> row;
    const int from = std::max(y0, rows.from), to = std::min(y1, rows.to);
    for (int y = from; y < to; ++y) {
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
        const int first = xMin + std::max(0, static_cast<int>(std::ceil(lo - 1e-4f)));
        const int end = std::min(xMax, xMin + static_cast<int>(std::ceil(hi - 1e-4f)));
        if (end <= first) continue;
        // The row's texels, gathered (a clear one where a pixel centre falls beside the quad, which blends to
        // nothing) with s and t stepped along the row, then blended.
        const int n = end - first;
        if (n > kOnStack) row.resize(static_cast<std::size_t>(n));
        std::uint32_t* const gathered = n > kOnStack ? row.data() : onStack;
        const double cxFirst = first + 0.5 - static_cast<double>(ox);
        const double s = cxFirst * sdx + static_cast<double>(cy) * sdy;
        const double t = cxFirst * tdx + static_cast<double>(cy) * tdy;
        if (tdx == 0) {
            // An upright quad's row (or a sheared one's): t, and so the texel row, stays the same along it.
            if (t < 0 || t >= 1) continue;
            // The atlas is rarely in the cache: the next row's texels are asked for while this one is done.
            const int nextRow =
                std::clamp(static_cast<int>(walk.v0 + static_cast<float>(t + tdy) * walk.dv), walk.ty0, walk.ty1);
            PrefetchTexels(walk.texels + static_cast<std::ptrdiff_t>(nextRow) * walk.pitch,
                           std::clamp(static_cast<int>(walk.u0 + static_cast<float>(s) * walk.du), walk.tx0, walk.tx1),
                           std::clamp(static_cast<int>(walk.u0 + static_cast<float>(s + n * sdx) * walk.du), walk.tx0,
                                      walk.tx1));
        }
        // Only the clear ends are left out: a clear texel blends to the very pixel it lands on, and the blend
        // skips blocks of them inside.
        const auto [left, right] = GatherRow(walk, s, sdx, t, tdx, n, gathered);
        std::uint8_t* const dst = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + first * 4;
        const auto* src = reinterpret_cast<const std::uint8_t*>(gathered);
        if (right > left) BlendRow(src + 4 * left, dst + 4 * left, right - left, tint);
    }
}

}  // namespace engine::gfx
