// Platform layer: SDL2 backend.
#pragma once
// The game's icon, drawn in code: a small UFO. The window shows it at 32 x 32;
// the installed launcher icons are the same drawing at larger sizes.

#include <SDL.h>

namespace platform {

// The size the drawing is made for, pixel for pixel.
constexpr int kUfoIconSize = 32;

// A new `size` x `size` ARGB surface the caller frees, or null. Larger sizes
// average several samples per pixel so the edges stay smooth.
SDL_Surface* MakeUfoIcon(int size = kUfoIconSize);

}  // namespace platform
