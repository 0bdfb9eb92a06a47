// lumivane-render-bench [--data DIR] [--replays DIR] [--renderer software|opengl]
//                       [--frames N] [--limit N] [--bare-window plain|game]
//                       [--memory | --pacing]
// The real frame (update, draw and present through the SDL2 platform, unpaced)
// of four scenes, side by side with a bare-SDL replay of exactly the drawing
// calls that the game made in those frames. Each run goes twice: in the
// deterministic mode to record the calls, then in the real SDL2 mode with the
// same virtual clock and input (timed, and checked against the record's
// checksums), side by side with the bare replay of the chosen frames' calls in
// a second window (timed; the two take turns every few frames). Prints one row
// per scene; times in ms. --bare-window game gives the bare window the game's
// set-up (resizable, with a logical size) instead of a plain one.
// --memory runs only the real mode and prints the peak resident memory.
// --pacing runs the title and stage 1 paced, on the real clock, for 10 s each
// and prints the lengths of the pacer's 60-frame groups and the frame interval.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "BareReplay.h"
#include "FrameStats.h"
#include "ProgramRun.h"
#include "app/OptionTable.h"
#include "replay/StateDigest.h"
#include "platform/deterministic/Deterministic.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kBusiestFrames = 60;
// A scene's first frames load its pictures: a one-off, left out of the frame cost.
constexpr int kLoadingFrames = 2;
// Frames after a clear before Enter leads on, with some to spare.
constexpr int kClearPause = 130;

struct Options {
  std::string dataDir = LUMIVANE_DEFAULT_DATA;
  std::string replayDir = LUMIVANE_DEFAULT_REPLAYS;
  std::string renderer = "software";
  int frames = 600;  // frames per scene
  int limit = 0;     // frames per run at most; 0: as far as the scenes need
  bool memory = false;
  bool pacing = false;
  BareWindow bareWindow = BareWindow::Plain;
};

// One measured scene: which run, which frames of it (by label), and the results.
struct MeasuredScene {
  const char* name;
  int run;
  std::string label;
  bool busiest;  // the frames with the most drawing calls, else the first ones
  int seen;      // frames of the scene offered so far
  std::vector<int> frames;
  std::vector<std::vector<det::Call>> calls;
  std::vector<double> sprites;
  std::vector<double> gameMs;
  std::vector<double> bareMs;
};

