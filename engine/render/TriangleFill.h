#pragma once
// Triangles filled on a block of RGBA32 pixels: the pixels whose centres lie inside, flat-coloured (blended as
// BlendFill blends) or textured (the nearest texel to each centre, tinted and blended as BlendRow blends). A pixel
// centre on an edge belongs to the triangle only on its top or left edges, so triangles sharing an edge (a fan)
// cover every pixel along it exactly once and a translucent mesh shows no seams.
#include "engine/render/PixelBlit.h"

namespace engine::gfx {

// Corners in pixels of `dst` (origin top-left, y down), in either winding. Degenerate or non-finite ones fill
// nothing. Only the pixels on `rows` are drawn.
void FillTriangle(const PixelBlock& dst, const float x[3], const float y[3], Tint color, RowRange rows = {});

// The same triangle mapped onto `texture`: corner i shows texel coordinates (u[i], v[i]) (in texels, origin
// top-left), and every pixel the texel under its centre, clamped to the texture.
void DrawTexturedTriangle(const PixelBlock& dst, const float x[3], const float y[3], const PixelBlock& texture,
                          const float u[3], const float v[3], Tint tint, RowRange rows = {});

}  // namespace engine::gfx
