#pragma once
// The two ways a Painter's shapes reach the pixels, one chosen when the painter is made: SdlPaintPath draws
// everything through the renderer's calls; SoftwareCompositor, over a software target the painter may fill,
// composes on the target's pixels itself what the software renderer would blend a pixel at a time (translucent
// upright fills with the renderer's own arithmetic, one-coloured triangles, blended or turned copies of a picture
// as picture quads, copies in parts: PixelBlit.h, TriangleFill.h), and leaves the rest to the renderer. Both are
// stateless: the state is the painter's.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/PixelBlit.h"

namespace engine::gfx {

class PaintPath {
public:
    virtual ~PaintPath() = default;
    // As the Painter methods of the same names.
    virtual void Clear(Painter& p, Color color) const = 0;
    virtual void DrawQuad(Painter& p, SDL_Texture* texture, int textureW, int textureH, IntRect src,
                          const Pt corners[4], Color color) const = 0;
    virtual void FillQuad(Painter& p, const Pt corners[4], Color color) const = 0;
    virtual void DrawTriangles(Painter& p, SDL_Texture* texture, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices) const = 0;
    virtual void DrawPictureQuads(Painter& p, const engine::Texture& picture, SDL_Texture* texture,
                                  const std::vector<Vertex>& vertices) const = 0;
    virtual void DrawPixelCopy(Painter& p, engine::Texture& picture, int x, int y) const = 0;
    virtual bool DrawComposedPixelCopy(Painter& p, engine::Texture& composed, Color background, int x, int y) const = 0;
    virtual void DrawCopyParts(Painter& p, SDL_Texture* texture, int w, int h, const Pt corners[4],
                               const std::vector<CopyPart>& parts, Color tint) const = 0;
    virtual void DrawPictureParts(Painter& p, const engine::Texture& picture, SDL_Texture* texture, IntRect src,
                                  const Pt corners[4], const std::vector<CopyPart>& parts) const = 0;
};

class SdlPaintPath : public PaintPath {
public:
    void Clear(Painter& p, Color color) const override;
    void DrawQuad(Painter& p, SDL_Texture* texture, int textureW, int textureH, IntRect src, const Pt corners[4],
                  Color color) const override;
    void FillQuad(Painter& p, const Pt corners[4], Color color) const override;
    void DrawTriangles(Painter& p, SDL_Texture* texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) const override;
    // As two triangles each.
    void DrawPictureQuads(Painter& p, const engine::Texture& picture, SDL_Texture* texture,
                          const std::vector<Vertex>& vertices) const override;
    void DrawPixelCopy(Painter& p, engine::Texture& picture, int x, int y) const override;
    bool DrawComposedPixelCopy(Painter& p, engine::Texture& composed, Color background, int x, int y) const override;
    void DrawCopyParts(Painter& p, SDL_Texture* texture, int w, int h, const Pt corners[4],
                       const std::vector<CopyPart>& parts, Color tint) const override;
    // As DrawQuad.
    void DrawPictureParts(Painter& p, const engine::Texture& picture, SDL_Texture* texture, IntRect src,
                          const Pt corners[4], const std::vector<CopyPart>& parts) const override;

protected:
    // Steps a compositor takes in place of the renderer's, each true when it drew the shape itself (here never).
    // A quad of a picture with its own pixels that is not an opaque upright copy (culled and measured already).
    virtual bool ComposeQuad(Painter& p, engine::Texture& picture, SDL_Texture* texture, IntRect src,
                             const Pt corners[4], Color color) const;
    // The same for a texture that is no picture's (culled already).
    virtual bool ComposeTextureQuad(Painter& p, SDL_Texture* texture, int textureW, int textureH, IntRect src,
                                    const Pt corners[4], Color color) const;
    // An upright fill, `d` in the renderer's coordinates (a clear still to come made already).
    virtual bool ComposeFill(Painter& p, const SDL_FRect& d, Color color) const;
    // Triangles on the screen (culled, and a clear still to come made, already).
    virtual bool ComposeTriangles(Painter& p, SDL_Texture* texture, const std::vector<Vertex>& vertices,
                                  const std::vector<int>& indices) const;
    // The parts of a copy the software renderer would put one texel to one pixel with its top-left corner at
    // output pixel (x, y).
    virtual bool ComposeCopyParts(Painter& p, SDL_Texture* texture, int w, int h, int x, int y,
                                  const std::vector<CopyPart>& parts, Color tint) const;
};

class SoftwareCompositor : public SdlPaintPath {
public:
    // The target's own pixels set, through the cache.
    void Clear(Painter& p, Color color) const override;
    // Row by row into the target's pixels: the renderer's own copy of a whole screen streams past the cache, and the
    // blending that follows reads every pixel back from memory.
    bool DrawComposedPixelCopy(Painter& p, engine::Texture& composed, Color background, int x, int y) const override;
    void DrawPictureQuads(Painter& p, const engine::Texture& picture, SDL_Texture* texture,
                          const std::vector<Vertex>& vertices) const override;
    void DrawPictureParts(Painter& p, const engine::Texture& picture, SDL_Texture* texture, IntRect src,
                          const Pt corners[4], const std::vector<CopyPart>& parts) const override;

protected:
    bool ComposeQuad(Painter& p, engine::Texture& picture, SDL_Texture* texture, IntRect src, const Pt corners[4],
                     Color color) const override;
    bool ComposeTextureQuad(Painter& p, SDL_Texture* texture, int textureW, int textureH, IntRect src,
                            const Pt corners[4], Color color) const override;
    bool ComposeFill(Painter& p, const SDL_FRect& d, Color color) const override;
    bool ComposeTriangles(Painter& p, SDL_Texture* texture, const std::vector<Vertex>& vertices,
                          const std::vector<int>& indices) const override;
    bool ComposeCopyParts(Painter& p, SDL_Texture* texture, int w, int h, int x, int y,
                          const std::vector<CopyPart>& parts, Color tint) const override;

private:
    // The software target and the renderer's scale when shapes may be composed there now (the renderer draws on
    // the screen, unclipped, from its corner), else null.
    static SDL_Surface* FillableTarget(const Painter& p, float* scaleX, float* scaleY);
    // Parallelograms of `texels` as DrawPictureQuads draws them, onto the fillable `target` at the renderer's scale.
    static void ComposePictureQuads(Painter& p, SDL_Surface* target, float scaleX, float scaleY,
                                    const PixelBlock& texels, const std::vector<Vertex>& vertices);
};

const PaintPath& SdlPainting();
const PaintPath& SoftwareComposing();

inline SDL_Color ToSdl(Color c) { return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)}; }

inline SDL_FPoint ToSdl(Pt p, int height) { return {p.x, static_cast<float>(height) - p.y}; }

// Whether points (screen space, y up) lie wholly beside the logical screen. The software target walks a shape's
// whole extent even when none of it lands, so the farms beside the one in view would cost as much as it does.
template <class PointOf>
bool WhollyOffScreen(std::size_t count, PointOf point, int width, int height)
{
    if (count == 0) return true;
    float x0 = point(0).x, x1 = x0, y0 = point(0).y, y1 = y0;
    for (std::size_t i = 1; i < count; ++i) {
        const Pt q = point(i);
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    // NaN corners fail every comparison and are drawn as before.
    return x1 < 0 || y1 < 0 || x0 > static_cast<float>(width) || y0 > static_cast<float>(height);
}

}  // namespace engine::gfx