double Milliseconds(std::chrono::steady_clock::duration span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

bool IsDrawing(const det::Call& call) {
  return call.name.rfind("Draw", 0) == 0;
}

int SpriteCount(const std::vector<det::Call>& calls) {
  int count = 0;
  for (const det::Call& call : calls) count += IsDrawing(call) && call.name != "DrawBox" ? 1 : 0;
  return count;
}

int DrawCount(const std::vector<det::Call>& calls) {
  int count = 0;
  for (const det::Call& call : calls) count += IsDrawing(call) ? 1 : 0;
  return count;
}

bool LoadPlan(const Options& options, const char* file, RunPlan& plan) {
  std::string error;
  if (!LoadReplay(options.replayDir + "/" + file, plan.replay, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  return true;
}

bool MakePlans(const Options& options, std::vector<RunPlan>& plans) {
  plans.resize(3);
  plans[0].replay.start = Replay::Start::Title;
  plans[0].frameLimit = options.frames;
  if (!LoadPlan(options, "stage1.replay", plans[1]) || !LoadPlan(options, "stage50.replay", plans[2])) {
    return false;
  }
  plans[1].frameLimit = plans[1].replay.outcomeFrame;
  plans[2].frameLimit = plans[2].replay.outcomeFrame + kClearPause + options.frames;
  plans[2].tapEnterAfter = true;
  for (RunPlan& plan : plans) {
    if (options.limit > 0) plan.frameLimit = std::min(plan.frameLimit, options.limit);
  }
  return true;
}

std::vector<MeasuredScene> MakeScenes() {
  return {{"title", 0, "title", false, 0, {}, {}, {}, {}, {}},
          {"stage-1", 1, "stage 1", false, 0, {}, {}, {}, {}, {}},
          {"stage-50-busiest", 2, "stage 50", true, 0, {}, {}, {}, {}, {}},
          {"staff-roll", 2, "staff roll", false, 0, {}, {}, {}, {}, {}}};
}

// Keeps this frame's calls when the scene wants them.
void Offer(MeasuredScene& scene, int limit, int frame, const std::vector<det::Call>& calls) {
  if (++scene.seen <= kLoadingFrames) return;
  if (!scene.busiest) {
    if (static_cast<int>(scene.frames.size()) >= limit) return;
    scene.frames.push_back(frame);
    scene.calls.push_back(calls);
    return;
  }
  if (static_cast<int>(scene.frames.size()) < std::min(limit, kBusiestFrames)) {
    scene.frames.push_back(frame);
    scene.calls.push_back(calls);
    return;
  }
  std::size_t least = 0;
  for (std::size_t i = 1; i < scene.calls.size(); ++i) {
    if (DrawCount(scene.calls[i]) < DrawCount(scene.calls[least])) least = i;
  }
  if (DrawCount(calls) <= DrawCount(scene.calls[least])) return;
  scene.frames[least] = frame;
  scene.calls[least] = calls;
}

// The deterministic pass: the calls of the chosen frames, and the checksums.
bool RecordRun(const Options& options, const RunPlan& plan, int run, std::vector<MeasuredScene>& scenes,
               std::vector<std::uint32_t>& digests) {
  ProgramRun program(plan, options.dataDir, PlatformMode::Deterministic);
  if (!program.Ok()) return false;
  det::SetRecording(true);
  while (program.Step()) {
    const std::string label = SceneLabel(program.App());
    for (MeasuredScene& scene : scenes) {
      if (scene.run == run && scene.label == label) Offer(scene, options.frames, program.Frame(), det::Calls());
    }
    det::ClearCalls();
    if (program.Frame() % kDigestInterval == 0) digests.push_back(DigestState(program.State()));
  }
  return true;
}

using FrameRef = std::pair<MeasuredScene*, std::size_t>;  // a scene and the index of a frame in it

void TimeBareFrames(BareReplay& bare, std::vector<FrameRef>& frames) {
  for (const auto& [scene, index] : frames) {
    const auto began = std::chrono::steady_clock::now();
    bare.DrawFrame(scene->calls[index]);
    scene->bareMs.push_back(Milliseconds(std::chrono::steady_clock::now() - began));
    scene->sprites.push_back(SpriteCount(scene->calls[index]));
  }
  frames.clear();
}

// The real pass, side by side with the bare replay: the chosen frames are timed
// in the game, and after every few of them the same frames in bare SDL, so
// both meet the same load from the rest of the machine (and two windows do
// not swap their renderers every frame). False when the run departs from the record.
bool TimeRun(const Options& options, const RunPlan& plan, int run, std::vector<MeasuredScene>& scenes,
             const std::vector<std::uint32_t>& digests) {
  constexpr std::size_t kTurn = 8;  // frames per turn of each side
  ProgramRun program(plan, options.dataDir, PlatformMode::SdlScripted);
  if (!program.Ok()) return false;
  BareReplay bare(options.dataDir);  // after the game, so it closes first
  if (!bare.Open(kWidth, kHeight, options.bareWindow)) {
    std::fprintf(stderr, "bare SDL: %s\n", SDL_GetError());
    return false;
  }
  std::map<int, FrameRef> wanted;
  for (MeasuredScene& scene : scenes) {
    if (scene.run != run) continue;
    for (std::size_t i = 0; i < scene.frames.size(); ++i) {
      wanted[scene.frames[i]] = {&scene, i};
      bare.Prepare(scene.calls[i]);
    }
    if (!scene.calls.empty()) bare.DrawFrame(scene.calls.front());  // warms the renderer up, untimed
  }
  std::vector<FrameRef> turn;
  bool exact = true;
  for (;;) {
    const auto began = std::chrono::steady_clock::now();
    const bool running = program.Step();
    const double ms = Milliseconds(std::chrono::steady_clock::now() - began);
    if (!running) break;
    const int frame = program.Frame();
    if (const auto found = wanted.find(frame); found != wanted.end()) {
      found->second.first->gameMs.push_back(ms);
      turn.push_back(found->second);
      if (turn.size() == kTurn) TimeBareFrames(bare, turn);
    }
    if (frame % kDigestInterval == 0) {
      const std::size_t index = static_cast<std::size_t>(frame / kDigestInterval) - 1;
      exact = exact && index < digests.size() && digests[index] == DigestState(program.State());
    }
  }
  TimeBareFrames(bare, turn);
  return exact;
}

void PrintTable(const Options& options, const std::vector<MeasuredScene>& scenes,
                const std::vector<bool>& exact) {
  std::printf("renderer %s\n", options.renderer.c_str());
  std::printf("%-18s %6s %7s %9s %9s %9s %9s %6s %5s\n", "scene", "frames", "sprites", "game-med",
              "game-p99", "bare-med", "bare-p99", "ratio", "exact");
  for (const MeasuredScene& scene : scenes) {
    if (scene.frames.empty()) {
      std::printf("%-18s not reached\n", scene.name);
      continue;
    }
    const double gameMedian = Percentile(scene.gameMs, 0.5);
    const double bareMedian = Percentile(scene.bareMs, 0.5);
    std::printf("%-18s %6zu %7.0f %9.3f %9.3f %9.3f %9.3f %6.2f %5s\n", scene.name,
                scene.frames.size(), Percentile(scene.sprites, 0.5), gameMedian,
                Percentile(scene.gameMs, 0.99), bareMedian, Percentile(scene.bareMs, 0.99),
                bareMedian > 0 ? gameMedian / bareMedian : 0.0, exact[scene.run] ? "yes" : "NO");
  }
}

int MeasureMemory(const Options& options, const std::vector<RunPlan>& plans) {
  for (std::size_t run = 0; run < plans.size(); ++run) {
    ProgramRun program(plans[run], options.dataDir, PlatformMode::SdlScripted);
    if (!program.Ok()) return 1;
    while (program.Step()) {}
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak resident memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}

// Frame intervals on the real clock, in ms, from the end of one frame to the next.
std::vector<double> PacedIntervals(const Options& options, const RunPlan& plan) {
  std::vector<double> intervals;
  ProgramRun program(plan, options.dataDir, PlatformMode::Sdl);
  if (!program.Ok()) return intervals;
  auto last = std::chrono::steady_clock::now();
  while (program.Step()) {
    const auto now = std::chrono::steady_clock::now();
    if (program.Frame() > 1) intervals.push_back(Milliseconds(now - last));
    last = now;
  }
  return intervals;
}

void PrintPacing(const char* name, const std::vector<double>& intervals) {
  constexpr std::size_t kGroup = 60;
  std::vector<double> groups;
  for (std::size_t start = 0; start + kGroup <= intervals.size(); start += kGroup) {
    double sum = 0;
    for (std::size_t i = start; i < start + kGroup; ++i) sum += intervals[i];
    groups.push_back(sum);
  }
  std::printf("%-8s groups of 60 frames: min %.1f median %.1f max %.1f ms; interval median %.3f p99 %.3f ms\n",
              name, Percentile(groups, 0.0), Percentile(groups, 0.5), Percentile(groups, 1.0),
              Percentile(intervals, 0.5), Percentile(intervals, 0.99));
}

int MeasurePacing(const Options& options, std::vector<RunPlan>& plans) {
  constexpr int kTenSeconds = 601;
  plans[0].frameLimit = kTenSeconds;
  plans[1].frameLimit = kTenSeconds;
  PrintPacing("title", PacedIntervals(options, plans[0]));
  PrintPacing("stage 1", PacedIntervals(options, plans[1]));
  return 0;
}

using Row = OptionRow<Options>;
const Row kRows[] = {
    {"--data", "DIR", "the data folder", [](Options& o, const char* v) { return !(o.dataDir = v).empty(); }},
    {"--replays", "DIR", "the replays folder", [](Options& o, const char* v) { return !(o.replayDir = v).empty(); }},
    {"--renderer", "software|opengl", "SDL's renderer",
     [](Options& o, const char* v) {
       o.renderer = v;
       return o.renderer == "software" || o.renderer == "opengl";
     }},
    {"--frames", "N", "frames per scene", [](Options& o, const char* v) { return ReadWholeNumber(v, 1, 1000000, o.frames); }},
    {"--limit", "N", "frames per run at most", [](Options& o, const char* v) { return ReadWholeNumber(v, 0, 100000000, o.limit); }},
    {"--bare-window", "plain|game", "the bare replay's window",
     [](Options& o, const char* v) {
       const std::string kind = v;
       o.bareWindow = kind == "game" ? BareWindow::LikeTheGame : BareWindow::Plain;
       return kind == "plain" || kind == "game";
     }},
    {"--memory", nullptr, "measure memory instead", [](Options& o, const char*) { return o.memory = true; }},
    {"--pacing", nullptr, "measure the pacing instead", [](Options& o, const char*) { return o.pacing = true; }},
};

// The renderer, unpaced; the software one on SDL's window-less video driver
// unless a driver is named, and no sound card needed.
void ChooseDrivers(const Options& options) {
  setenv("SDL_RENDER_DRIVER", options.renderer.c_str(), 1);
  setenv("SDL_RENDER_VSYNC", "0", 1);
  if (options.renderer == "software") setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  const std::string error = ReadOptions(std::span<const Row>(kRows), argc, argv, options,
                                        [](Options&, const std::string&) { return false; });
  if (!error.empty()) {
    std::fprintf(stderr, "lumivane-render-bench: %s\nusage: lumivane-render-bench%s\n", error.c_str(),
                 OptionsUsage(std::span<const Row>(kRows)).c_str());
    return 2;
  }
  ChooseDrivers(options);
  std::vector<RunPlan> plans;
  if (!MakePlans(options, plans)) return 1;
  if (options.memory) return MeasureMemory(options, plans);
  if (options.pacing) return MeasurePacing(options, plans);

  std::vector<MeasuredScene> scenes = MakeScenes();
  std::vector<bool> exact(plans.size(), false);
  for (std::size_t run = 0; run < plans.size(); ++run) {
    std::vector<std::uint32_t> digests;
    const int index = static_cast<int>(run);
    if (!RecordRun(options, plans[run], index, scenes, digests)) {
      std::fprintf(stderr, "the program did not start\n");
      return 1;
    }
    exact[run] = TimeRun(options, plans[run], index, scenes, digests);
  }
  PrintTable(options, scenes, exact);
  return 0;
}
