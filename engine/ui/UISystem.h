#pragma once
// The UI pass of the render phase and the UI raycaster, plus the whole frame's drawing.
#include <vector>

#include "engine/core/Input.h"
#include "engine/render/Painter.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class World;
class Canvas;
class Graphic;
class Backend;
struct PlatformEvent;

// Canvases that draw their own subtree (roots and overriding ones), in draw order: sorting order, then
// hierarchy order.
std::vector<Canvas*> CollectDrawCanvases(World& world);
// The graphics a canvas draws, in draw order (hierarchy order, parents before children).
std::vector<Graphic*> CollectCanvasGraphics(Canvas& canvas);

// Draws every canvas after the world. Returns the number of graphics drawn.
int RenderCanvases(World& world, gfx::Painter& painter);

// The UI raycaster: topmost canvas first, last-drawn graphic first; disabled graphics, non raycast targets and
// graphics under a canvas group that does not block raycasts catch nothing.
class UIRaycaster : public Raycaster {
public:
    explicit UIRaycaster(World& world) : world(world) {}
    bool Raycast(Vector2 screenPosition, RaycastResult& hit) override;

private:
    World& world;
};

// Registers the UI raycaster with the world's input routing for as long as it lives (make it after the world,
// so it goes first) and, when a backend is given, the frame renderer (clear, world, canvases, present), the
// text input hooks and the backend's text handler.
class UISystem {
public:
    explicit UISystem(World& world, Backend* backend = nullptr);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // Passes text and key events to the focused input field.
    static void HandlePlatformEvent(const PlatformEvent& e);

private:
    World& world;
    UIRaycaster raycaster;
    int raycasterId = 0;
    Backend* backend = nullptr;
    bool ownsRenderer = false;
};

// Clears `renderer` to the main camera's background (black without one), draws the world through that camera
// and the canvases over it; the world is left out under a screen-space canvas that paints the whole screen an
// opaque flat colour (Image::CoversOpaquely), where none of it could show. `softwareTarget`: the surface a software
// renderer draws on, when drawing may also fill its pixels directly (Backend::SoftwareTarget); what is composed there
// is drawn in bands on a few threads, in a paced loop only when drawing takes a good part of `frameSeconds` (0: the
// loop is not paced).
void RenderFrame(World& world, SDL_Renderer* renderer, SDL_Surface* softwareTarget = nullptr,
                 double frameSeconds = 0);

}  // namespace engine
