// Platform layer: facade.
#pragma once
// Chooses how the platform runs. Call before DxLib_Init; the default is SDL2.

enum class PlatformMode {
  Sdl,            // a real window, sound and input
  Deterministic,  // no window or sound device; virtual clock; scripted input; calls recorded
  // A real window, renderer and sound device, with the deterministic mode's
  // virtual clock, scripted input and seeded random numbers: runs a replay
  // exactly and unpaced through the real frame, for measuring it. No record.
  SdlScripted,
  Watch,          // a real window and sound at 60 frames per second, but clock, random
                  // numbers and input as in the deterministic mode; Escape closes
};

void SetPlatformMode(PlatformMode mode);
PlatformMode GetPlatformMode();
