/*
 * Plays a replay through the program inside a scratch folder and reports whether it came out as
 * the replay expects. RunReplay checks the output paths and the stage data and sets up the folder
 * before RunInFolder steps the program frame by frame. After a step the loop writes the requested
 * trace, calls and pictures, compares a state digest at fixed intervals, and asks Judge for a
 * verdict. A met verdict can still be overturned afterwards by a clear missing from the saves, by
 * failed loads, or by a run folder that cannot be kept.
 */
#include "ReplayRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/Appli.h"
#include "app/FreshRun.h"
#include "replay/ReplayDriver.h"
#include "replay/StateDigest.h"
#include "game/Game.h"
#include "game/SaveFile.h"
#include "menus/StateFile.h"
#include "platform/deterministic/Deterministic.h"
#include "replay/RunFolder.h"

namespace fs = std::filesystem;

namespace {

// Whole numbers (handles, positions, colours) print in full, however large: a
// handle carries its slot's generation, which a short float format would round.
void WriteArg(std::ostream& out, double arg) {
  constexpr double kWholeLimit = 9007199254740992.0;  // 2^53: every whole double below is exact
  // Infinity passes the trunc test and is stopped by the limit, which also keeps the cast to long
  // long in range; NaN fails the trunc test. Negative zero goes to the other branch because the
  // cast would lose its sign.
  const bool whole = std::trunc(arg) == arg && std::fabs(arg) < kWholeLimit && !(arg == 0 && std::signbit(arg));
  if (whole) {
    out << static_cast<long long>(arg);
  } else {
    out << arg;
  }
}

}  // namespace

void WriteCalls(std::ostream& out, int frame) {
  for (const det::Call& call : det::Calls()) {
    out << frame << ' ' << call.name;
    if (!call.file.empty()) {
      out << " file " << call.file << " cell " << call.cell << " rect " << call.rect[0] << ' ' << call.rect[1]
          << ' ' << call.rect[2] << ' ' << call.rect[3];
    }
    out << " args";
    for (double arg : call.args) {
      out << ' ';
      WriteArg(out, arg);
    }
    out << " bright " << call.bright[0] << ' ' << call.bright[1] << ' ' << call.bright[2]
        << " mode " << call.drawMode;
    if (!call.text.empty()) {
      std::string text = call.text;
      while (!text.empty() && text.back() == '\n') text.pop_back();
      // The text comes last on the line, so spaces inside it cannot shift the other fields.
      out << " text " << text;
    }
    out << '\n';
  }
}

namespace {

std::string StageName(const Replay& replay) {
  if (replay.start == Replay::Start::Title) return "title";
  return "stage " + std::to_string(replay.stage);
}

// Tells whether the run so far settles the expected outcome, and how.
struct Verdict {
  // The other two members mean something only once this is true; a default Verdict says keep
  // running.
  bool decided = false;
  bool met = false;
  std::string line;
};

// Works from the totals so far and keeps no state, so it can be asked again on every frame. A
// clearedFrame of 0 means no clear yet, as frames count from 1.
Verdict Judge(const Replay& replay, int frame, int clearedFrame, bool ended) {
  const std::string who = StageName(replay) + ": ";
  const int target = replay.outcomeFrame;
  switch (replay.outcome) {
    case Replay::Outcome::Cleared:
      // Tested before the frame limit so that a clear on the target frame itself counts. With
      // target 500, a clear at 500 is met, one at 498 is decided but not met, and reaching 500
      // without one fails.
      if (clearedFrame > 0) {
        const bool met = clearedFrame == target;
        return {true, met, who + "cleared at frame " + std::to_string(clearedFrame) +
                               (met ? "" : " (expected " + std::to_string(target) + ")")};
      }
      if (ended || frame >= target) {
        return {true, false, who + "not cleared: no clear by frame " + std::to_string(frame)};
      }
      break;
    case Replay::Outcome::NotCleared:
      if (clearedFrame > 0) {
        return {true, false, who + "cleared at frame " + std::to_string(clearedFrame) +
                                 " (expected no clear within " + std::to_string(target) + ")"};
      }
      // A program that ends before the target without a clear also meets this outcome.
      if (ended || frame >= target) {
        return {true, true, who + "not cleared: within " + std::to_string(frame) + " frames"};
      }
      break;
    case Replay::Outcome::Ends:
      if (ended) {
        const bool met = frame == target;
        return {true, met, who + "ended at frame " + std::to_string(frame) +
                               (met ? "" : " (expected " + std::to_string(target) + ")")};
      }
      if (frame >= target) return {true, false, who + "still running at frame " + std::to_string(frame)};
      break;
    // Never decided here; the loop in RunInFolder goes on until the program ends or a checksum
    // differs.
    case Replay::Outcome::None:
      break;
  }
  return {};
}

// A clear counts once a save file holds it (a run from the title may pick any slot).
bool ClearIsSaved(int stage) {
  if (stage < 1 || stage > SaveFile::kEntries) return false;
  for (int slot = 0; slot < SaveFile::kSlotCount; ++slot) {
    int clears[SaveFile::kEntries] = {};
    if (SaveFile::ReadClears(slot, clears) == 0 && clears[stage - 1] == 1) return true;
  }
  return false;
}

ReplayResult RunInFolder(const Replay& replay, const ReplayOptions& options);

}  // namespace


