#pragma once
// Runs a replay through the real program in the platform's deterministic mode,
// at full speed, in a scratch folder of its own.

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "replay/ReplayDriver.h"
#include "replay/ReplayFile.h"
#include "replay/StateDigest.h"

struct ReplayOptions {
  std::string dataDir;                              // the data folder to play with
  std::vector<std::pair<int, std::string>> shots;   // frame -> PNG path
  std::string tracePath;                            // per-frame object trace
  std::string callsPath;                            // per-frame platform calls
  std::string keepPath;                             // the run's folder is kept here; "": removed
  bool stopAtOutcome = true;                        // stop once the outcome is known
  std::vector<std::uint32_t>* digests = nullptr;    // receives a digest every 300 frames
  // A run that failed to load a picture, sound or data file fails; only
  // hand-made data folders without pictures turn this off.
  bool failOnFailedLoads = true;
  // The hints drawn as if a pad of this family (PAD_FAMILY_*) was used last; 0: the keyboard.
  int padFamily = 0;
};

struct ReplayResult {
  bool met = false;           // the replay came to its expected outcome
  std::string line;           // "stage N: cleared at frame F", ...
  int clearedFrame = 0;       // first frame whose result was a clear, 0 when none
  int frames = 0;             // frames simulated
  int failedLoads = 0;        // picture, sound and data-file loads that found nothing
  double framesPerSecond = 0; // simulated frames per second of wall time
};

// Writes the platform calls recorded so far as the lines of frame `frame`.
void WriteCalls(std::ostream& out, int frame);


ReplayResult RunReplay(const Replay& replay, const ReplayOptions& options);

// Runs happen in a scratch folder: makes every output path of `options`
// absolute against the current folder and checks that each can be written
// (the folder of a file exists, the kept folder does not exist yet but its
// parent does). Returns "" or what is wrong.
std::string PrepareOutputPaths(ReplayOptions& options);
