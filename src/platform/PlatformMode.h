#pragma once
// Chooses how the platform runs. Call before DxLib_Init; the default is SDL2.

enum class PlatformMode {
  Sdl,            // a real window, sound and input
  Deterministic,  // no window or sound device; virtual clock; scripted input; calls recorded
};

void SetPlatformMode(PlatformMode mode);
PlatformMode GetPlatformMode();
