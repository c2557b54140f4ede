/*
 * Gathers the layer marks of the direct children at Awake for ShowLayer to switch; children
 * without a mark get their depth here too but are never switched.
 */
#include "scene/EnvironmentMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "scene/FarmShowMarks.h"

void EnvironmentMgr::Awake()
{
    farmShowLayerMarks.clear();
    for (engine::GameObject* child : GetGameObject()->GetChildren()) {
        if (auto* mark = child->GetComponent<FarmShowLayerMark>()) farmShowLayerMarks.push_back(mark);
        engine::Transform* t = child->GetTransform();
        engine::Vector3 p = t->Position();
        // Comes to y / 6: a child at y = -12 gets z = -2.
        t->SetPosition({p.x, p.y, p.y / -12.0f * -2.0f});
    }
}

void EnvironmentMgr::ShowLayer(int layer)
{
    for (FarmShowLayerMark* mark : farmShowLayerMarks) mark->GetGameObject()->SetActive(mark->ShowsAt(layer));
}
