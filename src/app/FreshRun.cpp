/*
 * Selects the mode first, then resets the deterministic platform and clears Fps's static clock.
 */
#include "app/FreshRun.h"

#include "app/Fps.h"
#include "platform/deterministic/Deterministic.h"
#include "platform/PlatformMode.h"

void StartFreshRun(std::uint32_t seed, PlatformMode mode) {
  SetPlatformMode(mode);
  det::Reset(seed);
  Fps::ForgetLastFrame();
}