// Makes the paths in options absolute, so they no longer depend on the working folder. Returns an
// empty string when all are usable, otherwise the first problem found, leaving the paths after it
// unchecked.
std::string PrepareOutputPaths(ReplayOptions& options) {
  const auto fileCheck = [](std::string& path, const char* what) -> std::string {
    // An empty path means this output was not asked for.
    if (path.empty()) return "";
    std::error_code error;
    path = fs::absolute(path, error).string();
    const fs::path folder = fs::path(path).parent_path();
    if (error || !fs::is_directory(folder, error)) {
      return std::string("cannot write the ") + what + " to " + path + ": no folder " + folder.string();
    }
    if (fs::is_directory(path, error)) return std::string("cannot write the ") + what + " to " + path + ": it is a folder";
    return "";
  };
  std::string problem = fileCheck(options.tracePath, "trace");
  if (problem.empty()) problem = fileCheck(options.callsPath, "calls");
  for (auto& shot : options.shots) {
    if (problem.empty()) problem = fileCheck(shot.second, "picture");
  }
  if (problem.empty() && !options.keepPath.empty()) {
    std::error_code error;
    // Trailing slashes are removed because the parent of out/run/ would be out/run itself, which
    // must not exist yet, instead of out, which must.
    options.keepPath = fs::absolute(options.keepPath, error).lexically_normal().string();
    while (options.keepPath.size() > 1 && options.keepPath.back() == '/') options.keepPath.pop_back();
    const fs::path parent = fs::path(options.keepPath).parent_path();
    if (fs::exists(options.keepPath, error)) {
      problem = "cannot keep the run's folder as " + options.keepPath + ": it exists already";
    } else if (error || !fs::is_directory(parent, error)) {
      problem = "cannot keep the run's folder as " + options.keepPath + ": no folder " + parent.string();
    }
  }
  return problem;
}

ReplayResult RunReplay(const Replay& replay, const ReplayOptions& given) {
  // A copy, because PrepareOutputPaths rewrites the paths.
  ReplayOptions options = given;
  const std::string problem = PrepareOutputPaths(options);
  if (!problem.empty()) {
    ReplayResult result;
    result.line = StageName(replay) + ": not run: " + problem;
    return result;
  }
  if (const int stage = StageDataDiffers(replay, options.dataDir)) {
    ReplayResult result;
    result.line = StageName(replay) + ": not run: " + OtherStageDataMessage(stage);
    return result;
  }
  RunFolder scratch(options.dataDir, replay.slot, replay.clearedStages, replay.settings);
  if (!scratch.Ok()) {
    ReplayResult result;
    result.line = StageName(replay) + ": not cleared: cannot prepare a scratch folder";
    return result;
  }
  ReplayResult result = RunInFolder(replay, options);
  // Done after RunInFolder has returned, when its Appli is destroyed and its output streams are
  // closed.
  if (!options.keepPath.empty() && !scratch.KeepAs(options.keepPath)) {
    result.met = false;
    result.line += " (cannot keep the run's folder as " + options.keepPath + ")";
  }
  return result;
}

