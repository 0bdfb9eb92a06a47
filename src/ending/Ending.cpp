/*
 * Drives the whole roll from one counter, frame, which Update raises by one per call and Draw
 * turns into positions, sizes and brightness. LoadResources reads the clears of the save slot, so
 * SetSaveSlot has to come before it. Without a key object from SetKey, Enter is not looked at and
 * the roll never ends. Once Enter is taken, GetNextScene returns BuildMenu instead of RunEnding.
 */
#include "ending/Ending.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "app/Key.h"
#include "game/SaveFile.h"
#include "platform/Platform.h"

namespace {

constexpr int kEnterFrom = 10800;    // Enter ends the roll after this frame
constexpr int kClosingFrom = 10700;  // the closing pictures show after this frame
constexpr int kMaxBright = 155;      // the background never goes brighter
constexpr int kPromptX = 640;        // "Enter: title" beside the END picture
constexpr int kPromptY = 722;
constexpr int kPromptWidth = 200;

// Resetting the handle to -1 makes a second release of it do nothing.
void ReleaseGraph(int& handle) {
  if (handle > 0) DeleteGraph(handle);
  handle = -1;
}

// A credit picture rising from y 800 by 2 pixels every 3 frames, `start` frames in.
void DrawCredit(int frame, int x, int start, int handle) {
  // With start 200, frame 800 gives d = 600 and y = 800 - 400 = 400.
  const int d = frame - start;
  if (d > 0 && d < 10000) DrawGraph(x, static_cast<int>(800 - d / 1.5), handle, TRUE);
}

}  // namespace

// These arrays have no initializer in the class, and LoadResources releases every handle before
// loading, so they must not hold garbage.
Ending::Ending() {
  std::fill(std::begin(screenshots), std::end(screenshots), -1);
  std::fill(std::begin(digits), std::end(digits), -1);
}

Ending::~Ending() { ReleaseResources(); }

// ---- life cycle

int Ending::LoadResources() {
  ReleaseResources();
  background = LoadGraph("data/スタッフロール/スタッフロール1.jpg", 0);
  titleCredit = LoadGraph("data/スタッフロール/タイトル.png", 0);
  circleCredit = LoadGraph("data/スタッフロール/サークル.png", 0);
  staffCredit = LoadGraph("data/スタッフロール/スタッフ.png", 0);
  encouragement = LoadGraph("data/スタッフロール/めざしてね.png", 0);
  congratulation = LoadGraph("data/スタッフロール/おめでとう.png", 0);
  endImage = LoadGraph("data/スタッフロール/END.png", 0);
  pictureFrame = LoadGraph("data/スタッフロール/額縁.png", 0);
  memoryHeading = LoadGraph("data/スタッフロール/メモリー.png", 0);
  LoadDivGraph("data/スタッフロール/数字.png", 10, 10, 1, 13, 20, digits, 0);
  for (int n = 1; n <= kStageCount; n++) {
    char path[64];
    std::snprintf(path, sizeof path, "data/スクリーンショット/拡大/%d.jpg", n);
    screenshots[n - 1] = LoadGraph(path, 0);
  }
  song = LoadSoundMem("data/曲/ed.ogg", 3, -1);
  // A failed read only prints a message; the roll still plays.
  if (SaveFile::ReadClears(saveSlot, stageClears) != 0) printfDx("read error\n");
  allCleared =
      std::all_of(std::begin(stageClears), std::end(stageClears), [](int c) { return c == 1; }) ? 1 : 0;
  enterPrompt = LoadGraph("data/スタッフロール/enter.png", 0);
  hintText.Load();
  return 0;
}

int Ending::Start() { return 0; }

int Ending::Update() {
  if (musicStarted == 0) {
    PlaySoundMem(song, DX_PLAYTYPE_BACK, TRUE);
    musicStarted = 1;
  }
  frame++;
  // Any hold count passes, so an Enter already held down when frame 10801 arrives ends the roll at
  // once.
  if (frame > kEnterFrom && key != nullptr && key->CheckStatePad(key->GetEnterPad()) >= 1) {
    nextScene = Scene::BuildMenu;
    DeleteSoundMem(song);
    // Keeps ReleaseResources from deleting the same sound again.
    song = -1;
  }
  return 0;
}

