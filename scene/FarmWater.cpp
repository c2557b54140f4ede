/*
 * Decides whether a tap hits the water by testing it against the shown level's polygon. Start
 * reads the corners' world positions once, in child order, so that order must follow the outline.
 */
#include "scene/FarmWater.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void FarmWater::Start()
{
    for (int i = 0; i < 4; ++i) {
        std::vector<engine::Vector3> corners;
        if (auto* level = GetGameObject()->FindChild("Level" + std::to_string(i)))
            for (auto* corner : level->GetChildren()) corners.push_back(corner->GetTransform()->Position());
        waterAear[i + 1] = std::move(corners);
    }
}

bool FarmWater::IsClickWaterAear(engine::Vector3 worldPosition, int level) const
{
    auto it = waterAear.find(level);
    if (it == waterAear.end()) return false;
    return IsPointInPolygon(worldPosition, it->second);
}

// Counts the edges crossed to the right of the point; an odd count means inside. For a square from
// 0 to 4, (1, 2) crosses one edge and (-1, 2) two. An empty polygon contains nothing.
bool FarmWater::IsPointInPolygon(engine::Vector3 point, const std::vector<engine::Vector3>& v)
{
    const std::size_t n = v.size();
    int count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector3 a = v[i];
        const engine::Vector3 b = v[(i + 1) % n];
        // Level edges are skipped, which also avoids dividing by zero below.
        if (a.y == b.y) continue;
        if (point.y < std::min(a.y, b.y) || point.y > std::max(a.y, b.y)) continue;
        const float x = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (point.x < x) ++count;
    }
    return count % 2 == 1;
}

void FarmClickTool::OnMouseDown() { engine::Log::Info("click"); }
void FarmClickTool::OnPointerUp() { engine::Log::Info("click"); }
