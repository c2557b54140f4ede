#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

struct SDL_Window;

namespace engine {

// Whether an OpenGL renderer string names a software rasteriser (Mesa's llvmpipe, softpipe or swrast): OpenGL
// through one costs far more than SDL's own software renderer.
bool IsSoftwareOpenGl(std::string renderer);

// A real window: logical 1080 x 1920 letterboxed into the window, mouse as touch, paced at the target frame rate.
// On a real GPU it draws with SDL's accelerated renderer. Where OpenGL itself is a software rasteriser (or there is
// none) a software renderer draws the frame into a picture of our own, which the painter may fill too, and each
// frame is copied into the window once.
class SdlBackend final : public Backend {
public:
    ~SdlBackend() override;
    static std::unique_ptr<SdlBackend> Create(const BackendSettings& settings, std::string* error);

    bool IsHeadless() const override { return false; }
    SDL_Renderer* Renderer() const override { return renderer; }
    SDL_Surface* SoftwareTarget() const override { return frame; }
    double BeginFrame() override;
    void PollEvents(std::vector<PlatformEvent>& out) override;
    void Present() override;
    void StartTextInput() override;
    void StopTextInput() override;
    // What the window shows (letterbox bars included).
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr) override;

    // Which renderer draws, and why (also written to the log once).
    const std::string& RenderPath() const { return renderPath; }
    SDL_Window* Window() const { return window; }

private:
    SdlBackend() = default;
    // Sizes the software frame to the part of the window the logical screen fills.
    bool FitFrame(std::string* error);
    // Window pixels of a pointer position given in window coordinates, then logical screen pixels.
    void ToLogical(int x, int y, float& lx, float& ly) const;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Software path: the frame the renderer and painter draw on (RGBA32), its pixels, and where it lies in the
    // window's pixels.
    SDL_Surface* frame = nullptr;
    std::unique_ptr<unsigned char[]> framePixels;
    int frameX = 0, frameY = 0;
    bool frameStale = false;
    std::string renderPath;
    // Pacing, in nanoseconds of the monotonic clock: the last frame's start and the next frame's deadline.
    unsigned long long lastCounter = 0;
    unsigned long long deadline = 0;
    bool mouseDown = false;
};

}  // namespace engine
