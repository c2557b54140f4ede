/*
 * Makes the render components known to the component registry under the names content uses, and
 * says which of their members a JSON value can set. Each registration returns a builder, and the
 * chained calls tie a JSON key to a member, a setter or a custom reader. The sprite, mesh and text
 * renderers first pass through one shared helper for their sorting and material keys, then add
 * their own. Registering only records this: the material reader runs later, when a component's
 * JSON is applied.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticLayerCache.h"

namespace engine {

namespace {

// "material": {"floats": {"_Progress": 0.5}, "colors": {"_Color": [1, 0, 0, 1]}} on the renderer's own instance.
void ReadMaterial(Renderer& r, const nlohmann::json& v, FieldContext& ctx)
{
    // Checked before the material is touched, so a value of the wrong shape changes nothing.
    if (!v.is_object()) throw FieldError("expected {\"floats\": {...}, \"colors\": {...}}, got " + JsonKind(v));
    // nlohmann::json walks an object's keys in sorted order, so "colors" is applied before
    // "floats" whichever comes first in the text.
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it.key() == "floats") {
            std::map<std::string, float> floats;
            // The whole map is read before the first SetFloat: if one entry throws, no float of
            // this part has been set. An empty map never calls material().
            ReadField(floats, it.value(), ctx);
            for (auto& [k, f] : floats) r.material().SetFloat(k, f);
        } else if (it.key() == "colors") {
            std::map<std::string, Color> colors;
            ReadField(colors, it.value(), ctx);
            for (auto& [k, c] : colors) r.material().SetColor(k, c);
        } else {
            // Parts already walked stay applied: with "colors" and "shader", the colors are set
            // before this throws; with "alpha" and "colors", nothing is.
            throw FieldError("unknown material part \"" + it.key() + "\" (floats, colors)");
        }
    }
}

// T must derive from Renderer, since ReadMaterial takes the component as one. The builder stays
// typed on T, so the caller can go on chaining T's own members after the shared ones.
template <class T>
ComponentTypeBuilder<T>& RendererFields(ComponentTypeBuilder<T>& b)
{
    return b.Field("sortingLayer", &Renderer::sortingLayer)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Custom("material", [](T& r, const nlohmann::json& v, FieldContext& ctx) { ReadMaterial(r, v, ctx); });
}

}  // namespace

void RegisterRenderComponents()
{
    RegisterEnumNames<SpriteDrawMode>(
        {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}, {"Tiled", SpriteDrawMode::Tiled}});
    RegisterEnumNames<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                   {"UpperCenter", TextAnchor::UpperCenter},
                                   {"UpperRight", TextAnchor::UpperRight},
                                   {"MiddleLeft", TextAnchor::MiddleLeft},
                                   {"MiddleCenter", TextAnchor::MiddleCenter},
                                   {"MiddleRight", TextAnchor::MiddleRight},
                                   {"LowerLeft", TextAnchor::LowerLeft},
                                   {"LowerCenter", TextAnchor::LowerCenter},
                                   {"LowerRight", TextAnchor::LowerRight}});
    // Held by reference: a copy would take the registrations and be dropped on return.
    auto& reg = ComponentRegistry::Instance();
    reg.Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("orthographic", &Camera::orthographic)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("drawsWorld", &Camera::drawsWorld)
        .Field("pixelSpace", &Camera::pixelSpace)
        .Field("depth", &Camera::depth);
    reg.Register<SortingGroup>("SortingGroup")
        .Field("sortingLayer", &SortingGroup::sortingLayer)
        .Field("sortingOrder", &SortingGroup::sortingOrder);
    // Has an upper bound on the order instead of a sortingOrder of its own, so it names its keys
    // itself.
    reg.Register<StaticLayerCache>("StaticLayerCache")
        .Field("sortingLayer", &StaticLayerCache::sortingLayer)
        .Field("maxSortingOrder", &StaticLayerCache::maxSortingOrder);
    {
        // RendererFields takes a non-const reference, so the builder is a named local that
        // outlives the chain; the braces let each block reuse the name.
        auto b = reg.Register<SpriteRenderer>("SpriteRenderer");
        RendererFields(b)
            .Field("sprite", &SpriteRenderer::sprite)
            .Field("color", &SpriteRenderer::color)
            .Field("flipX", &SpriteRenderer::flipX)
            .Field("flipY", &SpriteRenderer::flipY)
            .Field("drawMode", &SpriteRenderer::drawMode)
            .Field("size", &SpriteRenderer::size);
    }
    {
        // "polygon" goes through SetPolygon, while "vertices", "triangles" and "uv" are written
        // straight to their members.
        auto b = reg.Register<MeshRenderer>("MeshRenderer");
        RendererFields(b)
            .Field("mesh", &MeshRenderer::mesh)
            .Field("vertices", &MeshRenderer::vertices)
            .Field("triangles", &MeshRenderer::triangles)
            .Field("uv", &MeshRenderer::uv)
            .Field("texture", &MeshRenderer::texture)
            .Field("color", &MeshRenderer::color)
            .Property("polygon", &MeshRenderer::SetPolygon);
    }
    {
        // "text" also goes through its setter; the other keys write members directly.
        auto b = reg.Register<WorldText>("WorldText");
        RendererFields(b)
            .Property("text", &WorldText::SetText)
            .Field("font", &WorldText::font)
            .Field("fontSize", &WorldText::fontSize)
            .Field("color", &WorldText::color)
            .Field("anchor", &WorldText::anchor)
            .Field("pixelsPerUnit", &WorldText::pixelsPerUnit);
    }
}

}  // namespace engine
