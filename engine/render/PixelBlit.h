#pragma once
// Copying and blending blocks of RGBA32 pixels one texel to one pixel, for the software target the painter fills
// itself. The renderer's own blit of a blended copy re-chooses its blitter whenever a texture's blend mode changes
// (every opaque run and edge of a copy drawn in parts does) and then blends a pixel at a time; this is the same
// picture in a few vector instructions per four pixels.
//
// Blending is source-over with exact rounding, per channel c of source s (after the tint) and destination d:
//   c' = (s.c * s.a + d.c * (255 - s.a)) / 255,   a' = s.a + d.a * (255 - s.a) / 255.
// A tint multiplies each texel's four channels by its own (t / 255) first; a plain copy with a white tint is the
// texels themselves.
#include <climits>
#include <cstdint>
#include <utility>

namespace engine::gfx {

// RGBA32 pixels in byte order, `pitch` bytes from one row to the next.
struct PixelBlock {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;
    int w = 0, h = 0;
};

// Rows [from, to) of a block.
struct RowRange {
    int from = 0, to = INT_MAX;
};

struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool IsWhite() const { return (r & g & b & a) == 255; }
};

// The w x h texels of `src` from (sx, sy), copied (blend false) or blended onto `dst` with their top-left corner at
// (dx, dy). Whatever falls outside either block is left out.
void BlitPixels(const PixelBlock& src, int sx, int sy, int w, int h, const PixelBlock& dst, int dx, int dy, Tint tint,
                bool blend);

// Blends the n texels of `src` (after the tint) over the n pixels of `dst`, as BlitPixels does one row.
void BlendRow(const std::uint8_t* src, std::uint8_t* dst, int n, Tint tint);

// Blends `color` over the w x h pixels of `dst` from (x, y), clipped to it, with the renderer's own arithmetic for
// a blended fill (truncating): with c = color.c * color.a / 255 first, c' = d.c * (255 - color.a) / 255 + c and
// a' = d.a * (255 - color.a) / 255 + color.a, so a fill drawn here or by the renderer gives the same pixels.
void BlendFill(const PixelBlock& dst, int x, int y, int w, int h, Tint color);

// Where a row of a picture quad samples its picture: texel (clamp(int(u0 + float(s) * du), tx0, tx1),
// clamp(int(v0 + float(t) * dv), ty0, ty1)) of the RGBA32 texels, for s and t in [0, 1).
struct TexelWalk {
    const std::uint8_t* texels = nullptr;
    std::ptrdiff_t pitch = 0;  // bytes, a multiple of 4
    float u0 = 0, du = 0, v0 = 0, dv = 0;
    int tx0 = 0, tx1 = 0, ty0 = 0, ty1 = 0;
};

// The n texels under a row, s and t starting there and stepping by sdx and tdx a pixel (in double, as the row's
// own span is found); a clear texel where s or t lies outside [0, 1). Returns [first, end) of the texels that are
// not wholly clear ({0, 0} when none is).
std::pair<int, int> GatherRow(const TexelWalk& walk, double s, double sdx, double t, double tdx, int n,
                              std::uint32_t* out);

// Sets every pixel of `dst` to the opaque colour (r, g, b, 255), through the cache: the renderer's own clear
// streams past it, so the drawing that follows reads the whole target back from memory.
void SetPixels(const PixelBlock& dst, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// Where the processor has them, rows are done eight pixels a step, the last few under a mask (the same pixels as
// four at a time); `allowed` false keeps to four, for tests that compare both. Returns whether this processor has
// the wider bodies.
bool UseWidePixelBodies(bool allowed);

}  // namespace engine::gfx