namespace {

ReplayResult RunInFolder(const Replay& replay, const ReplayOptions& options) {
  ReplayResult result;
  StartFreshRun(replay.seed);
  det::UsePad(options.padFamily);
  det::EnableOffscreenRendering(!options.shots.empty());
  det::SetRecording(!options.callsPath.empty());

  std::ofstream trace;
  std::ofstream calls;
  if (!options.tracePath.empty()) trace.open(options.tracePath);
  if (!options.callsPath.empty()) calls.open(options.callsPath);
  for (const auto& [stream, path] : {std::pair{&trace, options.tracePath}, {&calls, options.callsPath}}) {
    if (!path.empty() && !stream->is_open()) {
      result.line = StageName(replay) + ": not run: cannot write " + path;
      return result;
    }
  }

  // The clock starts before the program does, so framesPerSecond includes start-up as well as any
  // trace, calls and picture writing.
  const auto began = std::chrono::steady_clock::now();
  Appli appli;
  ReplayDriver driver(replay);
  if (!appli.StartReplay(driver)) {
    result.line = StageName(replay) + ": not cleared: the program did not start";
    return result;
  }

  Verdict verdict;
  int clearedStage = 0;
  for (int frame = 1; !verdict.decided; ++frame) {
    const std::size_t index = static_cast<std::size_t>(frame - 1);
    const bool ended = appli.Step() != Appli::kRunning;
    result.frames = frame;
    const Game* game = appli.GetGame();
    // Only the first clear is recorded. Its stage is noted at once, since a later frame may have
    // another Game or none.
    if (result.clearedFrame == 0 && game != nullptr && game->GetResult() == 1) {
      result.clearedFrame = frame;
      clearedStage = appli.GetGame()->GetStage();
    }
    if (trace.is_open()) WriteTraceFrame(trace, frame, appli.State());
    if (calls.is_open()) WriteCalls(calls, frame);
    // Emptied every frame so that the next WriteCalls lists only its own frame's calls.
    det::ClearCalls();
    for (const auto& [shotFrame, path] : options.shots) {
      // A picture that cannot be written is reported on stderr but does not change the result.
      if (shotFrame == frame && det::SaveScreenPng(path.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
      }
    }
    if (frame % kDigestInterval == 0) {
      const std::uint32_t digest = DigestState(appli.State());
      if (options.digests != nullptr) options.digests->push_back(digest);
      const ReplayCheck* check = FindCheck(replay, frame);
      if (check != nullptr && check->sum != digest) {
        verdict = {true, false, StageName(replay) + ": not cleared: checksum differs at frame " +
                                    std::to_string(frame)};
        // Leaves before Judge can overwrite this verdict. A differing checksum therefore ends the
        // run even when stopAtOutcome is off.
        break;
      }
    }
    verdict = Judge(replay, frame, result.clearedFrame, ended);
    // Without stopAtOutcome a verdict is dropped while inputs remain, and Judge gives it anew
    // later. With 600 inputs and a clear at frame 500, frame 500 has index 499 and 500 < 600, so
    // play goes on; at frame 600 the verdict stands and still names frame 500.
    if (!options.stopAtOutcome && verdict.decided && !ended &&
        index + 1 < replay.inputs.size()) {
      verdict = {};
    }
    // Reached with Outcome::None, since Judge settles the other outcomes itself when the program
    // ends.
    if (ended && !verdict.decided) verdict = {true, false, StageName(replay) + ": program ended"};
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  result.framesPerSecond = seconds > 0 ? result.frames / seconds : 0;
  result.met = verdict.met;
  result.line = verdict.line;
  // Applies whatever outcome was expected, and replaces the verdict's line. It has to run here,
  // while the scratch folder with the saves still exists.
  if (result.clearedFrame > 0 && !ClearIsSaved(clearedStage)) {
    result.met = false;
    result.line = StageName(replay) + ": cleared at frame " + std::to_string(result.clearedFrame) +
                  ", but the clear was not saved";
  }
  const std::vector<std::string>& failed = det::FailedLoads();
  result.failedLoads = static_cast<int>(failed.size());
  if (options.failOnFailedLoads && !failed.empty()) {
    result.met = false;
    // Appended rather than replacing the line, so the verdict stays readable beside the load
    // failure.
    result.line += "; " + std::to_string(failed.size()) + " failed load(s), the first " + failed.front();
  }
  return result;
}

}  // namespace
