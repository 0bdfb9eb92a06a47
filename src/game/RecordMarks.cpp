/*
 * Draws the record pictures, loading them all together at the first draw call. Each public draw
 * method calls Load first, and the loaded flag makes later calls return at once and tells the
 * destructor whether there are handles to delete.
 */
#include "game/RecordMarks.h"

#include <string>

#include "platform/Platform.h"

namespace {

// Cells 0 to 9 are the digits themselves, so these two follow them in the picture.
constexpr int kPoint = 10;
constexpr int kSeconds = 11;
// How far each kind of character moves the pen: the point and "s" are narrow.
constexpr int kDigitAdvance = 15;
constexpr int kPointAdvance = 7;

}  // namespace

RecordMarks::~RecordMarks() {
  if (!loaded) return;
  for (int cell : cells) DeleteGraph(cell);
  for (int handle : {label, newBest, replayMark, ghost}) DeleteGraph(handle);
}

void RecordMarks::Load() {
  if (loaded) return;
  // Set before the loading and whatever its outcome, so a picture that fails is not tried again
  // every frame.
  loaded = true;
  LoadDivGraph("data/記録/数字.png", kCells, kCells, 1, kCellWidth, kCellHeight, cells, 0);
  label = LoadGraph("data/記録/ベスト.png", 0);
  newBest = LoadGraph("data/記録/新記録.png", 0);
  replayMark = LoadGraph("data/記録/リプレイ.png", 0);
  ghost = LoadGraph("data/記録/ゴースト.png", 0);
}

int RecordMarks::DrawTime(int x, int y, int frames) {
  Load();
  // Negative counts show as "0.0s". For example, 125 frames give 20 tenths, drawn as "2.0s" with a
  // width of 15 + 7 + 15 + 15 = 52.
  const int tenths = TenthsOf(frames < 0 ? 0 : frames);
  const std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "s";
  int pen = x;
  for (char ch : text) {
    const int cell = ch == '.' ? kPoint : ch == 's' ? kSeconds : ch - '0';
    DrawGraph(pen, y, cells[cell], TRUE);
    pen += cell == kPoint ? kPointAdvance : kDigitAdvance;
  }
  return pen - x;
}

void RecordMarks::DrawBest(int x, int y, int frames) {
  Load();
  DrawGraph(x, y, label, TRUE);
  DrawTime(x + kLabelWidth, y, frames);
}

void RecordMarks::DrawNewBest(int x, int y, int frames) {
  Load();
  DrawGraph(x, y, newBest, TRUE);
  // The time is centred on the taller line: (40 - 26) / 2 puts it 7 pixels lower.
  DrawTime(x + kNewBestWidth + 10, y + (kNewBestHeight - kCellHeight) / 2, frames);
}

void RecordMarks::DrawReplayMark(int x, int y) {
  Load();
  DrawGraph(x, y, replayMark, TRUE);
}

void RecordMarks::DrawGhost(int x, int y) {
  Load();
  DrawGraph(x, y, ghost, TRUE);
}