int Ending::Draw() {
  DrawBackground();
  DrawCredit(frame, 250, 200, titleCredit);
  DrawCredit(frame, 300, 600, circleCredit);
  DrawCredit(frame, 300, 750, staffCredit);
  DrawCredit(frame, 250, 1200, memoryHeading);
  for (int i = 0; i < kStageCount; i++) DrawMemory(i);
  if (frame > kClosingFrom) {
    DrawGraph(400, 340, allCleared == 1 ? congratulation : encouragement, TRUE);
    DrawGraph(450, 710, endImage, TRUE);
  }
  if (frame > kEnterFrom) DrawGraph(kPromptX, kPromptY, enterPrompt, TRUE);
  // With the pad in use, its own button over the prompt.
  if (frame > kEnterFrom && Hint::PadShown()) {
    Hint::DrawPlated(hintText, kPromptX + kPromptWidth / 2, kPromptY + 8, {{Hint::Press::Confirm, "title"}}, kPromptX,
                     kPromptX + kPromptWidth);
  }
  return 0;
}

// ---- set-up and the scene protocol

int Ending::SetKey(Key* k) {
  key = k;
  return 0;
}

int Ending::GetNextScene() { return nextScene; }

int Ending::SetSaveSlot(int slot) {
  saveSlot = slot;
  return 0;
}

// ---- drawing parts

void Ending::DrawBackground() {
  // Fades in one brightness level every 4 frames: 100 at frame 400, and the limit of 155 from
  // frame 620 on.
  const int b = std::min(frame / 4, kMaxBright);
  SetDrawBright(b, b, b);
  DrawGraph(0, 0, background, FALSE);
  // The brightness applies to later draws too, so full brightness is restored before the credits.
  SetDrawBright(255, 255, 255);
}

// Memory i rises 170 frames after memory i - 1, alternately left and right,
// swelling to full size at t = 750 and shrinking after.
void Ending::DrawMemory(int i) {
  // Memory 0 first shows at frame 1301, memory 10 at frame 3001.
  const int t = frame - 1300 - 170 * i;
  if (t < 1 || t > 9999) return;
  const int x = i % 2 == 0 ? 300 : 600;
  const double s = t / 2500.0;
  const bool growing = t < 750;
  // Both formulas give 1.0 at t = 750 (0.7 + 0.3 and 1.3 - 0.3), so the size does not jump at the
  // turn.
  const double k = growing ? 0.7 + s : 1.3 - s;
  SetDrawMode(1);
  if (stageClears[i] == 1) {
    DrawRotaGraph(x, static_cast<int>(890 - t / 1.5), k, 0.0, screenshots[i], FALSE, FALSE);
  }
  // Drawn after the screenshot so that it lies on top; a stage not cleared shows an empty frame.
  DrawRotaGraph(x, static_cast<int>(900 - t / 1.5), k, 0.0, pictureFrame, TRUE, FALSE);
  // The number keeps its own speed to follow the frame's changing size: it is 63 pixels below the
  // frame's centre at t = 1 and about 94 at t = 750, where the two formulas meet near y = 494.
  const int numberY = growing ? static_cast<int>(963 - t / 1.6) : static_cast<int>(1020 - t / 1.425);
  const double numberScale = growing ? 0.7 + (t - 63) / 2500.0 : k;
  DrawMemoryNumber(i + 1, x, numberY, numberScale);
  SetDrawMode(0);
}

void Ending::DrawMemoryNumber(int n, int x, int y, double scale) {
  if (n < 10) {
    DrawRotaGraph(x, y, scale, 0.0, digits[n], TRUE, FALSE);
  } else {
    // For 27, digit 2 goes 5 pixels left of x and digit 7 5 pixels right; this spacing does not
    // change with scale.
    DrawRotaGraph(x - 5, y, scale, 0.0, digits[n / 10], TRUE, FALSE);
    DrawRotaGraph(x + 5, y, scale, 0.0, digits[n % 10], TRUE, FALSE);
  }
}

void Ending::ReleaseResources() {
  ReleaseGraph(background);
  ReleaseGraph(titleCredit);
  ReleaseGraph(circleCredit);
  ReleaseGraph(staffCredit);
  ReleaseGraph(encouragement);
  ReleaseGraph(congratulation);
  ReleaseGraph(endImage);
  ReleaseGraph(pictureFrame);
  ReleaseGraph(memoryHeading);
  ReleaseGraph(enterPrompt);
  for (int& handle : screenshots) ReleaseGraph(handle);
  for (int& handle : digits) ReleaseGraph(handle);
  if (song > 0) DeleteSoundMem(song);
  song = -1;
}
