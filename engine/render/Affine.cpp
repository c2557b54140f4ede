/*
 * Composes, inverts and builds 2D affine maps.
 */
#include "engine/render/Affine.h"

#include <cmath>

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
    // The offset is the inverted linear part applied to (tx, ty) and negated, so (tx, ty) maps
    // back to the origin.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::TRS(float x, float y, float deg, float sx, float sy)
{
    float r = deg * 3.14159265358979f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    if (deg == 0) cs = 1, sn = 0;
    // Scale acts first, then rotation, then translation: TRS(5, 0, 90, 2, 1) takes (1, 0) to about
    // (5, 2).
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}

}  // namespace engine::gfx
