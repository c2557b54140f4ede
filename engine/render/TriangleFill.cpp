#include "engine/render/TriangleFill.h"

#include <algorithm>
#include <cmath>

namespace engine::gfx {

void FillTriangle(const PixelBlock& dst, const float xs[3], const float ys[3], Tint color)
{
    if (!dst.pixels) return;
    double x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) return;
        x[i] = xs[i], y[i] = ys[i];
    }
    const double area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    if (area == 0) return;
    // Clockwise on screen (y down), so that each edge's inside lies to its right.
    if (area < 0) std::swap(x[1], x[2]), std::swap(y[1], y[2]);
    // Edge i runs from corner i to corner i + 1: inside where a * px + b * py + c >= 0.
    struct Edge {
        double a, b, c;
        bool inclusive;  // a top or left edge keeps the centres on it
    } edges[3];
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const double dx = x[j] - x[i], dy = y[j] - y[i];
        Edge& e = edges[i];
        e.a = -dy, e.b = dx, e.c = dy * x[i] - dx * y[i];
        // With y down and this winding, a top edge runs rightwards along a row and a left edge upwards.
        e.inclusive = (dy == 0 && dx > 0) || dy < 0;
    }
    const int rowFrom = std::max(0, static_cast<int>(std::floor(std::min({y[0], y[1], y[2]}))));
    const int rowTo = std::min(dst.h, static_cast<int>(std::ceil(std::max({y[0], y[1], y[2]}))));
    const double left = std::min({x[0], x[1], x[2]}), right = std::max({x[0], x[1], x[2]});
    for (int row = rowFrom; row < rowTo; ++row) {
        const double py = row + 0.5;
        // The pixel centres px = col + 0.5 the three edges keep, as a range of columns [first, end).
        double first = std::floor(left), end = std::ceil(right) + 1;
        for (const Edge& e : edges) {
            const double value = e.b * py + e.c;  // the edge function at px = 0
            if (e.a == 0) {
                if (value < 0 || (value == 0 && !e.inclusive)) first = end;
                continue;
            }
            // a * px + value >= 0 (> 0 when not inclusive) at px = bound.
            const double bound = -value / e.a - 0.5;  // in columns
            if (e.a > 0) {
                const double c = e.inclusive ? std::ceil(bound) : std::floor(bound) + 1;
                first = std::max(first, c);
            } else {
                const double c = e.inclusive ? std::floor(bound) + 1 : std::ceil(bound);
                end = std::min(end, c);
            }
        }
        const int from = static_cast<int>(std::max(first, 0.0));
        const int to = static_cast<int>(std::min(end, static_cast<double>(dst.w)));
        if (to > from) BlendFill(dst, from, row, to - from, 1, color);
    }
}

}  // namespace engine::gfx
