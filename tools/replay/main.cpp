// lumivane-replay [--data DIR] [--record] [--shot FRAME:PATH]... [--trace PATH] [--calls PATH] FILE...
// Runs each replay through the real game, headless and at full speed, and
// prints one line per file; exits 0 only when every replay meets its outcome.
// --record rewrites each file with the run's checksums and the frame its
// outcome came at (a replay that does not come to its kind of outcome is left
// as it was).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Replay.h"
#include "ReplayRunner.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: lumivane-replay [--data DIR] [--record] [--shot FRAME:PATH]... "
               "[--trace PATH] [--calls PATH] FILE...\n");
}

bool ParseShot(const char* text, ReplayOptions& options) {
  char* end = nullptr;
  const long frame = std::strtol(text, &end, 10);
  if (end == text || *end != ':' || frame < 1 || end[1] == '\0') return false;
  options.shots.emplace_back(static_cast<int>(frame), std::string(end + 1));
  return true;
}

// Runs the replay and writes it back with fresh checksums and outcome frame.
bool Record(const std::string& file, Replay replay, const ReplayOptions& base) {
  std::vector<std::uint32_t> digests;
  ReplayOptions options = base;
  options.digests = &digests;
  replay.checks.clear();
  const ReplayResult result = RunReplay(replay, options);
  const bool cameToIt = replay.outcome == Replay::Outcome::Cleared ? result.clearedFrame > 0 : result.met;
  if (!cameToIt) {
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

}  // namespace

int main(int argc, char** argv) {
  ReplayOptions options;
  options.dataDir = LUMIVANE_DEFAULT_DATA;
  std::vector<std::string> files;
  bool record = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--data" && hasValue) options.dataDir = argv[++i];
    else if (arg == "--record") record = true;
    else if (arg == "--trace" && hasValue) options.tracePath = argv[++i];
    else if (arg == "--calls" && hasValue) options.callsPath = argv[++i];
    else if (arg == "--shot" && hasValue && ParseShot(argv[i + 1], options)) ++i;
    else if (!arg.empty() && arg[0] == '-') {
      Usage();
      return 2;
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) {
    Usage();
    return 2;
  }
  bool allMet = true;
  for (const std::string& file : files) {
    Replay replay;
    std::string error;
    if (!LoadReplay(file, replay, error)) {
      std::printf("%s: %s\n", file.c_str(), error.c_str());
      allMet = false;
      continue;
    }
    if (record) {
      allMet = Record(file, replay, options) && allMet;
      continue;
    }
    const ReplayResult result = RunReplay(replay, options);
    std::printf("%s (%d frames, %.0f frames/s)%s\n", result.line.c_str(), result.frames,
                result.framesPerSecond, result.met ? "" : "  FAILED");
    std::fflush(stdout);
    allMet = allMet && result.met;
  }
  return allMet ? 0 : 1;
}
