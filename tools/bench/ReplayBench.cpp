// Simulated frames per second of whole stage runs, headless, in the
// deterministic mode with the call record off (as the replay tool runs them).
// The frames_per_second counter is frames per second of CPU time; real time
// runs at 60.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "replay/ReplayFile.h"
#include "ReplayRunner.h"

namespace {

std::string dataDir = LUMIVANE_DEFAULT_DATA;
std::string replayDir = LUMIVANE_DEFAULT_REPLAYS;

void RunStage(benchmark::State& state, const char* replayName) {
  Replay replay;
  std::string error;
  if (!LoadReplay(replayDir + "/" + replayName, replay, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  ReplayOptions options;
  options.dataDir = dataDir;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const ReplayResult result = RunReplay(replay, options);
    if (!result.met) {
      state.SkipWithError(result.line.c_str());
      return;
    }
    frames += result.frames;
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames),
                                                benchmark::Counter::kAvgIterations);
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

// The largest stage: a 40 x 930 grid and hundreds of balls.
void BM_Stage50(benchmark::State& state) { RunStage(state, "stage50.replay"); }
// A small stage for comparison.
void BM_Stage1(benchmark::State& state) { RunStage(state, "stage1.replay"); }

BENCHMARK(BM_Stage50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage1)->Unit(benchmark::kMillisecond);

// Takes --data DIR and --replays DIR out of the arguments, leaving the rest
// to the benchmark library.
void TakeOwnFlags(int& argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--data") == 0 && hasValue) {
      dataDir = argv[++i];
    } else if (std::strcmp(argv[i], "--replays") == 0 && hasValue) {
      replayDir = argv[++i];
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
}

}  // namespace

int main(int argc, char** argv) {
  TakeOwnFlags(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
