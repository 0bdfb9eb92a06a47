#pragma once
// Runs a test in a fresh temporary folder with the deterministic platform
// selected; the application under test starts the platform itself.

#include "support/ScratchTest.h"

class AppFixture : public ScratchTest {
 protected:
  AppFixture() : ScratchTest(11, false) {}
};
