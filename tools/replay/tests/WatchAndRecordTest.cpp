#include <sstream>

#include "ReplayRunFixture.h"
#include "app/Appli.h"
#include "app/AttemptRecorder.h"
#include "app/FreshRun.h"
#include "app/ReplayWatch.h"
#include "game/Game.h"
#include "platform/Deterministic.h"
#include "platform/Platform.h"
#include "platform/ScratchFolder.h"

namespace {

using replay_test::ReplayRun;
namespace fs = std::filesystem;

// Holds `runs` of (frames, input) one after the other.
std::vector<std::uint8_t> Inputs(std::initializer_list<std::pair<int, std::uint8_t>> runs) {
  std::vector<std::uint8_t> inputs;
  for (const auto& [frames, input] : runs) inputs.insert(inputs.end(), static_cast<std::size_t>(frames), input);
  return inputs;
}

TEST_F(ReplayRun, TheWindowsReplayModeDrawsTheFramesOfTheRunner) {
  AddClockReadingBall();
  Replay replay = Holding(0, 0, Replay::Outcome::NotCleared, 700);
  replay.seed = 77;
  // Waits, pauses, goes on, and heads down past the ball.
  replay.inputs = Inputs({{320, 0}, {1, kReplayEscape}, {40, 0}, {1, kReplayEnter}, {338, kReplayDown}});
  const fs::path file = dataDir / "watched.replay";
  ASSERT_TRUE(SaveReplay(file.string(), replay));

  ReplayOptions options = Options();
  options.callsPath = (dataDir / "runner-calls.txt").string();
  options.stopAtOutcome = false;
  ASSERT_TRUE(RunReplay(replay, options).met);
  std::ostringstream runner;
  runner << std::ifstream(options.callsPath).rdbuf();

  std::ostringstream watched;
  int frames = 0;
  const int code = WatchReplay(file.string(), dataDir.string(), PlatformMode::Deterministic, [&](int frame) {
    WriteCalls(watched, frame);
    det::ClearCalls();
    frames = frame;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(frames, 700);
  EXPECT_NE(runner.str().find("\n700 ScreenFlip"), std::string::npos);
  EXPECT_TRUE(watched.str() == runner.str()) << "the recorded draw calls differ";
}

TEST_F(ReplayRun, TheWindowsReplayModeRefusesAnUnreadableFile) {
  EXPECT_EQ(WatchReplay((dataDir / "missing.replay").string(), dataDir.string(), PlatformMode::Deterministic), 2);
}

// Plays stage 1 in the program as the window does, with an attempt recorder, a
// clock that drifts as a real one does, and the UFO waiting `wait` frames before
// it heads for the goal; returns the frame of the clear.
int PlayRecordedAttempt(int wait) {
  StartFreshRun(5);
  AttemptRecorder recorder("replays");
  Appli appli;
  appli.SetAttemptRecorder(&recorder);
  EXPECT_NE(appli.Initialize(), -1);
  const int settings[5] = {1, 1, 0, 0, 0};
  appli.StartAtStage(1, 0, settings);
  for (int frame = 1; frame <= 3000; ++frame) {
    det::SetKey(KEY_INPUT_RIGHT, frame > wait);
    det::AdvanceClock(frame % 7 == 0 ? 3 : 0);
    appli.Step();
    if (appli.GetGame() != nullptr && appli.GetGame()->GetResult() == 1) return frame;
  }
  return 0;
}

TEST_F(ReplayRun, AnAttemptInTheWindowIsKeptWhenItIsTheBestAndReplaysExactly) {
  AddClockReadingBall();
  Replay best;
  std::string error;
  int bestFrame = 0;
  {
    ScratchFolder folder(dataDir.string(), 0, {}, {});
    ASSERT_TRUE(folder.Ok());
    bestFrame = PlayRecordedAttempt(400);
    ASSERT_GT(bestFrame, 400);
    ASSERT_TRUE(LoadReplay("replays/stage1-best.replay", best, error)) << error;

    // A slower clear leaves the best as it is; a faster one replaces it.
    const int slower = PlayRecordedAttempt(450);
    Replay kept;
    ASSERT_TRUE(LoadReplay("replays/stage1-best.replay", kept, error)) << error;
    EXPECT_EQ(kept.outcomeFrame, bestFrame) << "after a clear at frame " << slower;
    const int faster = PlayRecordedAttempt(380);
    ASSERT_TRUE(LoadReplay("replays/stage1-best.replay", kept, error)) << error;
    EXPECT_EQ(kept.outcomeFrame, faster);
    EXPECT_EQ(kept.clearedStages, std::vector<int>{1});
  }
  EXPECT_EQ(best.outcome, Replay::Outcome::Cleared);
  EXPECT_EQ(best.outcomeFrame, bestFrame);
  EXPECT_EQ(best.checks.size(), static_cast<std::size_t>(bestFrame / kDigestInterval));
  EXPECT_EQ(best.clocks.size(), static_cast<std::size_t>(bestFrame));

  const ReplayResult replayed = RunReplay(best, Options());
  EXPECT_TRUE(replayed.met) << replayed.line;
  EXPECT_EQ(replayed.clearedFrame, bestFrame);

  // Without the recorded clock the run comes out differently.
  Replay unclocked = best;
  unclocked.clocks.clear();
  EXPECT_FALSE(RunReplay(unclocked, Options()).met);
}

}  // namespace
