#pragma once
// Drives a world from a backend: each frame takes the backend's delta, hands its events to the world (pointer
// input, focus, quit, text for input fields) and steps the world, which renders through the UISystem.
#include <string>

namespace engine {

class Backend;
class World;

struct RunOptions {
    int frames = -1;  // stop after this many frames (-1: no limit)
    double seconds = -1;  // stop once this much frame time has passed (-1: no limit)
    std::string screenshot;  // save the last frame here (PNG) when stopping after frames or seconds
};

// One frame. Returns false once the world has been asked to quit.
bool StepFrame(Backend& backend, World& world);

// Runs frames until quit or the limits of `options`. Returns 0, or 1 when the screenshot could not be saved
// (the reason in *error).
int RunFrames(Backend& backend, World& world, const RunOptions& options, std::string* error = nullptr);

}  // namespace engine
