#pragma once
// What the frame loop needs from a platform: a renderer to draw into, platform events, and a frame clock.
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// The logical screen every layout and every pointer position is expressed in (portrait).
struct Screen {
    static constexpr int width = 1080;
    static constexpr int height = 1920;
};

enum class PlatformEventType { PointerDown, PointerMove, PointerUp, FocusLost, FocusGained, Quit, TextInput, KeyDown };

// Well-known keys the UI cares about (text editing); anything else is reported as Other.
enum class Key { Other, Backspace, Return, Escape };

struct PlatformEvent {
    PlatformEventType type = PlatformEventType::Quit;
    // Pointer position in logical screen pixels, origin bottom-left.
    float x = 0;
    float y = 0;
    int pointerId = 0;
    std::string text;  // TextInput: UTF-8 text typed
    Key key = Key::Other;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual bool IsHeadless() const = 0;
    // Renderer for the current frame; its logical size is Screen::width x Screen::height.
    virtual SDL_Renderer* Renderer() const = 0;
    // Waits for the next frame (paced or scripted) and returns its delta in seconds.
    virtual double BeginFrame() = 0;
    // Appends the platform events of this frame.
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    // Clears the whole target (including letterbox bars) before drawing.
    virtual void Clear();
    // Shows the frame (window) or keeps it in the offscreen surface (headless).
    virtual void Present() = 0;
    // The surface a software renderer draws the frame on, when drawing code may also write its pixels directly
    // between the renderer's flushed commands; null when it may not.
    virtual SDL_Surface* SoftwareTarget() const { return nullptr; }
    virtual void StartTextInput() {}
    virtual void StopTextInput() {}
    // Text and key events go to this handler (the UI's focused input field); none: they are dropped.
    void SetTextHandler(std::function<void(const PlatformEvent&)> handler) { textHandler = std::move(handler); }
    void HandleText(const PlatformEvent& e) const
    {
        if (textHandler) textHandler(e);
    }
    // Saves what the last frame drew as a PNG; false with a logged reason if it cannot.
    virtual bool SaveScreenshot(const std::string& path, std::string* error = nullptr) = 0;

    int FrameIndex() const { return frameIndex; }
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int fps) { targetFrameRate = fps > 0 ? fps : 60; }

protected:
    int frameIndex = -1;
    int targetFrameRate = 60;

private:
    std::function<void(const PlatformEvent&)> textHandler;
};

// Window size and pacing for the sdl backend; size and delta for the headless one.
struct BackendSettings {
    int width = 540;
    int height = 960;
    int targetFrameRate = 60;
    std::string title = "Pondkeeper";
    // Headless: every frame advances by this many seconds (unless `deltas` scripts it).
    double fixedDelta = 1.0 / 60.0;
    // Headless: per-frame deltas; frames past the end use fixedDelta.
    std::vector<double> deltas;
    // Headless: scripted pointer input (JSON timeline text); empty for none.
    std::string inputTimeline;
};

// Creates the window backend; null with *error set when no display or renderer is available.
std::unique_ptr<Backend> CreateSdlBackend(const BackendSettings& settings, std::string* error);
// Creates the offscreen backend; it needs no display and no audio device.
std::unique_ptr<Backend> CreateHeadlessBackend(const BackendSettings& settings, std::string* error);

}  // namespace engine
