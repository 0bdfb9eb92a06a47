#pragma once
// The window icon, drawn in code: a small UFO.

#include <SDL.h>

namespace platform {

// A new 32 x 32 surface the caller frees, or null.
SDL_Surface* MakeUfoIcon();

}  // namespace platform
