#pragma once
// The world pass of the render phase: every active, enabled renderer, sorted (DrawOrder.h), drawn through
// the main camera.
#include <vector>

#include "engine/render/Painter.h"

struct SDL_Renderer;

namespace engine {

class World;
class Renderer;
class Camera;

struct WorldRenderStats {
    int renderers = 0;
    int drawCalls = 0;
};

// Renderers of the world in draw order (exposed for tests and tools).
std::vector<Renderer*> CollectWorldRenderers(World& world);

// Clears the target to the camera's background colour, then draws the world. No camera: nothing drawn.
// With `clearMayWait` the clear may still be to come when this returns (Painter::ClearBeforeNextDraw), for
// whatever is drawn next, such as a screen-filling canvas.
WorldRenderStats RenderWorld(World& world, gfx::Painter& painter, Camera* camera, bool clearMayWait = false);

}  // namespace engine
