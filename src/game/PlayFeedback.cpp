#include "game/PlayFeedback.h"

#include "platform/Platform.h"
#include "stage/Geometry.h"

namespace {

constexpr int kLastStage = 50;
constexpr int kBannerX = 510;         // centre of the play area across
constexpr int kBannerHighY = 250;     // banner centre when the UFO is in the lower half
constexpr int kBannerLowY = 540;      // banner centre when the UFO is in the upper half
constexpr int kPlayAreaMiddleY = 400;
constexpr int kPromptBelow = 62;      // prompt centre below the banner centre
constexpr int kHomeBlinkFrames = 4;   // the ring at home shows 4 frames, hides 4
constexpr int kTimeUpLandFrames = 6;  // the time-up banner shrinks to its size over these

void ReleaseGraph(int& handle) {
  DeleteGraph(handle);
  handle = -1;
}

}  // namespace

PlayFeedback::~PlayFeedback() { Release(); }

void PlayFeedback::Load() {
  bannerImage = LoadGraph("data/メッセージ/クリア.png", 0);
  nextPromptImage = LoadGraph("data/メッセージ/次へ.png", 0);
  endingPromptImage = LoadGraph("data/メッセージ/エンディングへ.png", 0);
  LoadDivGraph("data/エフェクト/爆発.png", kBurstCells, kBurstCells, 1, kBurstSize, kBurstSize, burstImages, 0);
  homeRingImage = LoadGraph("data/エフェクト/帰還.png", 0);
  timeUpImage = LoadGraph("data/メッセージ/タイムアップ.png", 0);
}

void PlayFeedback::Release() {
  ReleaseGraph(bannerImage);
  ReleaseGraph(nextPromptImage);
  ReleaseGraph(endingPromptImage);
  for (int& handle : burstImages) ReleaseGraph(handle);
  ReleaseGraph(homeRingImage);
  ReleaseGraph(timeUpImage);
}

void PlayFeedback::NoteMiss(float x, float y, bool byTime) {
  missNoted = true;
  timeUp = byTime;
  missX = x;
  missY = y;
}

void PlayFeedback::Forget() { missNoted = false; }

void PlayFeedback::Draw(const View& view) const {
  if (view.stage == geo::kTestStage) return;
  if (view.result == 1) {
    DrawClear(view);
  } else {
    DrawMiss(view);
  }
}

// The banner stays clear of the UFO and the character beside it; the way on
// shows from the frame whose next press of Enter is taken.
int PlayFeedback::BannerCentreY(const View& view) {
  const bool ufoHigh = view.ufoY - view.scrollY < kPlayAreaMiddleY;
  return ufoHigh ? kBannerLowY : kBannerHighY;
}

void PlayFeedback::DrawClear(const View& view) const {
  const int y = BannerCentreY(view);
  DrawRotaGraph(kBannerX, y, 1.0, 0.0, bannerImage, TRUE);
  if (!view.enterLeadsOn) return;
  const int prompt = view.stage == kLastStage ? endingPromptImage : nextPromptImage;
  DrawRotaGraph(kBannerX, y + kPromptBelow, 1.0, 0.0, prompt, TRUE);
  if (text != nullptr && Hint::PadShown()) {
    const char* what = view.stage == kLastStage ? "staff roll" : "next stage";
    Hint::DrawPlated(*text, kBannerX, y + kPromptBelow - TextLine::kCharHeight / 2, {{Hint::Press::Confirm, what}});
  }
}

// During the wait after a miss: the burst plays out where the UFO was hit,
// and a ring closes in on the UFO at home, blinking. A miss by the clock has
// no burst: the banner says the time is up.
void PlayFeedback::DrawMiss(const View& view) const {
  if (!missNoted || view.tick >= kRetryWait) return;
  const int cell = view.tick / kBurstCellFrames;
  if (cell < kBurstCells && !timeUp && flashes != Options::Flashes::Off) {
    DrawRotaGraph(static_cast<int>(missX + kUfoSize / 2 - view.scrollX),
                  static_cast<int>(missY + kUfoSize / 2 - view.scrollY),
                  flashes == Options::Flashes::Soft ? 0.5 : 1.0, 0.0, burstImages[cell], TRUE);
  }
  if ((view.tick / kHomeBlinkFrames) % 2 == 0) {
    const double closing = 1.0 - static_cast<double>(view.tick) / kRetryWait;
    DrawRotaGraph(static_cast<int>(view.ufoX + kUfoSize / 2 - view.scrollX),
                  static_cast<int>(view.ufoY + kUfoSize / 2 - view.scrollY), 0.6 + 0.8 * closing, 0.0,
                  homeRingImage, TRUE);
  }
  if (timeUp) DrawTimeUp(view);
}

// The banner lands with a little bounce, away from the UFO at home.
void PlayFeedback::DrawTimeUp(const View& view) const {
  const double scale = view.tick < kTimeUpLandFrames ? 1.0 + 0.04 * (kTimeUpLandFrames - view.tick) : 1.0;
  DrawRotaGraph(kBannerX, BannerCentreY(view), scale, 0.0, timeUpImage, TRUE);
}
