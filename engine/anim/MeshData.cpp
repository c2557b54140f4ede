/*
 * Turns JSON text into a mesh of 2D vertices and index triples, and measures its area. ParseText
 * reads the vertices before the triangles, because an index is checked against the vertices
 * already read. A failed check throws, so the caller gets a complete mesh or none.
 */
#include "engine/anim/MeshData.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

MeshData::MeshData(std::string bundle, std::string name) : Asset(std::move(bundle), std::move(name), AssetType::Mesh) {}

std::shared_ptr<MeshData> MeshData::ParseText(std::string_view text, std::string bundle, std::string name) {
    const std::string who = "mesh " + bundle + ":" + name + ": ";
    // With exceptions turned off, bad JSON comes back as a discarded value and ends in the same
    // error, with the mesh's name, as a wrong root type.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error(who + "not a JSON object");
    auto mesh = std::make_shared<MeshData>(bundle, name);
    auto v = doc.find("vertices");
    auto t = doc.find("triangles");
    if (v == doc.end() || !v->is_array()) throw std::runtime_error(who + "needs \"vertices\": [[x, y], ...]");
    if (t == doc.end() || !t->is_array() || t->size() % 3 != 0)
        throw std::runtime_error(who + "needs \"triangles\": a list of vertex indices, three per triangle");
    for (auto& p : *v) {
        if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number())
            throw std::runtime_error(who + "a vertex is [x, y]");
        mesh->vertices.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    for (auto& i : *t) {
        // Compared as long long before narrowing to int, so a huge index cannot wrap into range.
        if (!i.is_number_integer() || i.get<long long>() < 0 || i.get<long long>() >= static_cast<long long>(mesh->vertices.size()))
            throw std::runtime_error(who + "a triangle index is out of range");
        mesh->triangles.push_back(i.get<int>());
    }
    return mesh;
}

float MeshData::Area() const {
    float area = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vector2 a = vertices[triangles[i]], b = vertices[triangles[i + 1]], c = vertices[triangles[i + 2]];
        // Half the cross product; fabs makes the winding irrelevant. (0,0), (2,0), (0,2) gives 2.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

}  // namespace engine
