/*
 * Drives the world from a backend: a frame takes its delta and events, hands the events over, runs
 * the caller's hook and steps the world. RunFrames repeats this until a quit, the afterFrame
 * callback or a limit ends it, then saves a screenshot if one was asked for. StepFrame does a
 * single frame for callers that keep their own loop.
 */
#include "engine/backend/FrameDriver.h"

#include <vector>

#include "engine/backend/Backend.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// The world is still stepped in a frame that brings a Quit event; only the return value ends the
// run. The delta goes back through the reference so that RunFrames can sum it before it is
// narrowed to float.
bool Frame(Backend& backend, World& world, const std::function<void(double)>& beforeStep, double& delta)
{
    delta = backend.BeginFrame();
    std::vector<PlatformEvent> events;
    backend.PollEvents(events);
    for (const PlatformEvent& e : events) {
        const Vector2 p{e.x, e.y};
        switch (e.type) {
            case PlatformEventType::PointerDown:
                world.Input().PointerDown(e.pointerId, p);
                break;
            case PlatformEventType::PointerMove:
                world.Input().PointerMove(e.pointerId, p);
                break;
            case PlatformEventType::PointerUp:
                world.Input().PointerUp(e.pointerId, p);
                break;
            case PlatformEventType::FocusLost:
                world.PostFocusChange(false);
                break;
            case PlatformEventType::FocusGained:
                world.PostFocusChange(true);
                break;
            case PlatformEventType::Quit:
                world.PostQuit();
                break;
            case PlatformEventType::TextInput:
            case PlatformEventType::KeyDown:
                backend.HandleText(e);
                break;
        }
    }
    if (beforeStep) beforeStep(delta);
    world.Step(static_cast<float>(delta));
    return !world.IsQuitRequested();
}

}  // namespace

bool StepFrame(Backend& backend, World& world, const std::function<void(double)>& beforeStep)
{
    double delta = 0;
    return Frame(backend, world, beforeStep, delta);
}

int RunFrames(Backend& backend, World& world, const RunOptions& options, std::string* error)
{
    // Headless frames are not paced: the first one shows the loading screen at once.
    if (backend.IsHeadless()) world.SetFirstFrameDrainBudget(0);
    int frames = 0;
    double elapsed = 0;  // the backend's deltas, summed in double so long runs end on the frame asked for
    bool limited = options.frames >= 0 || options.seconds >= 0;
    while (true) {
        if (options.frames >= 0 && frames >= options.frames) break;
        // The tolerance absorbs rounding in the sum: sixty deltas of 1/60 may add up to just under
        // 1, and a run of 1 second would then take a 61st frame.
        if (options.seconds >= 0 && elapsed >= options.seconds - 1e-9) break;
        double delta = 0;
        bool running = Frame(backend, world, options.beforeStep, delta);
        ++frames;
        elapsed += delta;
        // A frame that ends in a quit skips afterFrame.
        if (running && options.afterFrame && !options.afterFrame()) running = false;
        if (!running) {
            limited = false;  // a quit is no "last frame" to keep
            break;
        }
    }
    if (limited && !options.screenshot.empty()) {
        std::string err;
        if (!backend.SaveScreenshot(options.screenshot, &err)) {
            if (error) *error = err;
            return 1;
        }
    }
    return 0;
}

}  // namespace engine
