#pragma once
// A picture of the bottom layers of a subtree: every renderer below this object whose sorting layer is
// `sortingLayer` and whose order is at most `maxSortingOrder` is drawn once into an offscreen picture of their
// world bounds at the camera's pixel scale, and from then on that picture is drawn in their place in the draw
// order (at the first of them). The picture is in world space: panning the camera keeps it. It is made again when
// the set of those renderers or anything they draw changes (activity, enabled state, transform, sprite, mesh,
// colour, size, draw mode, order), or the camera's scale or the output's size does; in the frame of a change they
// are drawn one by one, so something that keeps changing is never pictured at all. They are also drawn one by one
// when the renderer cannot draw into textures, the picture would be larger than it allows or than the pictures'
// memory budget leaves (within what the game's other textures leave of the texture budget: at a large output the
// composed copy is the first to go), or one of them is of a kind that changes on its own. On a software target, a picture that
// is the first thing drawn and covers the whole output is copied blended over the background once, and that copy
// takes the place of the clear and the blending. Members measured wholly beside the output draw nothing, and are
// not measured again, while what they draw stays and the camera's pans keep them there.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Painter.h"

namespace engine {

class Renderer;
class Texture;
struct RenderContext;

class StaticLayerCache : public Component {
public:
    // Bytes that all pictures together may take (less when the game's other textures leave less of theirs).
    static constexpr std::size_t kBudgetBytes = 40u << 20;

    StaticLayerCache() { AddKinds(ComponentKind::StaticLayerCache); }
    ~StaticLayerCache() override;

    int sortingLayer = 0;
    int maxSortingOrder = 0;

    // Whether a renderer with this (effective) sorting layer and order belongs to the picture.
    bool Takes(int layer, int order) const { return layer == sortingLayer && order <= maxSortingOrder; }

    // Draws `members` (in draw order): from the picture when it is right, else one by one.
    void DrawLayers(RenderContext& ctx, const std::vector<Renderer*>& members);

    // What the last DrawLayers did, and how many pictures were made (tests and tools).
    bool DrewPicture() const { return drewPicture; }
    int PicturesMade() const { return made; }
    bool HasPicture() const { return picture != nullptr; }
    bool HasComposed() const { return composed != nullptr; }
    // The picture's pixels are held (not packed away beside its composed copy).
    bool PictureResident() const;
    static std::size_t PictureBytes();

protected:
    void OnDisable() override;

private:
    // `state`: the hash of what they draw.
    bool Build(RenderContext& ctx, const std::vector<Renderer*>& members, std::uint64_t state);
    // Draws the picture blended over the clear still to come, in the clear's place; false when it cannot.
    bool DrawComposed(RenderContext& ctx, int x, int top);
    void Release();
    void ReleaseComposed();
    static std::size_t PictureRoom();

    std::shared_ptr<Texture> picture;
    // The picture blended over the background it lands on when it is the first thing drawn over the whole
    // output (a software target blends every frame otherwise, after a clear of its own); null when not made.
    std::shared_ptr<Texture> composed;
    Color composedOver;
    std::uint64_t pictured = 0;  // the state the picture shows
    std::uint64_t lastSeen = 0;  // the state of the last frame
    bool seen = false;
    gfx::Pt anchor;  // world point of the picture's bottom-left corner
    bool empty = false;  // the members draw nothing
    // What the members of the state `besideState` drew, measured wholly beside the output (output pixels less the
    // view's translation then): while that state lasts and the pan keeps it there, they draw nothing.
    bool beside = false;
    std::uint64_t besideState = 0;
    gfx::DrawnBounds besideBounds;
    bool drewPicture = false;
    int made = 0;
};

}  // namespace engine
