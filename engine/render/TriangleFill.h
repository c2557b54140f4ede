#pragma once
// Flat-coloured triangles filled on a block of RGBA32 pixels: the pixels whose centres lie inside, blended as
// BlendFill blends. A pixel centre on an edge belongs to the triangle only on its top or left edges, so triangles
// sharing an edge (a fan) cover every pixel along it exactly once and a translucent mesh shows no seams.
#include "engine/render/PixelBlit.h"

namespace engine::gfx {

// Corners in pixels of `dst` (origin top-left, y down), in either winding. Degenerate or non-finite ones fill
// nothing.
void FillTriangle(const PixelBlock& dst, const float x[3], const float y[3], Tint color);

}  // namespace engine::gfx
