#include "engine/render/TriangleFill.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine::gfx {

namespace {

// floor and ceil of a finite value, inline (without SSE4.1 the library's are calls, and a mesh asks for six a row).
inline double Floor(double v)
{
    v = std::clamp(v, -1e9, 1e9);
    const double t = static_cast<double>(static_cast<long long>(v));
    return t > v ? t - 1 : t;
}
inline double Ceil(double v) { return -Floor(-v); }

// Calls span(row, from, to) for the columns [from, to) of each row of `dst` whose pixel centres the triangle keeps.
// False when the triangle is degenerate or not finite (nothing is called).
template <class Span>
bool ForEachSpan(const PixelBlock& dst, const float xs[3], const float ys[3], RowRange rows, Span span)
{
    double x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) return false;
        x[i] = xs[i], y[i] = ys[i];
    }
    const double area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    if (area == 0) return false;
    // Clockwise on screen (y down), so that each edge's inside lies to its right.
    if (area < 0) std::swap(x[1], x[2]), std::swap(y[1], y[2]);
    // Edge i runs from corner i to corner i + 1: inside where a * px + b * py + c >= 0.
    struct Edge {
        double a, b, c;
        double inverse;  // 1 / a (a row's bound is found for every row)
        bool inclusive;  // a top or left edge keeps the centres on it
    } edges[3];
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const double dx = x[j] - x[i], dy = y[j] - y[i];
        Edge& e = edges[i];
        e.a = -dy, e.b = dx, e.c = dy * x[i] - dx * y[i];
        e.inverse = e.a != 0 ? 1 / e.a : 0;
        // With y down and this winding, a top edge runs rightwards along a row and a left edge upwards.
        e.inclusive = (dy == 0 && dx > 0) || dy < 0;
    }
    const int rowFrom = std::max({0, rows.from, static_cast<int>(Floor(std::min({y[0], y[1], y[2]})))});
    const int rowTo = std::min({dst.h, rows.to, static_cast<int>(Ceil(std::max({y[0], y[1], y[2]})))});
    const double left = std::min({x[0], x[1], x[2]}), right = std::max({x[0], x[1], x[2]});
    for (int row = rowFrom; row < rowTo; ++row) {
        const double py = row + 0.5;
        // The pixel centres px = col + 0.5 the three edges keep, as a range of columns [first, end).
        double first = Floor(left), end = Ceil(right) + 1;
        for (const Edge& e : edges) {
            const double value = e.b * py + e.c;  // the edge function at px = 0
            if (e.a == 0) {
                if (value < 0 || (value == 0 && !e.inclusive)) first = end;
                continue;
            }
            // a * px + value >= 0 (> 0 when not inclusive) at px = bound.
            const double bound = -value * e.inverse - 0.5;  // in columns
            if (e.a > 0) {
                const double c = e.inclusive ? Ceil(bound) : Floor(bound) + 1;
                first = std::max(first, c);
            } else {
                const double c = e.inclusive ? Floor(bound) + 1 : Ceil(bound);
                end = std::min(end, c);
            }
        }
        const int from = static_cast<int>(std::max(first, 0.0));
        const int to = static_cast<int>(std::min(end, static_cast<double>(dst.w)));
        if (to > from) span(row, from, to);
    }
    return true;
}

}  // namespace

void FillTriangle(const PixelBlock& dst, const float x[3], const float y[3], Tint color, RowRange rows)
{
    if (!dst.pixels) return;
    if (color.a != 255) {
        ForEachSpan(dst, x, y, rows,
                    [&](int row, int from, int to) { BlendFill(dst, from, row, to - from, 1, color); });
        return;
    }
    // An opaque colour replaces the pixels (as BlendFill would), a span at a time: meshes are many thin triangles.
    std::uint32_t packed = 0;
    const std::uint8_t bytes[4] = {color.r, color.g, color.b, color.a};
    std::memcpy(&packed, bytes, 4);
    ForEachSpan(dst, x, y, rows, [&](int row, int from, int to) {
        std::fill_n(reinterpret_cast<std::uint32_t*>(dst.pixels + static_cast<std::ptrdiff_t>(row) * dst.pitch) + from,
                    to - from, packed);
    });
}

void DrawTexturedTriangle(const PixelBlock& dst, const float x[3], const float y[3], const PixelBlock& texture,
                          const float u[3], const float v[3], Tint tint, RowRange rows)
{
    if (!dst.pixels || !texture.pixels || texture.w <= 0 || texture.h <= 0) return;
    // The texel coordinates as an affine function of the pixel: u(px, py) = u0 + ux * (px - x0) + uy * (py - y0).
    const double ex1 = x[1] - x[0], ey1 = y[1] - y[0], ex2 = x[2] - x[0], ey2 = y[2] - y[0];
    const double det = ex1 * ey2 - ey1 * ex2;
    if (det == 0 || !std::isfinite(det)) return;
    const double ux = ((u[1] - u[0]) * ey2 - (u[2] - u[0]) * ey1) / det;
    const double uy = ((u[2] - u[0]) * ex1 - (u[1] - u[0]) * ex2) / det;
    const double vx = ((v[1] - v[0]) * ey2 - (v[2] - v[0]) * ey1) / det;
    const double vy = ((v[2] - v[0]) * ex1 - (v[1] - v[0]) * ex2) / det;
    // On the stack for spans of a screen's width: a band's thread then takes no heap of its own.
    constexpr int kOnStack = 2048;
    std::uint32_t onStack[kOnStack];
    static thread_local std::vector<std::uint32_t> spill;
    ForEachSpan(dst, x, y, rows, [&](int row, int from, int to) {
        if (to - from > kOnStack) spill.resize(static_cast<std::size_t>(to - from));
        std::uint32_t* const texels = to - from > kOnStack ? spill.data() : onStack;
        const double dy = row + 0.5 - y[0];
        for (int col = from; col < to; ++col) {
            const double dx = col + 0.5 - x[0];
            const int tx = std::clamp(static_cast<int>(std::floor(u[0] + ux * dx + uy * dy)), 0, texture.w - 1);
            const int ty = std::clamp(static_cast<int>(std::floor(v[0] + vx * dx + vy * dy)), 0, texture.h - 1);
            std::memcpy(&texels[col - from],
                        texture.pixels + static_cast<std::ptrdiff_t>(ty) * texture.pitch + tx * 4, 4);
        }
        BlendRow(reinterpret_cast<const std::uint8_t*>(texels),
                 dst.pixels + static_cast<std::ptrdiff_t>(row) * dst.pitch + from * 4, to - from, tint);
    });
}

}  // namespace engine::gfx
