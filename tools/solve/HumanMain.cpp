// lumivane-human [--data DIR] [--runs N] [--first-seed N] [--reaction F] [--slip P] [--margin PX] [--verbose]
//                [--each] STAGE...
// Plays each stage N times (seeds from --first-seed on) with the human-like
// player and prints one line per stage:
//   stage S runs N cleared C spare MEDIAN closest MEDIAN worst MIN unwarned U window W
//     hit H outoftime T stuck K other O hitframe F hitcell COL,ROW commonest COL,ROW xCOUNT
// spare: median frames left on the clock over the cleared runs; closest: median
// over the runs of the closest approach to a harmful ball, worst its minimum (px);
// unwarned: balls that came into view onto the UFO's spot within the reaction delay,
// over all runs; window: the longest of the runs' shortest safe stretches of a spot
// the UFO stood on (capped at 10 frames): the tightest wait the stage asks for.
// Then how the other runs ended (hit, out of time, stuck: no nearer the goal for
// 15 seconds, other: the rival won), the median play frame and cell (column,
// row) of the hits, and the cell most hits came in with their count (-1 when none).
// --each also prints a line per run before it, for tools that pool runs played in pieces:
//   run stage S seed N end END frame F cell COL,ROW spare P closest C unwarned U window W

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "HumanPlayer.h"
#include "app/OptionTable.h"
#include "stage/Geometry.h"

namespace {

bool ToNumber(const char* text, double low, double high, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == '\0' && value >= low && value <= high;
}

constexpr float kUfoMiddle = 8.0f;  // from the UFO's corner to the middle of its square

template <typename T>
T Median(std::vector<T> values) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// How the runs that failed ended, and where and when the hits came.
struct Ends {
  int hit = 0;
  int outOfTime = 0;
  int stuck = 0;
  int other = 0;
  std::vector<int> hitFrames;
  std::vector<int> hitCols;
  std::vector<int> hitRows;
  std::map<std::pair<int, int>, int> hitCells;

  void Add(const HumanRun& run) {
    switch (run.end) {
      case HumanRun::End::Hit:
        ++hit;
        hitFrames.push_back(run.playFrame);
        hitCols.push_back(geo::ColumnOf(run.endX + kUfoMiddle));
        hitRows.push_back(geo::RowOf(run.endY + kUfoMiddle));
        ++hitCells[{hitCols.back(), hitRows.back()}];
        break;
      case HumanRun::End::OutOfTime:
        ++outOfTime;
        break;
      case HumanRun::End::Stuck:
        ++stuck;
        break;
      case HumanRun::End::Cleared:
        break;
      default:
        ++other;
    }
  }

