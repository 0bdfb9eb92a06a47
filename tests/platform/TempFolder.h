#pragma once
// Runs a test inside a fresh temporary folder, with the deterministic platform started.

#include "support/ScratchTest.h"

class TempFolderTest : public ScratchTest {
 protected:
  TempFolderTest() : ScratchTest(7) {}
};
