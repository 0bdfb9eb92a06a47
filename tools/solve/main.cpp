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

#include "replay/StageFingerprint.h"
#include "replay/ReplayFile.h"
#include "Solver.h"
#include "stage/Geometry.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: lumivane-solve [--data DIR] [--out FILE] [--max-frames N] [--beam N] [--rounds N] [--seed N]\n"
               "                      [--route \"COL,ROW COL,ROW ...\"] [--prefix REPLAY] [--measure FRAMES]\n"
               "                      [--verbose] STAGE [START]\n");
}

bool ToInt(const char* text, long low, long high, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && value >= low && value <= high;
}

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
    long col = 0;
    long row = 0;
    if (comma == std::string::npos || !ToInt(word.substr(0, comma).c_str(), 0, 929, col) ||
        !ToInt(word.substr(comma + 1).c_str(), 0, 39, row)) {
      return false;
    }
    cells.push_back({static_cast<int>(60 + 30 * col), static_cast<int>(100 + 30 * row), 0});
  }
  return !cells.empty() && cells.size() < 255;
}

}  // namespace

int main(int argc, char** argv) {
  SolveOptions options;
  options.dataDir = LUMIVANE_DEFAULT_DATA;
  std::string out;
  long measure = 0;
  int positional = 0;
  int start = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    long value = 0;
    if (arg == "--data" && hasValue) {
      options.dataDir = argv[++i];
    } else if (arg == "--out" && hasValue) {
      out = argv[++i];
    } else if (arg == "--max-frames" && hasValue && ToInt(argv[i + 1], 1, 10000000, value)) {
      options.maxFrames = static_cast<int>(value);
      ++i;
    } else if (arg == "--beam" && hasValue && ToInt(argv[i + 1], 1, 1000000, value)) {
      options.beam = static_cast<int>(value);
      ++i;
    } else if (arg == "--rounds" && hasValue && ToInt(argv[i + 1], 1, 1000, value)) {
      options.rounds = static_cast<int>(value);
      ++i;
    } else if (arg == "--measure" && hasValue && ToInt(argv[i + 1], 1, 10000000, measure)) {
      ++i;
    } else if (arg == "--route" && hasValue) {
      if (!ParseRoute(argv[++i], options.waypoints)) {
        std::fprintf(stderr, "bad --route: give cells as COL,ROW separated by spaces\n");
        return 2;
      }
    } else if (arg == "--prefix" && hasValue) {
      Replay start;
      std::string error;
      if (!LoadReplay(argv[++i], start, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
        return 2;
      }
      options.prefix = start.inputs;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (!arg.empty() && arg[0] != '-' && positional == 0 && ToInt(arg.c_str(), 1, geo::kStageCount, value)) {
      options.stage = static_cast<int>(value);
      ++positional;
    } else if (arg == "--seed" && hasValue && ToInt(argv[i + 1], 0, 4294967295L, value)) {
      options.seed = static_cast<std::uint32_t>(value);
      ++i;
    } else if (!arg.empty() && arg[0] != '-' && positional == 1 && ToInt(arg.c_str(), 0, 49, value)) {
      start = static_cast<int>(value);
      ++positional;
    } else {
      Usage();
      return 2;
    }
  }
  if (positional == 0) {
    Usage();
    return 2;
  }
  if (!std::filesystem::is_directory(std::filesystem::path(options.dataDir) / "ステージ情報")) {
    std::fprintf(stderr, "%s holds no stage files (no ステージ情報 folder)\n", options.dataDir.c_str());
    return 2;
  }
  if (measure > 0) {
    const Speed speed = MeasureSpeed(options.dataDir, options.stage, static_cast<int>(measure));
    std::printf("stage %d: %ld frames simulated at %.0f frames/s of wall time (%.0f times real time), "
                "%.0f frames/s of processor time (%.0f times)\n",
                options.stage, measure, speed.wall, speed.wall / 60, speed.cpu, speed.cpu / 60);
    return speed.wall > 0 ? 0 : 1;
  }
  if (start >= 0) {
    const std::uint32_t seed = FindSeedForStart(options.dataDir, options.stage, start, options.seed, 200);
    if (seed == 0) {
      std::printf("stage %d: no seed from %u on starts the UFO at start entry %d\n", options.stage, options.seed, start);
      return 1;
    }
    options.seed = seed;
    std::printf("stage %d: seed %u starts the UFO at start entry %d\n", options.stage, seed, start);
  }
  const SolveReport report = SolveStage(options);
  if (!report.solved) {
    std::printf("stage %d: not solved after %d rounds (%.1f s): %s\n", options.stage, report.rounds, report.seconds,
                report.why.c_str());
    return 1;
  }
  if (out.empty()) out = "stage" + std::to_string(options.stage) + ".replay";
  const Difficulty& d = report.difficulty;
  char closest[64] = "no harmful ball";
  if (std::isfinite(d.closest)) std::snprintf(closest, sizeof closest, "%.2f px", d.closest);
  char figures[256];
  std::snprintf(figures, sizeof figures,
                "spare %d of %d frames; closest approach %s; waiting unsafe in %d frames; "
                "a single safe input in %d frames",
                d.spareFrames, d.limitFrames, closest, d.waitUnsafeFrames, d.singleMoveFrames);
  // The replay names the stage data it was found with; the figures travel with it as a comment.
  Replay found = report.replay;
  found.stageData = {{options.stage, StageFingerprint(options.stage, options.dataDir)}};
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file << FormatReplay(found) << "# found by lumivane-solve: " << figures << "\n";
  if (!file.flush()) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("stage %d: cleared at frame %d, written to %s (%d rounds, %.1f s)\n  %s\n", options.stage,
              report.clearFrame, out.c_str(), report.rounds, report.seconds, figures);
  return 0;
}
