/*
 * Shows one key hint on a plate at the start of stage 7 or 8 and nothing on other stages; Load has
 * to come before Draw, which needs the plate's handle.
 */
#include "game/StartHint.h"

#include "game/TextLine.h"
#include "platform/Platform.h"

namespace {

// The stage that first asks for each move, and what the move's key does.
struct MoveHint {
  int stage;
  Hint::Press press;
  const char* what;
};
constexpr MoveHint kHintTable[] = {{7, Hint::Press::Fast, "hold for the fast move"},
                                   {8, Hint::Press::Slow, "hold for the slow move"}};

}  // namespace

StartHint::~StartHint() { Release(); }

void StartHint::Load() { plate = LoadGraph("data/メッセージ/ヒント枠.png", 0); }

void StartHint::Release() {
  DeleteGraph(plate);
  plate = -1;
}

void StartHint::Draw(int stage, bool starting, const TextLine& text) const {
  if (!starting) return;
  for (const MoveHint& hint : kHintTable) {
    if (hint.stage != stage) continue;
    DrawRotaGraph(kCentreX, kCentreY, 1.0, 0.0, plate, TRUE);
    // The plate is placed by its centre but the text by its top, hence 734 - 24 / 2 = 722.
    Hint::Draw(text, kCentreX, kCentreY - TextLine::kCharHeight / 2, {{hint.press, hint.what}});
  }
}
