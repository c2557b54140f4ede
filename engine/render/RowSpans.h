#pragma once
// Where a picture's rows are seen and where they are solid, and the parts a copy of it is drawn in.
#include <vector>

#include "engine/render/Sprite.h"  // IntRect

struct SDL_Surface;

namespace engine::gfx {

// Per row of a picture: the span of pixels that are not wholly transparent [seen0, seen1) and its longest run of
// opaque ones [solid0, solid1) (empty spans have start == end).
struct RowSpan {
    int seen0 = 0, seen1 = 0, solid0 = 0, solid1 = 0;
    bool operator==(const RowSpan&) const = default;
};
// A rectangle of a picture (texels, origin top-left) drawn on its own; opaque parts are copied without blending.
struct CopyPart {
    IntRect rect;
    bool opaque = false;
};
// The spans of each row of an RGBA32 surface; empty when it cannot tell (another format, a locked surface).
std::vector<RowSpan> RowSpansOf(const SDL_Surface* rgba);
// Parts covering every pixel that is not wholly transparent exactly once, with opaque rows' runs copied apart from
// their blended edges where that saves more blending than the extra draws cost; wholly transparent rows and
// margins are left out. `width` is the picture's width.
std::vector<CopyPart> CopyPartsOf(const std::vector<RowSpan>& rows, int width);

}  // namespace engine::gfx
