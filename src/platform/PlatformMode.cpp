// Platform layer: facade.
#include "platform/PlatformMode.h"

namespace {

// A change made through SetPlatformMode shows in the very next GetPlatformMode call.
PlatformMode currentMode = PlatformMode::Sdl;

}  // namespace

void SetPlatformMode(PlatformMode mode) { currentMode = mode; }

PlatformMode GetPlatformMode() { return currentMode; }
