#include "app/PadControls.h"

#include <climits>

namespace {

int Counted(int count, bool down) { return down ? (count < INT_MAX ? count + 1 : count) : 0; }

}  // namespace

void PadControls::Update() {
  const int buttons = GetPadButtons();
  pauseCount = Counted(pauseCount, (buttons & pauseButtons) != 0);
  backCount = Counted(backCount, (buttons & backButtons) != 0);
  unplugged = TakePadUnplugged() == 1;
}

void PadControls::SetButtons(int pause, int back) {
  pauseButtons = pause;
  backButtons = back;
}
