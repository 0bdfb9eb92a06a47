// lumivane-replay [--data DIR] [--record] [--shot FRAME:PATH]... [--trace PATH] [--calls PATH]
//                 [--keep DIR] [--pad FAMILY] FILE...
// Runs each replay through the real game, headless and at full speed, and
// prints one line per file; exits 0 only when every replay meets its outcome,
// 2 when a file is refused (not a readable replay) or an output path cannot be written.
// --record rewrites each file with the run's checksums and the frame its
// outcome came at (a replay that does not come to its kind of outcome is left
// as it was). Output paths are taken from the caller's folder; --keep DIR keeps
// each run's folder (save files, state.dat) as DIR/NAME, NAME being the replay
// file's name without ".replay". A path that cannot be written exits with 2.
// --pad draws the hints as if a pad of FAMILY (numbered, letters, shapes,
// swapped-letters) was used last; the run itself is the same.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ReplayRunner.h"
#include "platform/Platform.h"
#include "app/OptionTable.h"
#include "replay/ReplayFile.h"
#include "replay/StageFingerprint.h"

namespace {

// The command line as read: the runs' options, the files and what to do with them.
struct ReplayLine {
  ReplayOptions options;
  std::vector<std::string> files;
  bool record = false;
  std::string keepDir;
};


bool ReadShot(ReplayLine& line, const char* text) {
  ReplayOptions& options = line.options;
  char* end = nullptr;
  const long frame = std::strtol(text, &end, 10);
  if (end == text || *end != ':' || frame < 1 || end[1] == '\0') return false;
  options.shots.emplace_back(static_cast<int>(frame), std::string(end + 1));
  return true;
}

// The pad families by the names --pad takes.
bool ReadPad(ReplayLine& line, const char* text) {
  static constexpr std::pair<const char*, int> kFamilies[] = {{"numbered", PAD_FAMILY_GENERIC},
                                                              {"letters", PAD_FAMILY_LETTERS},
                                                              {"shapes", PAD_FAMILY_SHAPES},
                                                              {"swapped-letters", PAD_FAMILY_SWAPPED_LETTERS}};
  for (const auto& [name, family] : kFamilies) {
    if (std::strcmp(text, name) == 0) {
      line.options.padFamily = family;
      return true;
    }
  }
  return false;
}

using Row = OptionRow<ReplayLine>;
const Row kRows[] = {
    {"--data", "DIR", "the data folder", [](ReplayLine& l, const char* v) { return !(l.options.dataDir = v).empty(); }},
    {"--record", nullptr, "write each replay back with the run's checksums",
     [](ReplayLine& l, const char*) { return l.record = true; }},
    {"--shot", "FRAME:PATH", "a picture of frame FRAME (more than one may be asked)", ReadShot},
    {"--trace", "PATH", "the state of every frame", [](ReplayLine& l, const char* v) { return !(l.options.tracePath = v).empty(); }},
    {"--calls", "PATH", "every platform call of every frame",
     [](ReplayLine& l, const char* v) { return !(l.options.callsPath = v).empty(); }},
    {"--keep", "DIR", "keep each run's folder in DIR", [](ReplayLine& l, const char* v) { return !(l.keepDir = v).empty(); }},
    {"--pad", "FAMILY", "hints as with a pad of FAMILY (numbered, letters, shapes, swapped-letters) in use", ReadPad},
};

// Every word that is not an option names a replay file.
bool ReadFile(ReplayLine& line, const std::string& word) {
  if (word.empty() || word[0] == '-') return false;
  line.files.push_back(word);
  return true;
}

int Usage(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "lumivane-replay: %s\n", why.c_str());
  std::fprintf(stderr, "usage: lumivane-replay%s FILE...\n", OptionsUsage(std::span<const Row>(kRows)).c_str());
  return 2;
}

// Runs the replay and writes it back with fresh checksums and outcome frame.
bool Record(const std::string& file, Replay replay, const ReplayOptions& base) {
  std::vector<std::uint32_t> digests;
  ReplayOptions options = base;
  options.digests = &digests;
  replay.checks.clear();
  replay.stageData.clear();
  if (replay.start == Replay::Start::Stage && replay.stage >= 1) {
    replay.stageData.emplace_back(replay.stage, StageFingerprint(replay.stage, options.dataDir));
  }
  const ReplayResult result = RunReplay(replay, options);
  const bool cameToIt = replay.outcome == Replay::Outcome::Cleared ? result.clearedFrame > 0 : result.met;
  if (!cameToIt || (options.failOnFailedLoads && result.failedLoads > 0)) {
    std::printf("%s: not recorded: %s\n", file.c_str(), result.line.c_str());
    return false;
  }
  if (replay.outcome == Replay::Outcome::Cleared) replay.outcomeFrame = result.clearedFrame;
  if (replay.outcome == Replay::Outcome::Ends) replay.outcomeFrame = result.frames;
  for (std::size_t i = 0; i < digests.size(); ++i) {
    replay.checks.push_back({static_cast<int>(i + 1) * kDigestInterval, digests[i]});
  }
  if (!SaveReplay(file, replay)) {
    std::printf("%s: cannot write\n", file.c_str());
    return false;
  }
  std::printf("%s: recorded, %s\n", file.c_str(), result.line.c_str());
  return true;
}

// The folder that keeps the run of `file` under `keepDir` (made when missing).
bool KeepPathFor(const std::string& keepDir, const std::string& file, std::string& keepPath) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_directory(keepDir, error)) fs::create_directory(keepDir, error);
  if (error || !fs::is_directory(keepDir, error)) {
    std::fprintf(stderr, "lumivane-replay: cannot keep runs in %s: not a folder\n", keepDir.c_str());
    return false;
  }
  keepPath = (fs::path(keepDir) / fs::path(file).stem()).string();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ReplayLine line;
  line.options.dataDir = LUMIVANE_DEFAULT_DATA;
  const std::string error = ReadOptions(std::span<const Row>(kRows), argc, argv, line, ReadFile);
  if (!error.empty()) return Usage(error);
  if (line.files.empty()) return Usage("");
  const ReplayOptions& options = line.options;
  const std::vector<std::string>& files = line.files;
  const bool record = line.record;
  const std::string& keepDir = line.keepDir;
  std::vector<ReplayOptions> runOptions(files.size(), options);
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!keepDir.empty() && !KeepPathFor(keepDir, files[i], runOptions[i].keepPath)) return 2;
    const std::string problem = PrepareOutputPaths(runOptions[i]);
    if (!problem.empty()) {
      std::fprintf(stderr, "lumivane-replay: %s\n", problem.c_str());
      return 2;
    }
  }
  bool allMet = true;
  bool anyRefused = false;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& file = files[i];
    const ReplayOptions& run = runOptions[i];
    Replay replay;
    std::string error;
    if (!LoadReplay(file, replay, error)) {
      std::printf("%s: %s\n", file.c_str(), error.c_str());
      anyRefused = true;
      continue;
    }
    if (record) {
      allMet = Record(file, replay, run) && allMet;
      continue;
    }
    const ReplayResult result = RunReplay(replay, run);
    std::printf("%s (%d frames, %.0f frames/s)%s\n", result.line.c_str(), result.frames,
                result.framesPerSecond, result.met ? "" : "  FAILED");
    std::fflush(stdout);
    allMet = allMet && result.met;
  }
  if (anyRefused) return 2;
  return allMet ? 0 : 1;
}
