#include "replay/ReplayMark.h"

#include "game/Game.h"

namespace {

// The strip below the play area carries the song and, on some stages, the
// hint of a key, so the mark sits in the corner above.
constexpr int kMarkX = 66;
constexpr int kMarkY = 106;
constexpr int kTimeX = 224;
constexpr int kTimeY = 113;

}  // namespace

void ReplayMark::Draw(const Game* game) {
  frame += 1;
  if (clearFrame == 0 && game != nullptr && game->GetResult() == 1) clearFrame = frame;
  marks.DrawReplayMark(kMarkX, kMarkY);
  marks.DrawTime(kTimeX, kTimeY, clearFrame > 0 ? clearFrame : frame);
}
