/*
 * Converts between world units and screen pixels and picks a world's main camera. The conversions
 * share one scale, PixelsPerUnit, and put the camera's position at the screen centre, unless
 * pixelSpace makes x and y pass through unchanged. Enabling and disabling keep a per-world list of
 * cameras, which Main searches before it falls back to walking the scene.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

int Camera::pixelWidth() const { return Screen::width; }
int Camera::pixelHeight() const { return Screen::height; }
float Camera::aspect() const { return static_cast<float>(Screen::width) / static_cast<float>(Screen::height); }

float Camera::PixelsPerUnit() const
{
    // The floor keeps a zero or negative size from causing a division by zero or a flipped view;
    // NaN also fails the comparison and takes the floor.
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return static_cast<float>(Screen::height) / (2.0f * size);
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const
{
    Vector3 c = GetTransform()->Position();
    if (pixelSpace) return {w.x, w.y, w.z - c.z};
    float ppu = PixelsPerUnit();
    // On a 1080 x 1920 screen with size 10.69, a point one unit right of the camera lands at x =
    // 540 + 89.8 = 629.8.
    return {(w.x - c.x) * ppu + Screen::width * 0.5f, (w.y - c.y) * ppu + Screen::height * 0.5f, w.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const
{
    Vector3 c = GetTransform()->Position();
    if (pixelSpace) return {s.x, s.y, c.z + s.z};
    float ppu = PixelsPerUnit();
    return {(s.x - Screen::width * 0.5f) / ppu + c.x, (s.y - Screen::height * 0.5f) / ppu + c.y, c.z + s.z};
}

gfx::Affine Camera::WorldToScreen() const
{
    if (pixelSpace) return {};
    Vector3 c = GetTransform()->Position();
    float ppu = PixelsPerUnit();
    // Same x and y as WorldToScreenPoint, with the camera offset folded into the translation.
    return {ppu, 0, 0, ppu, Screen::width * 0.5f - c.x * ppu, Screen::height * 0.5f - c.y * ppu};
}

namespace {

// The enabled cameras of one world, in the order they were enabled.
struct EnabledCameras : WorldExtension {
    // Not owned: OnDisable must take a camera out before it is destroyed.
    std::vector<Camera*> cameras;
};

// Null when there is no world, or when the list does not exist yet and `create` is false, so
// lookups and removals never add an empty one.
EnabledCameras* CamerasOf(World* w, bool create)
{
    if (!w) return nullptr;
    if (auto* found = static_cast<EnabledCameras*>(w->FindExtension(typeid(EnabledCameras)))) return found;
    if (!create) return nullptr;
    return &static_cast<EnabledCameras&>(w->AddExtension(typeid(EnabledCameras), std::make_unique<EnabledCameras>()));
}

}  // namespace

void Camera::OnEnable()
{
    if (auto* list = CamerasOf(GetWorld(), true)) list->cameras.push_back(this);
}

void Camera::OnDisable()
{
    if (auto* list = CamerasOf(GetWorld(), false))
        list->cameras.erase(std::remove(list->cameras.begin(), list->cameras.end(), this), list->cameras.end());
}

Camera* Camera::Main(World* w)
{
    if (!w) w = World::Current();
    if (!w) return nullptr;
    // A tagged camera wins at once, whatever its depth. Otherwise the strict comparison keeps the
    // earlier of equals: depths 0, -1, -1 give the second camera.
    auto pick = [](const std::vector<Camera*>& cameras) -> Camera* {
        Camera* best = nullptr;
        for (Camera* cam : cameras) {
            if (!cam->IsActiveAndEnabled()) continue;
            if (cam->GetGameObject()->CompareTag("MainCamera")) return cam;
            if (cam->drawsWorld && !cam->pixelSpace && (!best || cam->depth < best->depth)) best = cam;
        }
        return best;
    };
    // A camera whose enabling hook has not run yet (a template still being built) is only found by the walk.
    if (auto* list = CamerasOf(w, false))
        if (Camera* cam = pick(list->cameras)) return cam;
    return pick(w->FindObjectsOfType<Camera>());
}

}  // namespace engine
