/*
 * Clears the frame to opaque black, doing nothing when there is no renderer.
 */
#include "engine/backend/Backend.h"

#include <SDL.h>

namespace engine {

void Backend::Clear()
{
    SDL_Renderer* r = Renderer();
    if (!r) return;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
}

}  // namespace engine
