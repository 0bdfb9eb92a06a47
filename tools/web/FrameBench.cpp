// lumivane-frame-bench [--data DIR] [--replays DIR]
// The cost of the real frame (update, draw and present through the SDL2
// platform, unpaced, on the replays' virtual clock and input) for the title,
// stage 1 and the 60 busiest frames of stage 50, measured by the same program
// on the desktop and in a browser page, so the two can be set side by side.
// The busiest frames are those with the most drawing calls, found first by a
// deterministic run. Prints one row per scene: frames, mean and 95th
// percentile in ms. In the page the frames run in bursts of about 12 ms per
// animation frame, so the browser still presents and the run does not stall.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "ProgramRun.h"
#include "platform/deterministic/Deterministic.h"

namespace {

constexpr int kTitleFrames = 600;
constexpr int kBusiestFrames = 60;
constexpr int kLoadingFrames = 2;  // a scene's first frames load its pictures
constexpr int kClearPause = 130;   // frames after stage 50's clear, so its replay ends

struct BenchScene {
  const char* name;
  std::string label;           // SceneLabel of its frames
  std::set<int> onlyFrames;    // empty: every frame of the label after the loading ones
  int seen = 0;
  std::vector<double> ms;
};

struct Bench {
  std::vector<RunPlan> plans;
  std::vector<BenchScene> scenes;
  std::string dataDir;
  std::size_t run = 0;
  std::unique_ptr<ProgramRun> program;
};

bool LoadPlan(const std::string& file, RunPlan& plan) {
  std::string error;
  if (LoadReplay(file, plan.replay, error)) return true;
  std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
  return false;
}

int DrawCount(const std::vector<det::Call>& calls) {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [](const det::Call& c) { return c.name.rfind("Draw", 0) == 0; }));
}

// The frames of `label` in `plan` with the most drawing calls, from a deterministic run.
std::set<int> BusiestFrames(const RunPlan& plan, const std::string& dataDir, const std::string& label) {
  std::vector<std::pair<int, int>> counts;  // draw calls, frame
  {
    ProgramRun record(plan, dataDir, PlatformMode::Deterministic);
    det::SetRecording(true);
    while (record.Ok() && record.Step()) {
      if (SceneLabel(record.App()) == label) counts.emplace_back(DrawCount(det::Calls()), record.Frame());
      det::ClearCalls();
    }
    det::SetRecording(false);
  }
  std::sort(counts.begin(), counts.end(), std::greater<>());
  std::set<int> frames;
  for (std::size_t i = 0; i < counts.size() && i < kBusiestFrames; ++i) frames.insert(counts[i].second);
  return frames;
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(share * values.size()))];
}

void Report(const Bench& bench) {
  std::printf("%-18s %7s %9s %9s\n", "scene", "frames", "mean ms", "p95 ms");
  for (const BenchScene& scene : bench.scenes) {
    double sum = 0;
    for (double ms : scene.ms) sum += ms;
    const double mean = scene.ms.empty() ? 0 : sum / static_cast<double>(scene.ms.size());
    std::printf("%-18s %7zu %9.3f %9.3f\n", scene.name, scene.ms.size(), mean, Percentile(scene.ms, 0.95));
  }
  std::fflush(stdout);
}

// One timed frame of the current run; false when every run is done.
bool TimedFrame(Bench& bench) {
  while (bench.program == nullptr || !bench.program->Ok()) {
    if (bench.run >= bench.plans.size()) return false;
    bench.program = std::make_unique<ProgramRun>(bench.plans[bench.run], bench.dataDir, PlatformMode::SdlScripted);
    bench.run += 1;
  }
  const auto began = std::chrono::steady_clock::now();
  const bool more = bench.program->Step();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  if (!more) {
    bench.program.reset();
    return true;
  }
  const std::string label = SceneLabel(bench.program->App());
  for (BenchScene& scene : bench.scenes) {
    if (scene.label != label || ++scene.seen <= kLoadingFrames) continue;
    if (scene.onlyFrames.empty() || scene.onlyFrames.count(bench.program->Frame()) > 0) scene.ms.push_back(ms);
  }
  return true;
}

#ifdef __EMSCRIPTEN__
void OnAnimationFrame(void* data) {
  auto* bench = static_cast<Bench*>(data);
  const double start = emscripten_get_now();
  while (emscripten_get_now() - start < 12.0) {
    if (TimedFrame(*bench)) continue;
    emscripten_cancel_main_loop();
    Report(*bench);
    delete bench;
    return;
  }
}
#endif

}  // namespace

int main(int argc, char** argv) {
  auto* bench = new Bench;
  bench->dataDir = "data";
  std::string replays = "replays";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--data") == 0) bench->dataDir = argv[i + 1];
    if (std::strcmp(argv[i], "--replays") == 0) replays = argv[i + 1];
  }
  bench->plans.resize(3);
  bench->plans[0].replay.start = Replay::Start::Title;
  bench->plans[0].frameLimit = kTitleFrames;
  if (!LoadPlan(replays + "/stage1.replay", bench->plans[1]) ||
      !LoadPlan(replays + "/stage50.replay", bench->plans[2])) {
    return 2;
  }
  bench->plans[1].frameLimit = bench->plans[1].replay.outcomeFrame;
  bench->plans[2].frameLimit = bench->plans[2].replay.outcomeFrame + kClearPause;
  bench->scenes.push_back(BenchScene{"title", "title", {}, 0, {}});
  bench->scenes.push_back(BenchScene{"stage-1", "stage 1", {}, 0, {}});
  bench->scenes.push_back(
      BenchScene{"stage-50-busiest", "stage 50", BusiestFrames(bench->plans[2], bench->dataDir, "stage 50"), 0, {}});
#ifdef __EMSCRIPTEN__
  emscripten_set_main_loop_arg(OnAnimationFrame, bench, 0, 0);
#else
  while (TimedFrame(*bench)) {
  }
  Report(*bench);
  delete bench;
#endif
  return 0;
}
