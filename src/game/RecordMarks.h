#pragma once
// The pictures of best runs, drawn over a finished frame: a clear time as
// "12.3s", its "BEST" label, the "NEW BEST" line, the "REPLAY" mark and the
// faint ghost UFO. Loaded on first use, so a screen that shows none of them
// loads nothing; owned and released by each user.

class RecordMarks {
 public:
  static constexpr int kCellWidth = 18;
  static constexpr int kCellHeight = 26;
  static constexpr int kLabelWidth = 64;
  static constexpr int kNewBestWidth = 200;
  static constexpr int kNewBestHeight = 40;
  static constexpr int kReplayMarkWidth = 150;
  static constexpr int kGhostSize = 16;

  RecordMarks() = default;
  RecordMarks(const RecordMarks&) = delete;
  RecordMarks& operator=(const RecordMarks&) = delete;
  ~RecordMarks();

  // Tenths of a second in `frames` at 60 a second, rounded down.
  static int TenthsOf(int frames) { return frames / 6; }

  // `frames` as seconds with one decimal and "s", from (x, y); returns its width.
  int DrawTime(int x, int y, int frames);
  // "BEST" and the time after it.
  void DrawBest(int x, int y, int frames);
  void DrawNewBest(int x, int y, int frames);
  void DrawReplayMark(int x, int y);
  void DrawGhost(int x, int y);

 private:
  static constexpr int kCells = 12;  // 0-9, the point, "s"
  void Load();

  bool loaded = false;
  int cells[kCells] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int label = -1;
  int newBest = -1;
  int replayMark = -1;
  int ghost = -1;
};
