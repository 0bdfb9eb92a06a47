// The play loop allocates nothing per frame: 1,000 frames of the largest stage
// run under a counting allocator, once the stage is loaded and moving.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "ProgramRun.h"
#include "platform/deterministic/Deterministic.h"

namespace {

std::atomic<long> allocations{0};

constexpr int kWarmUpFrames = 200;  // loading, the start sequence and the first moves
constexpr int kCountedFrames = 1000;

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

TEST(PlayLoopAllocation, Stage50RunsAThousandFramesWithoutAllocating) {
  if (!std::filesystem::is_directory(LUMIVANE_DEFAULT_DATA)) GTEST_SKIP() << "no baked data folder";
  RunPlan plan;
  std::string error;
  ASSERT_TRUE(LoadReplay(std::string(LUMIVANE_DEFAULT_REPLAYS) + "/stage50.replay", plan.replay, error))
      << error;
  plan.frameLimit = kWarmUpFrames + kCountedFrames;
  ProgramRun run(plan, LUMIVANE_DEFAULT_DATA, PlatformMode::Deterministic);
  ASSERT_TRUE(run.Ok());
  det::SetRecording(false);
  while (run.Frame() < kWarmUpFrames) ASSERT_TRUE(run.Step());
  const long before = allocations.load();
  ASSERT_GT(before, 0) << "the counting allocator is not in use";
  while (run.Frame() < plan.frameLimit) ASSERT_TRUE(run.Step());
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_EQ(SceneLabel(run.App()), "stage 50");
}
