#pragma once
// What the screens ask of the farm camera: jump to a world x at once, and whether the player is dragging it.
// The camera controller on "Main Camera" implements it; without one the camera object itself is moved.
#include <string>

class CameraTarget {
public:
    virtual ~CameraTarget() = default;
    virtual void SetTargetPosition(float x) = 0;
    virtual bool IsDrag() const = 0;

    // Through the controller on "Main Camera", else by moving that object's x; logs once when there is no camera.
    static void JumpTo(float x);
    // False without a controller.
    static bool IsDragging();
};
