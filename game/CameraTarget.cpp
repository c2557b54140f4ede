/*
 * Looks the camera object up by name on each call, then acts through its controller or directly on
 * its transform.
 */
#include "game/CameraTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

engine::GameObject* CameraObject()
{
    engine::GameObject* camera = engine::GameObject::FindActive("Main Camera");
    // Shared by both callers, so repeated queries without a camera log one error per process.
    static bool reported = false;
    if (!camera && !reported) {
        reported = true;
        engine::Log::Error("no \"Main Camera\" in the scene: the guide cannot move the camera");
    }
    return camera;
}

}  // namespace

void CameraTarget::JumpTo(float x)
{
    engine::GameObject* camera = CameraObject();
    if (!camera) return;
    if (auto* controller = camera->GetComponent<CameraTarget>()) {
        controller->SetTargetPosition(x);
        return;
    }
    engine::Transform* t = camera->GetTransform();
    // Only x changes: a camera at (0, 5, -10) sent to 23.4 ends at (23.4, 5, -10).
    engine::Vector3 p = t->Position();
    p.x = x;
    t->SetPosition(p);
}

bool CameraTarget::IsDragging()
{
    engine::GameObject* camera = CameraObject();
    auto* controller = camera ? camera->GetComponent<CameraTarget>() : nullptr;
    return controller && controller->IsDrag();
}
