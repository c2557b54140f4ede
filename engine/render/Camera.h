#pragma once
// The orthographic world camera. Screen positions are logical pixels (1080 x 1920), origin bottom-left.
// With the default orthographic size (10.69) one world unit is about 89.8 logical pixels.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace engine {

class World;

class Camera : public Component {
public:
    static constexpr float kDefaultOrthographicSize = 10.69f;

    // Half the view height in world units.
    float orthographicSize = kDefaultOrthographicSize;
    bool orthographic = true;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // False for cameras that only serve conversions (the UI camera); the world is drawn through the main camera.
    bool drawsWorld = true;
    // A UI camera over screen-space canvases: world units are logical pixels and the conversions are the identity
    // (whatever its position and size). Such a camera never draws the world.
    bool pixelSpace = false;
    // Among world cameras, the lowest depth is the main one when none is tagged "MainCamera".
    float depth = 0;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Logical pixels per world unit.
    float PixelsPerUnit() const;

    // x, y in screen pixels (origin bottom-left); z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of the input is the distance from the camera: the result's z is the camera's z plus that distance.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // World (x, y) to screen pixels as an affine map.
    gfx::Affine WorldToScreen() const;

    // The camera the world is drawn through: the active one tagged "MainCamera", else the active world camera
    // with the lowest depth; null when there is none.
    static Camera* Main(World* world = nullptr);  // null: the current world

protected:
    // Enabled cameras are listed with their world, so finding the main one does not walk the scene.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
