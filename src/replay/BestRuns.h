#pragma once
// The player's kept best runs, "FOLDER/stageN-best.replay" (or the assisted
// ones, "FOLDER/stageN-best-assisted.replay"), and whether each
// still clears as it says. A run is checked by playing it headless in another
// run of the program, once per change of the file (its size and time), while
// the menus go on; the clear time shown comes from the run that checked out.

#include <array>
#include <deque>
#include <functional>
#include <string>

#include "platform/files/ChildProgram.h"
#include "stage/Geometry.h"

class BestRuns {
 public:
  // Starts the check of a replay file; returns an id for `Finished`, or -1.
  using StartCheck = std::function<int(const std::string& path)>;
  // -1 while the check `id` runs, else its exit code (0: it clears as it says).
  using Finished = std::function<int(int id)>;

  // Checks run `lumivane --data DATA --check-clear FILE`.
  BestRuns(std::string folder, const std::string& dataDir, bool assisted = false);
  BestRuns(std::string folder, StartCheck start, Finished finished, bool assisted = false);

  std::string PathOf(int stage) const;
  // Looks at every kept run: a new or changed file waits for a check.
  void Refresh();
  // Collects a finished check and starts the next; once a frame is enough.
  void Poll();
  // The clear frame of `stage`'s kept run once it is known to clear, else 0.
  int ClearFrame(int stage) const;
  // A run the game has just kept: it cleared at `frames` as it was played.
  void NoteKept(int stage, int frames);
  // Whether checks are waiting or running.
  bool Busy() const { return running >= 0 || !waiting.empty(); }

 private:
  enum class State { None, Waiting, Checking, Clears, Fails };
  struct Entry {
    platform::FileStamp stamp;
    State state = State::None;
    int frames = 0;
  };

  Entry& At(int stage) { return entries[static_cast<std::size_t>(stage - 1)]; }
  void Look(int stage);

  std::string folder;
  bool assisted = false;  // the runs played at a slower pace, kept apart
  StartCheck start;
  Finished finished;
  std::array<Entry, geo::kStageCount> entries{};
  std::deque<int> waiting;  // stages, in the order they were found
  int running = -1;         // the check's id
  int runningStage = 0;
};
