/*
 * Builds a mesh from JSON text and measures its area. Parse takes either a polygon, which it
 * triangulates, or explicit vertices and triangles, and throws on the first problem with the
 * mesh's name in the message. Vertices are read before indices, because each index is checked
 * against their count.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/JsonDepth.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
std::vector<Vector2> ReadPoints(const nlohmann::json& a, const std::string& where)
{
    if (!a.is_array()) throw std::runtime_error(where + " must be a list of [x, y]");
    std::vector<Vector2> out;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto& p = a[i];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            throw std::runtime_error(where + "[" + std::to_string(i) + "] must be [x, y]");
        out.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return out;
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Parse(std::string_view text, std::string bundle, std::string name)
{
    const std::string where = "mesh " + bundle + " " + name;
    // Runs ahead of the parser, so text it objects to is never parsed.
    if (std::string deep = JsonDepthProblem(text); !deep.empty()) throw std::runtime_error(where + ": " + deep);
    // The false turns parser exceptions off; malformed text comes back as a discarded value
    // instead.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error(where + ": not a JSON object");
    auto mesh = std::make_shared<Mesh>(bundle, name);
    // When a document has both forms, the polygon wins and the other keys are ignored.
    if (doc.contains("polygon")) {
        mesh->vertices = ReadPoints(doc["polygon"], where + ": \"polygon\"");
        if (mesh->vertices.size() < 3) throw std::runtime_error(where + ": a polygon needs 3 points or more");
        mesh->triangles = TriangulatePolygon(mesh->vertices);
        return mesh;
    }
    if (!doc.contains("vertices") || !doc.contains("triangles"))
        throw std::runtime_error(where + ": needs \"polygon\", or \"vertices\" and \"triangles\"");
    mesh->vertices = ReadPoints(doc["vertices"], where + ": \"vertices\"");
    const auto& t = doc["triangles"];
    if (!t.is_array() || t.size() % 3 != 0)
        throw std::runtime_error(where + ": \"triangles\" must be a list of index triples");
    for (const auto& i : t) {
        // Area indexes the vertices without a check and relies on this one: with 4 vertices, 0 to
        // 3 pass and 4 throws.
        if (!i.is_number_integer() || i.get<long long>() < 0 ||
            i.get<long long>() >= static_cast<long long>(mesh->vertices.size()))
            throw std::runtime_error(where + ": triangle index out of range");
        mesh->triangles.push_back(i.get<int>());
    }
    return mesh;
}

float Mesh::Area() const
{
    float a = 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vector2 p = vertices[triangles[i]], q = vertices[triangles[i + 1]], r = vertices[triangles[i + 2]];
        // Half the cross product of two edges, made positive so winding does not matter: (0,0),
        // (4,0), (0,3) give 12 / 2 = 6. Overlapping triangles each count in full.
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
    }
    return a;
}

}  // namespace engine
