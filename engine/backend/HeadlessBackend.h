#pragma once
#include <csignal>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/backend/InputTimeline.h"

struct SDL_Surface;

namespace engine {

// Offscreen backend: SDL's software renderer on a surface; no window, no display, no audio device.
// Frames advance by a fixed (or scripted) delta; pointer input comes from a timeline.
class HeadlessBackend final : public Backend {
public:
    ~HeadlessBackend() override;

    // Null with *error set if the surface or renderer cannot be made or the timeline is malformed.
    static std::unique_ptr<HeadlessBackend> Create(const BackendSettings& settings, std::string* error);

    bool IsHeadless() const override { return true; }
    SDL_Renderer* Renderer() const override { return renderer; }
    SDL_Surface* SoftwareTarget() const override { return surface; }
    double BeginFrame() override;
    void PollEvents(std::vector<PlatformEvent>& out) override;
    // Flushes queued drawing into the surface (the picture stays there).
    void Present() override;
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr) override;

    // Queues an event for the next PollEvents (tests drive input this way too).
    void Inject(const PlatformEvent& e) { injected.push_back(e); }
    double Clock() const { return clock; }
    SDL_Surface* Surface() const { return surface; }
    // Reads one pixel of the offscreen surface in logical coordinates (origin bottom-left) as 0xRRGGBBAA.
    unsigned ReadLogicalPixel(float x, float y) const;
    const InputTimeline& Timeline() const { return timeline; }

private:
    HeadlessBackend() = default;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    BackendSettings settings;
    InputTimeline timeline;
    std::vector<PlatformEvent> injected;
    double clock = 0;
    void (*previousInt)(int) = SIG_ERR;
    void (*previousTerm)(int) = SIG_ERR;
};

}  // namespace engine
