#pragma once
// Drawing primitives in screen space (logical pixels, origin bottom-left) over an SDL renderer.
// Axis-aligned quads go through SDL_RenderCopyExF; anything rotated or sheared through SDL_RenderGeometry.
// Opaque fills, and axis-aligned copies with an opaque tint of what is opaque in a texture (Texture::IsOpaqueIn,
// for the part that lands on the screen), are drawn without blending: the picture is the same and a blended
// full-screen pass costs several plain ones.
// On a software target the painter may fill (SetSoftwareTarget: the headless screen) it blends itself what the
// software renderer blends a pixel at a time: translucent upright fills (with the renderer's own arithmetic, so
// the same pixels), flat-coloured triangles, blended or turned copies of a picture (as picture quads) and copies
// in parts (PixelBlit.h). What it fills lands in draw order with what the renderer draws: the renderer's queue is
// flushed first.
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
class Texture;
}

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

struct Vertex {
    Pt pos;  // screen space
    float u = 0, v = 0;  // 0..1 texture coordinates (v from the top of the texture)
    Color color;
};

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

// Bounds of what a measuring painter was asked to draw (its own coordinates).
struct DrawnBounds {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void Add(Pt p);
};

class Painter {
public:
    // Over the logical screen.
    explicit Painter(SDL_Renderer* renderer);
    // Over a target of `width` x `height` pixels drawn at scale 1 (an offscreen picture), origin bottom-left.
    Painter(SDL_Renderer* renderer, int width, int height) : renderer(renderer), width(width), height(height) {}
    // Settles a clear still to come.
    ~Painter() { Flush(); }
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    SDL_Renderer* Renderer() const { return renderer; }
    // The size this painter draws on and culls against (the logical screen, or its target).
    int Width() const { return width; }
    int Height() const { return height; }
    // From now on nothing is drawn or culled: every shape only widens `into` (null: draw again).
    void MeasureInto(DrawnBounds* into) { measure = into; }
    bool Measuring() const { return measure != nullptr; }
    // Whether points of this painter's space lie wholly beside its target (never while measuring).
    bool OffTarget(const Pt* points, int count) const;

    // Covers the whole target with `color` (alpha taken as opaque) in one pass; letterbox bars around the
    // logical screen stay black.
    void Clear(Color color);
    // The same clear, made at the next draw or Flush, so that it is never a pass of its own under one that
    // covers the screen: an opaque fill of the whole screen drawn first becomes the clear's colour, and an
    // opaque copy over the whole screen (without letterbox bars) takes its place.
    void ClearBeforeNextDraw(Color color);
    // Makes a clear still to come now.
    void Flush();

    // Draws `src` (texture pixels, origin top-left) of `texture` onto the quad whose corners are, in order,
    // the images of the source's bottom-left, bottom-right, top-right and top-left corners.
    void DrawQuad(SDL_Texture* texture, int textureW, int textureH, IntRect src, const Pt corners[4], Color color);
    // An untextured quad (corners as above).
    void FillQuad(const Pt corners[4], Color color);
    // Triangles (indices into `vertices`); texture may be null for flat colour.
    void DrawTriangles(SDL_Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices);
    // Parallelograms of `picture` (`texture` is its device texture), blended: each four `vertices` in a row are the
    // images of a source rectangle's bottom-left, bottom-right, top-right and top-left corners, with that
    // rectangle's texture coordinates, and one colour. Onto a software target (SetSoftwareTarget) whose pixels the
    // painter may fill, the picture's own pixels are sampled (nearest) and blended here, which costs a fraction of
    // the renderer's triangles; anywhere else they go out as two triangles each.
    void DrawPictureQuads(const class engine::Texture& picture, SDL_Texture* texture,
                          const std::vector<Vertex>& vertices);
    // The surface the software renderer draws the screen on, when the painter may fill it itself (null: never).
    void SetSoftwareTarget(SDL_Surface* surface) { softwareTarget = surface; }

    // Copies the whole of `picture` one texel to one output pixel (the renderer's scale undone), its top-left corner
    // at output pixel (x, y) counted from the top-left of the output; what is opaque in the part that lands is
    // copied without blending.
    void DrawPixelCopy(class engine::Texture& picture, int x, int y);

    // Whether a clear is still to come and a pixel copy of w x h pixels at (x, y) (as DrawPixelCopy) would cover
    // the whole output, with no letterbox bars to paint: then the copy lands on the clear's colour alone, given in
    // `color` (opaque).
    bool PixelCopyCoversClear(int x, int y, int w, int h, Color* color) const;
    // Copies `composed`, a picture already blended over `background`, as DrawPixelCopy would copy the picture onto
    // the clear of that colour: in one copy without blending, in place of the clear. False (nothing drawn) unless
    // PixelCopyCoversClear holds with that colour.
    bool DrawComposedPixelCopy(class engine::Texture& composed, Color background, int x, int y);
    // Draws a w x h `texture` onto the upright quad `corners` (as DrawQuad, untinted) in `parts`. On a software
    // target that copies it one texel to one output pixel, each part lands on the pixels it covers in the whole
    // copy: opaque ones unblended, and what no part covers not at all. Anywhere else the whole is drawn at once.
    // A `tint` other than white modulates every part (all of them blended when it is translucent).
    void DrawCopyParts(SDL_Texture* texture, int w, int h, const Pt corners[4], const std::vector<CopyPart>& parts,
                       Color tint = Color{1, 1, 1, 1});

    // Copies `src` of `picture` (`texture` is its device texture) one texel to one output pixel onto the upright
    // quad `corners` (as DrawQuad, untinted), in `parts` (rectangles of `src`, origin its top-left corner): onto a
    // software target the painter may fill, opaque parts unblended and what no part covers not at all. Anywhere
    // else, or when the quad does not cover src's size in output pixels, as DrawQuad.
    void DrawPictureParts(const class engine::Texture& picture, SDL_Texture* texture, IntRect src, const Pt corners[4],
                          const std::vector<CopyPart>& parts);

    int DrawCalls() const { return drawCalls; }

private:
    bool HasBars() const;
    // The software target and the renderer's scale when quads may be filled there now, else null.
    SDL_Surface* FillableTarget(float* scaleX, float* scaleY) const;
    SDL_Renderer* renderer;
    SDL_Surface* softwareTarget = nullptr;
    int width = 0, height = 0;
    DrawnBounds* measure = nullptr;
    int drawCalls = 0;
    bool pendingClear = false;
    Color pendingColor;
};

// Linear interpolation between two points.
inline Pt Lerp(Pt a, Pt b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace engine::gfx
