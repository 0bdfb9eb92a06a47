// lumivane-solve [--data DIR] [--out FILE] [--max-frames N] [--beam N] [--rounds N] [--seed N]
//                [--route "COL,ROW COL,ROW ..."] [--prefix REPLAY] [--measure FRAMES]
//                [--verbose] STAGE [START]
// Searches input that clears STAGE within its time limit, proves it in the real
// game, writes it as a replay and prints measured difficulty figures. The run
// uses the random seed --seed (default 1); with START, the first seed from there
// on that puts the UFO on entry START of the stage's start cells (stage 47
// picks its start at random). For a stage the search cannot crack alone, --route names cells
// the route must touch in order before the goal, and --prefix makes it begin
// with a replay's input written by hand. --measure only prints how many frames
// per second the stage simulates.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Solver.h"
#include "app/OptionTable.h"
#include "replay/ReplayFile.h"
#include "replay/StageFingerprint.h"
#include "stage/Geometry.h"

namespace {

// The command line as read: the search's options and what to do with its result.
struct SolveLine {
  SolveOptions options;
  std::string out;
  long measure = 0;
  int positional = 0;
  int start = -1;
  std::string problem;  // why a value was refused, when there is more to say
};

// "3,4 10,4;12,9" gives the cells (column 3, row 4), (10, 4) and (12, 9).
bool ParseRoute(const std::string& text, std::vector<GoalCell>& cells) {
  std::string spaced = text;
  for (char& c : spaced) {
    if (c == ';') c = ' ';
  }
  std::istringstream words(spaced);
  std::string word;
  while (words >> word) {
    const auto comma = word.find(',');
    int col = 0;
    int row = 0;
    if (comma == std::string::npos || !ReadWholeNumber(word.substr(0, comma).c_str(), 0, 929, col) ||
        !ReadWholeNumber(word.substr(comma + 1).c_str(), 0, 39, row)) {
      return false;
    }
    cells.push_back({60 + 30 * col, 100 + 30 * row, 0});
  }
  return !cells.empty() && cells.size() < 255;
}

bool ReadPrefix(SolveLine& line, const char* path) {
  Replay start;
  std::string error;
  if (!LoadReplay(path, start, error)) {
    line.problem = std::string(path) + ": " + error;
    return false;
  }
  line.options.prefix = start.inputs;
  return true;
}

using Row = OptionRow<SolveLine>;
const Row kRows[] = {
    {"--data", "DIR", "the data folder",
     [](SolveLine& l, const char* v) { return !(l.options.dataDir = v).empty(); }},
    {"--out", "FILE", "where the replay goes (stageN.replay)",
     [](SolveLine& l, const char* v) { return !(l.out = v).empty(); }},
    {"--max-frames", "N", "the longest route searched",
     [](SolveLine& l, const char* v) { return ReadWholeNumber(v, 1, 10000000, l.options.maxFrames); }},
    {"--beam", "N", "routes kept at each step",
     [](SolveLine& l, const char* v) { return ReadWholeNumber(v, 1, 1000000, l.options.beam); }},
    {"--rounds", "N", "record-plan-verify rounds before giving up",
     [](SolveLine& l, const char* v) { return ReadWholeNumber(v, 1, 1000, l.options.rounds); }},
    {"--seed", "N", "the random seed, or the first tried with START",
     [](SolveLine& l, const char* v) { return ReadWholeNumber(v, 0, 4294967295LL, l.options.seed); }},
    {"--route", "\"COL,ROW COL,ROW ...\"", "cells the route must touch in order before the goal",
     [](SolveLine& l, const char* v) {
       if (ParseRoute(v, l.options.waypoints)) return true;
       l.problem = "bad --route: give cells as COL,ROW separated by spaces";
       return false;
     }},
    {"--prefix", "REPLAY", "begin with this replay's input", ReadPrefix},
    {"--measure", "FRAMES", "only measure how fast the stage simulates",
     [](SolveLine& l, const char* v) { return ReadWholeNumber(v, 1, 10000000, l.measure); }},
    {"--verbose", nullptr, "say how the search goes", [](SolveLine& l, const char*) { return l.options.verbose = true; }},
};

// STAGE, then optionally START.
bool ReadPositional(SolveLine& line, const std::string& word) {
  if (word.empty() || word[0] == '-') return false;
  if (line.positional == 0 && ReadWholeNumber(word.c_str(), 1, geo::kStageCount, line.options.stage)) {
    ++line.positional;
    return true;
  }
  if (line.positional == 1 && ReadWholeNumber(word.c_str(), 0, 49, line.start)) {
    ++line.positional;
    return true;
  }
  return false;
}

int Usage(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "lumivane-solve: %s\n", why.c_str());
  std::fprintf(stderr, "usage: lumivane-solve%s STAGE [START]\n", OptionsUsage(std::span<const Row>(kRows)).c_str());
  return 2;
}

