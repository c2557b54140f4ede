#pragma once
// A mesh asset ("Name.mesh.json"): {"vertices": [[x, y], ...], "triangles": [i0, i1, i2, ...]}, local units.
// Particle emitters use meshes as emission shapes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace engine {

class MeshData : public Asset {
public:
    MeshData(std::string bundle, std::string name);
    std::string AssetTypeName() const override { return "mesh"; }
    // Throws std::runtime_error naming the mesh on a malformed document or an index out of range.
    static std::shared_ptr<MeshData> ParseText(std::string_view text, std::string bundle, std::string name);

    std::vector<Vector2> vertices;
    std::vector<int> triangles;
    float Area() const;
};

}  // namespace engine
