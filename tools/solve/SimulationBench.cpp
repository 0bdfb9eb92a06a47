// How fast the real game runs headless: frames of a stage stepped per second,
// the UFO standing still. The data folder comes from LUMIVANE_DATA or the build.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "GameDriver.h"

namespace {

std::string DataDir() {
  const char* dir = std::getenv("LUMIVANE_DATA");
  return dir != nullptr ? dir : LUMIVANE_DEFAULT_DATA;
}

void SimulateStage(benchmark::State& state) {
  const int stage = static_cast<int>(state.range(0));
  GameDriver driver(DataDir(), stage, 1, true);
  if (!driver.Ok()) {
    state.SkipWithError("the program did not start");
    return;
  }
  for (int frame = 0; frame < 120; ++frame) driver.Step(0);  // past the start sequence
  for (auto _ : state) driver.Step(0);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(SimulateStage)->Arg(1)->Arg(41)->Arg(50)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
