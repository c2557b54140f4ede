#pragma once
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

struct SDL_Window;

namespace engine {

// A real window: logical 1080 x 1920 letterboxed into the window, mouse as touch, paced at the target frame rate.
class SdlBackend final : public Backend {
public:
    ~SdlBackend() override;
    static std::unique_ptr<SdlBackend> Create(const BackendSettings& settings, std::string* error);

    bool IsHeadless() const override { return false; }
    SDL_Renderer* Renderer() const override { return renderer; }
    double BeginFrame() override;
    void PollEvents(std::vector<PlatformEvent>& out) override;
    void Present() override;
    void StartTextInput() override;
    void StopTextInput() override;
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr) override;

private:
    SdlBackend() = default;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    unsigned long long lastCounter = 0;
    bool mouseDown = false;
};

}  // namespace engine
