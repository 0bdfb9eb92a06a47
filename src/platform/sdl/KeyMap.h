// Platform layer: SDL2 backend.
#pragma once
// SDL scancodes to the game's one-byte key codes (PC scan-code set 1 numbering).

#include <SDL.h>

namespace platform {

// The game's key code of `scancode`, or -1 when the key has none.
int KeyCodeOf(SDL_Scancode scancode);

}  // namespace platform
