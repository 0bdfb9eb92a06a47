#pragma once
// A replay: where a run starts, its random seed, the input of every frame, the
// clock readings when it was recorded in the window, and what it must come to.
// Stored as plain text (see the README's "Replays"); the game writes the
// player's best clears in it, the replay tools and `lumivane --replay` read it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "menus/StateFile.h"

// The eight inputs a replay can hold down, as bits of one frame's input.
enum ReplayKey : std::uint8_t {
  kReplayRight = 1 << 0,
  kReplayLeft = 1 << 1,
  kReplayUp = 1 << 2,
  kReplayDown = 1 << 3,
  kReplayZ = 1 << 4,
  kReplayX = 1 << 5,
  kReplayEscape = 1 << 6,
  kReplayEnter = 1 << 7,
};

struct ReplayCheck {
  int frame = 0;
  std::uint32_t sum = 0;
};

// The values the clock gave, in order, during one frame of a run recorded in the window.
struct ReplayClock {
  int frame = 0;  // 0: before the first frame
  std::vector<int> readings;
};

struct Replay {
  enum class Start { Stage, Title };
  enum class Outcome { None, Cleared, NotCleared, Ends };

  Start start = Start::Stage;
  int stage = 1;
  int slot = 0;
  std::uint32_t seed = 1;
  std::vector<int> settings;          // state.dat values for a title start; empty: defaults
  std::vector<int> clearedStages;     // stages already cleared in the slot's save file
  // The stage was reached with Enter after clearing the one before: its first
  // frame builds and draws it as that step does, and it keeps the pause
  // cursor and the clock's value from the stage before.
  bool onward = false;
  // Fingerprints of the stage data the replay was made with, by stage (none:
  // not known, played as it is).
  std::vector<std::pair<int, std::uint32_t>> stageData;
  // The pace it was played at, in percent of the game's own; below 100 the run
  // was assisted (slower) and is never counted with normal records.
  int pace = 100;
  bool Assisted() const { return pace != 100; }
  int onwardPauseCursor = 0;
  float onwardClock = 0;
  // How many frames each input (ReplayKey bit order) had already been held
  // when the run began: a run may start with a key down, as the window saw it.
  std::array<int, 8> heldBefore{};
  std::vector<std::uint8_t> inputs;   // one entry per frame
  Outcome outcome = Outcome::None;
  int outcomeFrame = 0;               // cleared at / not cleared within / ends at
  std::vector<ReplayClock> clocks;    // by rising frame; empty: the virtual clock
  std::vector<ReplayCheck> checks;    // state checksums at fixed frames
  std::vector<std::string> notes;     // whole-line comments, kept when the file is rewritten
};

// Replays are shared between players, so a reader takes nothing on trust:
// - at most 10 M frames of input (about 46 hours);
// - the file at most 128 MiB: 10 M frames each with an input line of its own
//   ("1 RLUDZXEN", 11 bytes) need 110 MB; the clock lines of an attempt the
//   game records (at most an hour, 216,000 frames) some 15 MB more;
// - at most 1 M clock lines (the game writes one per frame of an attempt), each
//   of at most 1,000 readings (a frame reads the clock a handful of times), and
//   readings within 0..2^30 ms (12 days since the program started), never going
//   back, so that no sum or difference of readings leaves an int;
// - at most 10,000 whole-line comments.
// What is read stays within about three times the file's size, and at most
// some 100 MB more for a million clock lines.
constexpr int kMaxReplayFrames = 10000000;
constexpr std::size_t kMaxReplayBytes = std::size_t{128} << 20;
constexpr std::size_t kMaxReplayClockLines = 1000000;
constexpr std::size_t kMaxReplayClockReadings = 1000;
constexpr int kMaxReplayClockMs = 1 << 30;
constexpr std::size_t kMaxReplayNotes = 10000;

// Reads a replay; on failure returns false and says why in `error`.
bool ParseReplay(const std::string& text, Replay& replay, std::string& error);
bool LoadReplay(const std::string& path, Replay& replay, std::string& error);
std::string FormatReplay(const Replay& replay);
bool SaveReplay(const std::string& path, const Replay& replay);

// The checksum the replay holds for the state after `frame`, or nullptr.
const ReplayCheck* FindCheck(const Replay& replay, int frame);

// The five settings a run plays with: the replay's own, the defaults for the rest.
std::array<int, Setting::kCount> SettingsOf(const Replay& replay);

// The first stage whose fingerprint in the replay differs from the data in
// `dataDir`, or 0 when all agree (or the replay keeps none).
int StageDataDiffers(const Replay& replay, const std::string& dataDir);
// Why such a replay is not played.
std::string OtherStageDataMessage(int stage);

// "RZ" style spelling of one frame's input; "." when nothing is held.
std::string FormatInput(std::uint8_t input);
bool ParseInput(std::string_view word, std::uint8_t& input);
