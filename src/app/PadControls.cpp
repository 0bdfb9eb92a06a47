/*
 * Turns the pad's button bits into hold counts, one step per Update; a released button drops back
 * to 0 at once.
 */
#include "app/PadControls.h"

#include <climits>

#include "platform/Platform.h"

namespace {

constexpr int kPauseInput = 6;

int Counted(int count, bool down) { return down ? (count < INT_MAX ? count + 1 : count) : 0; }

}  // namespace

void PadControls::Update() {
  const int buttons = GetPadButtons();
  const int pauseButtons = GetInputPadButtons(kPauseInput) | PAD_BUTTON_START;
  // Start is masked out even if it is among the pause/back buttons, so Start alone never raises
  // backCount.
  const int backButtons = (pauseButtons & ~PAD_BUTTON_START) | PAD_BUTTON_EAST;
  startCount = Counted(startCount, (buttons & PAD_BUTTON_START) != 0);
  pauseCount = Counted(pauseCount, (buttons & pauseButtons) != 0);
  backCount = Counted(backCount, (buttons & backButtons) != 0);
  optionsCount = Counted(optionsCount, (buttons & PAD_BUTTON_NORTH) != 0);
  unplugged = TakePadUnplugged() == 1;
}
