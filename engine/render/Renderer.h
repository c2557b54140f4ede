#pragma once
// World renderers: sprites, filled meshes, tiled areas and world text, drawn through the main camera in the
// draw order of DrawOrder.h.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/render/StretchCache.h"

namespace engine {

struct RenderContext {
    gfx::Painter& painter;
    gfx::Affine worldToScreen;  // world (x, y) -> screen
};

// A 2D affine of a transform's world matrix (x, y), and its world z.
gfx::Affine WorldAffine(const class Transform& t);

// A running hash of what renderers draw, to tell that a drawn picture of them is still right.
struct StateHash {
    std::uint64_t value = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t size);
    template <class T>
    void Add(const T& v)
    {
        Bytes(&v, sizeof v);
    }
};

class Renderer : public Component {
public:
    Renderer() { AddKinds(ComponentKind::Renderer); }
    int sortingLayer = 0;
    int sortingOrder = 0;

    // The shared material (every renderer starts on the default one).
    const std::shared_ptr<Material>& sharedMaterial() const { return shared; }
    void SetSharedMaterial(std::shared_ptr<Material> m)
    {
        shared = m ? std::move(m) : Material::Default();
        instanced = false;
    }
    // This renderer's own material, cloned from the shared one on first use.
    Material& material();

    virtual void Draw(RenderContext& ctx) = 0;
    // Adds everything apart from the transform that decides what Draw puts on the screen; false when this kind
    // of renderer cannot tell (it changes on its own), so it is never kept in a picture.
    virtual bool HashState(StateHash& h) const
    {
        (void)h;
        return false;
    }

protected:
    // "_Progress" of the material in use, clamped to 0..1 (1 when not set).
    float Progress() const;
    // The sorting and material part of HashState.
    void HashCommon(StateHash& h) const;

private:
    std::shared_ptr<Material> shared = Material::Default();
    bool instanced = false;
};

// Orders every renderer below it as one unit (its layer and order), keeping their own orders inside.
class SortingGroup : public Component {
public:
    SortingGroup() { AddKinds(ComponentKind::SortingGroup); }
    int sortingLayer = 0;
    int sortingOrder = 0;
};

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // World size for Sliced and Tiled (Tiled repeats the sprite at its own size over this area).
    Vector2 size{1, 1};

    void Draw(RenderContext& ctx) override;
    bool HashState(StateHash& h) const override;

private:
    StretchCache stretches;
};

// A filled mesh: local vertices and triangles, flat coloured or textured (uv per vertex, 0..1).
class MeshRenderer : public Renderer {
public:
    // Drawn when `vertices` is empty.
    std::shared_ptr<class Mesh> mesh;
    std::vector<Vector2> vertices;
    std::vector<int> triangles;
    std::vector<Vector2> uv;
    std::shared_ptr<Texture> texture;
    Color color = Color::White();

    // Fills a simple polygon (either winding): its vertices, ear-clipped into triangles; uv from the bounds.
    void SetPolygon(const std::vector<Vector2>& points);
    void Draw(RenderContext& ctx) override;
    bool HashState(StateHash& h) const override;
};

// Text in the world, rendered once per change (SDL_ttf) and drawn at `pixelsPerUnit` text pixels per unit.
class WorldText : public Renderer {
public:
    std::string text;
    std::shared_ptr<Font> font;  // null: the built-in font
    int fontSize = 36;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float pixelsPerUnit = 100.0f;

    // Names matching the usual text-mesh component.
    void SetText(std::string t) { text = std::move(t); }
    void SetFaceColor(Color c) { color = c; }
    int RenderCount() const { return image.RenderCount(); }
    int CopiesMade() const { return image.CopiesMade(); }

    void Draw(RenderContext& ctx) override;
    bool HashState(StateHash& h) const override;

private:
    TextImage image;
};

// Ear clipping of a simple polygon; indices into `points`, counter-clockwise triangles.
std::vector<int> TriangulatePolygon(const std::vector<Vector2>& points);

}  // namespace engine
