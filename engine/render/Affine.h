#pragma once
// Points and 2D affine maps of screen and world space.

namespace engine::gfx {

struct Pt {
    float x = 0, y = 0;
};

// 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Pt Apply(Pt p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const;  // this after o
    // Identity when singular.
    Affine Inverse() const;
    float Determinant() const { return a * d - b * c; }
    static Affine Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine TRS(float x, float y, float rotationDegrees, float sx, float sy);
};

// Linear interpolation between two points.
inline Pt Lerp(Pt a, Pt b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace engine::gfx