  // The cell most hits came in (the first in column, row order on a tie) and their count.
  std::pair<std::pair<int, int>, int> Commonest() const {
    std::pair<std::pair<int, int>, int> best{{-1, -1}, 0};
    for (const auto& [cell, count] : hitCells) {
      if (count > best.second) best = {cell, count};
    }
    return best;
  }
};

// One run as a line of its own; END is the run's end in one word (out-of-time for two).
void PrintRun(const HumanOptions& options, const HumanRun& run, double closest) {
  std::string end = EndName(run.end);
  std::replace(end.begin(), end.end(), ' ', '-');
  std::printf("run stage %d seed %u end %s frame %d cell %d,%d spare %d closest %.17g unwarned %d window %d\n",
              options.stage, options.seed, end.c_str(), run.playFrame, geo::ColumnOf(run.endX + kUfoMiddle),
              geo::RowOf(run.endY + kUfoMiddle), run.spareFrames, closest, run.unwarned, run.shortestWindow);
}

void PlayStage(HumanOptions options, int runs, std::uint32_t firstSeed, bool verbose, bool each) {
  int cleared = 0;
  int unwarned = 0;
  int window = 0;
  std::vector<int> spare;
  std::vector<double> closest;
  Ends ends;
  for (int k = 0; k < runs; ++k) {
    options.seed = firstSeed + static_cast<std::uint32_t>(k);
    const HumanRun run = PlayLikeHuman(options);
    if (run.end == HumanRun::End::NotStarted) {
      std::printf("stage %d: the game did not start\n", options.stage);
      return;
    }
    if (verbose) {
      std::fprintf(stderr, "stage %d seed %u: %s at play frame %d (%.1f, %.1f), closest %.1f, unwarned %d, window %d\n",
                   options.stage, options.seed, EndName(run.end), run.playFrame, run.endX, run.endY, run.closest,
                   run.unwarned, run.shortestWindow);
    }
    unwarned += run.unwarned;
    closest.push_back(std::min(run.closest, 999.0));
    if (each) PrintRun(options, run, closest.back());
    ends.Add(run);
    if (run.end != HumanRun::End::Cleared) continue;
    ++cleared;
    spare.push_back(run.spareFrames);
    window = std::max(window, run.shortestWindow);
  }
  const bool hits = !ends.hitFrames.empty();
  const auto [commonCell, commonCount] = ends.Commonest();
  std::printf("stage %d runs %d cleared %d spare %d closest %.1f worst %.1f unwarned %d window %d "
              "hit %d outoftime %d stuck %d other %d hitframe %d hitcell %d,%d commonest %d,%d x%d\n",
              options.stage, runs, cleared, Median(spare), Median(closest),
              *std::min_element(closest.begin(), closest.end()), unwarned, window, ends.hit, ends.outOfTime,
              ends.stuck, ends.other, hits ? Median(ends.hitFrames) : -1, hits ? Median(ends.hitCols) : -1,
              hits ? Median(ends.hitRows) : -1, commonCell.first, commonCell.second, commonCount);
  std::fflush(stdout);
}

// The command line as read: the player's options, the runs and the stages.
struct HumanLine {
  HumanOptions options;
  double runs = 50;
  double firstSeed = 1;
  bool verbose = false;
  bool each = false;
  std::vector<int> stages;
};

using Row = OptionRow<HumanLine>;
const Row kRows[] = {
    {"--data", "DIR", "the data folder", [](HumanLine& l, const char* v) { return !(l.options.dataDir = v).empty(); }},
    {"--runs", "N", "runs per stage", [](HumanLine& l, const char* v) { return ToNumber(v, 1, 100000, l.runs); }},
    {"--first-seed", "N", "the first run's seed",
     [](HumanLine& l, const char* v) { return ToNumber(v, 0, 4000000000.0, l.firstSeed); }},
    {"--reaction", "F", "frames the player takes to react",
     [](HumanLine& l, const char* v) {
       double value = 0;
       if (!ToNumber(v, 0, 120, value)) return false;
       l.options.reaction = static_cast<int>(value);
       return true;
     }},
    {"--slip", "P", "how often a move slips", [](HumanLine& l, const char* v) { return ToNumber(v, 0, 1, l.options.slip); }},
    {"--margin", "PX", "the room kept from the balls",
     [](HumanLine& l, const char* v) { return ToNumber(v, 0, 100, l.options.margin); }},
    {"--verbose", nullptr, "say how each run goes", [](HumanLine& l, const char*) { return l.verbose = true; }},
    {"--each", nullptr, "a line per run", [](HumanLine& l, const char*) { return l.each = true; }},
};

bool ReadStage(HumanLine& line, const std::string& word) {
  double value = 0;
  if (word.empty() || word[0] == '-' || !ToNumber(word.c_str(), 1, 50, value)) return false;
  line.stages.push_back(static_cast<int>(value));
  return true;
}

int Usage(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "lumivane-human: %s\n", why.c_str());
  std::fprintf(stderr, "usage: lumivane-human%s STAGE...\n", OptionsUsage(std::span<const Row>(kRows)).c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  HumanLine line;
  line.options.dataDir = LUMIVANE_DEFAULT_DATA;
  const std::string error = ReadOptions(std::span<const Row>(kRows), argc, argv, line, ReadStage);
  if (!error.empty()) return Usage(error);
  if (line.stages.empty()) return Usage("");
  HumanOptions& options = line.options;
  if (!std::filesystem::is_directory(std::filesystem::path(options.dataDir) / "ステージ情報")) {
    std::fprintf(stderr, "%s holds no stage files (no ステージ情報 folder)\n", options.dataDir.c_str());
    return 2;
  }
  for (int stage : line.stages) {
    options.stage = stage;
    PlayStage(options, static_cast<int>(line.runs), static_cast<std::uint32_t>(line.firstSeed), line.verbose, line.each);
  }
  return 0;
}
