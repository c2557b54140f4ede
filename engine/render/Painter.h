#pragma once
// Drawing primitives in screen space (logical pixels, origin bottom-left) over an SDL renderer.
// Axis-aligned quads go through SDL_RenderCopyExF; anything rotated or sheared through SDL_RenderGeometry.
// Opaque fills, and axis-aligned copies with an opaque tint of what is opaque in a texture (Texture::IsOpaqueIn,
// for the part that lands on the screen), are drawn without blending: the picture is the same and a blended
// full-screen pass costs several plain ones.
// How shapes reach the pixels is chosen once, when the painter is made (PaintPaths.h): through the renderer's own
// calls, or, over a software target the painter may fill (the headless screen, the window's software frame),
// composed on that target's pixels where the software renderer would blend a pixel at a time. What is composed
// lands in draw order with what the renderer draws: the renderer's queue is flushed first.
#include <vector>

#include "engine/render/Affine.h"
#include "engine/render/Color.h"
#include "engine/render/RowSpans.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
class Texture;
}

namespace engine::gfx {

struct Vertex {
    Pt pos;  // screen space
    float u = 0, v = 0;  // 0..1 texture coordinates (v from the top of the texture)
    Color color;
};

// Bounds of what a measuring painter was asked to draw (its own coordinates).
struct DrawnBounds {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void Add(Pt p);
};

class PaintPath;
class PixelQueue;

class Painter {
public:
    // Over the logical screen.
    explicit Painter(SDL_Renderer* renderer);
    // Over a target of `width` x `height` pixels drawn at scale 1 (an offscreen picture), origin bottom-left.
    Painter(SDL_Renderer* renderer, int width, int height);
    // Over the logical screen of a backend whose renderer draws on `softwareTarget` (Backend::SoftwareTarget; null:
    // none), whose pixels the painter then composes on itself.
    Painter(SDL_Renderer* renderer, SDL_Surface* softwareTarget);
    // Settles a clear still to come, and what it kept.
    ~Painter();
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
    // The surface the software renderer draws the screen on, when the painter may fill it itself (null: never);
    // chooses how it draws from then on.
    void SetSoftwareTarget(SDL_Surface* surface);
    // From now on what this painter composes on its software target is kept and drawn in bands of rows on a few
    // threads (PixelQueue.h) when something needs the pixels, at the latest when the painter goes. In a loop paced
    // at `frameSeconds` a frame (0: not paced) it is drawn on one thread while that is quick enough. One painter at
    // a time keeps; false (nothing changes) when another does. The screen's painter of a frame keeps.
    bool KeepPixelOps(double frameSeconds = 0);
    // Draws what it kept now.
    void SettleKept();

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
    friend class SdlPaintPath;
    friend class SoftwareCompositor;
    bool HasBars() const;
    SDL_Renderer* renderer;
    const PaintPath* path;
    SDL_Surface* softwareTarget = nullptr;
    int width = 0, height = 0;
    DrawnBounds* measure = nullptr;
    int drawCalls = 0;
    PixelQueue* ops;  // where composed pixels go: at once, or kept
    bool pendingClear = false;
    Color pendingColor;
};

}  // namespace engine::gfx
