#pragma once
// One parallelogram of a picture on a block of RGBA32 pixels, sampled nearest and blended: set up once from its
// corners, then drawn a range of rows at a time. A row's pixels follow from that row alone, so drawing the rows in
// bands, in any order, gives the pixels drawing them all at once gives.
#include <cstdint>

#include "engine/render/PixelBlit.h"

namespace engine::gfx {

class PictureQuad {
public:
    // In output pixels (origin top-left, y down): P(s, t) = (ox, oy) + s * (ax, ay) + t * (bx, by) over the unit
    // square, s along the source rectangle's bottom edge and t up its left one. The rectangle's texture coordinates
    // (0..1, v from the top of the texture) run from (u0, v0) at s = t = 0 to u1 at s = 1 and v1 at t = 1, over
    // `texels` (RGBA32, texW x texH, `pitch` bytes a row). Clipped to a target of targetW x targetH pixels. False
    // when nothing of it lands or it is degenerate.
    bool Setup(float ox, float oy, float ax, float ay, float bx, float by, float u0, float u1, float v0, float v1,
               const std::uint8_t* texels, std::ptrdiff_t pitch, int texW, int texH, int targetW, int targetH,
               Tint tint);
    // Its pixels on rows [rows.from, rows.to) of `target` (a block of the size it was set up for).
    void Draw(const PixelBlock& target, RowRange rows) const;
    int FirstRow() const { return y0; }
    int EndRow() const { return y1; }
    int Columns() const { return xMax - xMin; }

private:
    TexelWalk walk;
    Tint tint;
    float ox = 0, oy = 0;
    // s and t of an output point, and their steps along x and y.
    float sdx = 0, sdy = 0, tdx = 0, tdy = 0;
    int xMin = 0, xMax = 0, y0 = 0, y1 = 0;
};

}  // namespace engine::gfx