int Measure(const SolveLine& line) {
  const int stage = line.options.stage;
  const Speed speed = MeasureSpeed(line.options.dataDir, stage, static_cast<int>(line.measure));
  std::printf("stage %d: %ld frames simulated at %.0f frames/s of wall time (%.0f times real time), "
              "%.0f frames/s of processor time (%.0f times)\n",
              stage, line.measure, speed.wall, speed.wall / 60, speed.cpu, speed.cpu / 60);
  return speed.wall > 0 ? 0 : 1;
}

// With START: the first seed from --seed on that puts the UFO there.
bool ChooseSeed(SolveLine& line) {
  SolveOptions& options = line.options;
  const std::uint32_t seed = FindSeedForStart(options.dataDir, options.stage, line.start, options.seed, 200);
  if (seed == 0) {
    std::printf("stage %d: no seed from %u on starts the UFO at start entry %d\n", options.stage, options.seed,
                line.start);
    return false;
  }
  options.seed = seed;
  std::printf("stage %d: seed %u starts the UFO at start entry %d\n", options.stage, seed, line.start);
  return true;
}

std::string FiguresOf(const Difficulty& d) {
  char closest[64] = "no harmful ball";
  if (std::isfinite(d.closest)) std::snprintf(closest, sizeof closest, "%.2f px", d.closest);
  char figures[256];
  std::snprintf(figures, sizeof figures,
                "spare %d of %d frames; closest approach %s; waiting unsafe in %d frames; "
                "a single safe input in %d frames",
                d.spareFrames, d.limitFrames, closest, d.waitUnsafeFrames, d.singleMoveFrames);
  return figures;
}

// The replay names the stage data it was found with; the figures travel with it as a comment.
int WriteFound(const SolveLine& line, const SolveReport& report) {
  const SolveOptions& options = line.options;
  const std::string out = line.out.empty() ? "stage" + std::to_string(options.stage) + ".replay" : line.out;
  const std::string figures = FiguresOf(report.difficulty);
  Replay found = report.replay;
  found.stageData = {{options.stage, StageFingerprint(options.stage, options.dataDir)}};
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file << FormatReplay(found) << "# found by lumivane-solve: " << figures << "\n";
  if (!file.flush()) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("stage %d: cleared at frame %d, written to %s (%d rounds, %.1f s)\n  %s\n", options.stage,
              report.clearFrame, out.c_str(), report.rounds, report.seconds, figures.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  SolveLine line;
  line.options.dataDir = LUMIVANE_DEFAULT_DATA;
  const std::string error = ReadOptions(std::span<const Row>(kRows), argc, argv, line, ReadPositional);
  if (!error.empty()) return Usage(line.problem.empty() ? error : line.problem);
  if (line.positional == 0) return Usage("");
  const SolveOptions& options = line.options;
  if (!std::filesystem::is_directory(std::filesystem::path(options.dataDir) / "ステージ情報")) {
    std::fprintf(stderr, "%s holds no stage files (no ステージ情報 folder)\n", options.dataDir.c_str());
    return 2;
  }
  if (line.measure > 0) return Measure(line);
  if (line.start >= 0 && !ChooseSeed(line)) return 1;
  const SolveReport report = SolveStage(options);
  if (!report.solved) {
    std::printf("stage %d: not solved after %d rounds (%.1f s): %s\n", options.stage, report.rounds, report.seconds,
                report.why.c_str());
    return 1;
  }
  return WriteFound(line, report);
}
