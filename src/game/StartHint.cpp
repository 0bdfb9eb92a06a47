#include "game/StartHint.h"

#include "platform/Platform.h"

namespace {

// The stage that first asks for each move, and the picture that names its key.
struct Hint {
  int stage;
  const char* picture;
};
constexpr Hint kHintTable[] = {{7, "data/メッセージ/ヒント高速.png"}, {8, "data/メッセージ/ヒント低速.png"}};
static_assert(sizeof(kHintTable) / sizeof(kHintTable[0]) == 2, "one picture handle per hint");

}  // namespace

StartHint::~StartHint() { Release(); }

void StartHint::Load() {
  for (int i = 0; i < kHints; ++i) images[i] = LoadGraph(kHintTable[i].picture, 0);
}

void StartHint::Release() {
  for (int& handle : images) {
    DeleteGraph(handle);
    handle = -1;
  }
}

void StartHint::Draw(int stage, bool starting) const {
  if (!starting) return;
  for (int i = 0; i < kHints; ++i) {
    if (kHintTable[i].stage == stage) DrawRotaGraph(kCentreX, kCentreY, 1.0, 0.0, images[i], TRUE);
  }
}
