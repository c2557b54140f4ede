#pragma once
// A mesh asset (JSON): {"vertices": [[x, y], ...], "triangles": [i0, i1, i2, ...]} or {"polygon": [[x, y], ...]}
// (a simple polygon, ear-clipped). Coordinates in the local space of whatever uses it (a mesh renderer, a particle
// emitter's area).
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace engine {

class Mesh : public Asset {
public:
    Mesh(std::string bundle, std::string name) : Asset(std::move(bundle), std::move(name), AssetType::Mesh) {}
    std::string AssetTypeName() const override { return "mesh"; }

    std::vector<Vector2> vertices;
    std::vector<int> triangles;

    // Throws std::runtime_error naming the mesh for a malformed document or an index out of range.
    static std::shared_ptr<Mesh> Parse(std::string_view json, std::string bundle, std::string name);
    // Sum of the triangles' areas.
    float Area() const;
};

}  // namespace engine
