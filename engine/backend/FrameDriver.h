#pragma once
// The one frame loop for every backend: each frame takes the backend's delta, hands its events to the world
// (pointer input, focus, quit; text and keys to the backend's text handler, the UI's focused field) and steps
// the world, which renders through whatever renderer it has (the UISystem's).
#include <functional>
#include <string>

namespace engine {

class Backend;
class World;

struct RunOptions {
    int frames = -1;  // stop after this many frames (-1: no limit)
    double seconds = -1;  // stop once this much frame time has passed (-1: no limit)
    std::string screenshot;  // save the last frame here (PNG) when stopping after frames or seconds
    // Called with each frame's delta after the events are handed over, before the world steps (host services).
    std::function<void(double delta)> beforeStep;
    // Called after each frame; false ends the run there (no "last frame" is kept then).
    std::function<bool()> afterFrame;
};

// One frame. Returns false once the world has been asked to quit.
bool StepFrame(Backend& backend, World& world, const std::function<void(double)>& beforeStep = nullptr);

// Runs frames until quit, `afterFrame` says stop, or the limits of `options`. Returns 0, or 1 when the
// screenshot could not be saved (the reason in *error).
int RunFrames(Backend& backend, World& world, const RunOptions& options, std::string* error = nullptr);

}  // namespace engine
