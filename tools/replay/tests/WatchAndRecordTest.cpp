#include <sstream>

#include "ReplayRunFixture.h"
#include "app/Appli.h"
#include "replay/AttemptRecorder.h"
#include "app/FreshRun.h"
#include "app/ReplayWatch.h"
#include "game/Game.h"
#include "app/Scene.h"
#include "menus/Menu.h"
#include "replay/BestRunWatch.h"
#include "replay/ReplayMark.h"
#include "replay/BestRuns.h"
#include "app/ClearCheck.h"
#include "replay/GhostPath.h"
#include "replay/StateDigest.h"
#include "replay/StageFingerprint.h"
#include "platform/deterministic/Deterministic.h"
#include "platform/Platform.h"
#include "replay/RunFolder.h"

namespace {

void AddRandomStage2(const std::filesystem::path& dataDir);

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

TEST_F(ReplayRun, AReplayMadeWithOtherStageDataIsRefusedNotPlayedWrong) {
  Replay replay = Holding(kReplayRight, 200, Replay::Outcome::Cleared, 0);
  const std::uint32_t ours = StageFingerprint(1, dataDir.string());
  const fs::path file = dataDir / "shared.replay";
  for (const std::uint32_t sum : {ours, ours ^ 1u}) {
    replay.stageData = {{1, sum}};
    replay.outcomeFrame = 0;
    ASSERT_TRUE(SaveReplay(file.string(), replay));
    testing::internal::CaptureStderr();
    const int code = WatchReplay(file.string(), dataDir.string(), PlatformMode::Deterministic);
    const std::string said = testing::internal::GetCapturedStderr();
    const ReplayResult run = RunReplay(replay, Options());
    if (sum == ours) {
      EXPECT_EQ(code, 0) << said;
      EXPECT_EQ(run.line.find("other stage data"), std::string::npos) << run.line;
    } else {
      EXPECT_EQ(code, 2);
      EXPECT_NE(said.find("made with other stage data than this game's (stage 1 differs)"), std::string::npos) << said;
      EXPECT_FALSE(run.met);
      EXPECT_NE(run.line.find("not run: made with other stage data"), std::string::npos) << run.line;
    }
  }
  // A change to another stage's files leaves stage 1's fingerprint alone; a change to its own does not.
  AddRandomStage2(dataDir);
  EXPECT_EQ(StageFingerprint(1, dataDir.string()), ours);
  Write(dataDir / "ステージ情報/goal/stage1.csv", "col,row,link\n7,5,0\n");
  EXPECT_NE(StageFingerprint(1, dataDir.string()), ours);
}

TEST_F(ReplayRun, TheWindowsReplayModeStopsAndSaysSoWhenTheRunGoesOutOfStep) {
  Replay replay = Holding(0, 900, Replay::Outcome::NotCleared, 900);
  std::vector<std::uint32_t> digests;
  ReplayOptions options = Options();
  options.digests = &digests;
  options.stopAtOutcome = false;
  ASSERT_TRUE(RunReplay(replay, options).met);
  ASSERT_GE(digests.size(), 2u);
  replay.checks = {{300, digests[0]}, {600, digests[1] + 1}};
  const fs::path file = dataDir / "changed.replay";
  ASSERT_TRUE(SaveReplay(file.string(), replay));

  int last = 0;
  det::SetRecording(true);
  EXPECT_EQ(WatchReplay(file.string(), dataDir.string(), PlatformMode::Deterministic, [&](int frame) {
              last = frame;
              det::ClearCalls();
            }),
            1);
  EXPECT_EQ(last, 600);
  bool said = false;
  for (const det::Call& call : det::Calls()) said = said || call.text == "replay out of step at frame 600\n";
  EXPECT_TRUE(said) << "the frame after the stop shows why";
  det::SetRecording(false);
}

// Plays stage 1 in the program as the window does, with an attempt recorder, a
// clock that drifts as a real one does, and the UFO waiting `wait` frames before
// it heads for the goal; returns the frame of the clear. `newBest` receives the
// clear frame the recorder gave as a new best, 0 when none.
int PlayRecordedAttempt(int wait, det::WriteStep fault = det::WriteStep::None, int* newBest = nullptr) {
  StartFreshRun(5);
  det::FailWriteStep(fault);
  AttemptRecorder recorder("replays");
  Appli appli;
  appli.SetLoopHook(&recorder);
  EXPECT_NE(appli.Initialize(), -1);
  const int settings[5] = {1, 1, 0, 0, 0};
  appli.StartAtStage(1, 0, settings);
  for (int frame = 1; frame <= 3000; ++frame) {
    det::SetKey(KEY_INPUT_RIGHT, frame > wait);
    det::AdvanceClock(frame % 7 == 0 ? 3 : 0);
    appli.Step();
    int stage = 0;
    if (const int kept = recorder.TakeNewBest(stage); kept != 0 && newBest != nullptr) *newBest = kept;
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
    RunFolder folder(dataDir.string(), 0, {}, {});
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

// A clear at a slower pace is kept apart as assisted and is no new best of
// the normal records, whichever is faster.
TEST_F(ReplayRun, AnAssistedClearIsKeptApartAndIsNoNewBest) {
  RunFolder folder(dataDir.string(), 0, {}, {});
  ASSERT_TRUE(folder.Ok());
  int newBest = -1;
  std::ofstream("options.cfg") << "pace = 75\n";
  const int assisted = PlayRecordedAttempt(380, det::WriteStep::None, &newBest);
  fs::remove("options.cfg");
  ASSERT_GT(assisted, 380);
  EXPECT_EQ(newBest, -1);
  Replay kept;
  std::string error;
  ASSERT_TRUE(LoadReplay("replays/stage1-best-assisted.replay", kept, error)) << error;
  EXPECT_TRUE(kept.Assisted());
  EXPECT_FALSE(fs::exists("replays/stage1-best.replay"));
  // A normal clear, slower than the assisted one, is the normal best.
  const int normal = PlayRecordedAttempt(450, det::WriteStep::None, &newBest);
  EXPECT_EQ(newBest, normal);
}

// Stage 2 of the test folder: stage 1's layout with balls that take random
// headings in a box away from the way, first drawn on ten frames in a row, so
// the order of every random number counts.
void AddRandomStage2(const fs::path& dataDir) {
  const fs::path info = dataDir / "ステージ情報";
  for (const char* sub : {"start", "goal", "block"}) {
    fs::copy_file(info / sub / "stage1.csv", info / sub / "stage2.csv", fs::copy_options::overwrite_existing);
  }
  std::ofstream balls(info / "enemy/stage2.csv", std::ios::binary);
  balls << "kind,x,y,speed,pattern,scale,delay,legs\n";
  for (int delay = 0; delay < 10; ++delay) balls << "5,700,500,1,1602,1," << delay << ",0,0,0,0,0,0,0,0,0,0\n";
}

// Plays stage 1 from the stage select as the window does, goes on to stage 2
// with Enter after the clear and plays it too; the UFO waits `wait1` and
// `wait2` frames before heading for each goal. Returns the frames of the two
// clears counted from the build of each stage (0 when one did not come).
std::pair<int, int> PlayOnward(int wait1, int wait2) {
  StartFreshRun(9);
  AttemptRecorder recorder("replays");
  Appli appli;
  appli.SetLoopHook(&recorder);
  EXPECT_NE(appli.Initialize(), -1);
  const int settings[5] = {1, 1, 0, 0, 0};
  appli.StartAtStage(1, 0, settings);
  int stageFrame = 0;
  int clearedAt = 0;
  std::pair<int, int> clears;
  for (int frame = 1; frame <= 4000 && clears.second == 0; ++frame) {
    const Game* game = appli.GetGame();
    const int stage = game == nullptr ? 1 : game->GetStageNumber();
    const bool cleared = game != nullptr && game->GetResult() == 1;
    stageFrame += 1;  // the frame that builds a stage is its first
    det::SetKey(KEY_INPUT_RIGHT, !cleared && stageFrame > (stage == 1 ? wait1 : wait2));
    // Enter once the clear has waited its 100 frames: the next frame builds stage 2.
    const bool enter = cleared && frame - clearedAt == Game::kClearWait + 5;
    det::SetKey(KEY_INPUT_RETURN, enter);
    det::SetKey(KEY_INPUT_X, true);  // slow all the way, so stage 2 begins with it held
    det::AdvanceClock(frame % 5 == 0 ? 4 : 1);
    appli.Step();
    if (enter) stageFrame = 1;
    game = appli.GetGame();
    if (game != nullptr && game->GetResult() == 1 && clearedAt == 0) {
      clearedAt = frame;
      clears.first = stageFrame;
    } else if (game != nullptr && game->GetStageNumber() == 2 && game->GetResult() == 1) {
      clears.second = stageFrame;
    }
  }
  det::ReleaseAllKeys();
  return clears;
}

TEST_F(ReplayRun, EveryClearInTheWindowIsKeptAlsoOnAStageReachedWithEnter) {
  AddClockReadingBall();
  AddRandomStage2(dataDir);
  Replay kept[2];
  std::string error;
  std::pair<int, int> first;
  {
    RunFolder folder(dataDir.string(), 0, {}, {});
    ASSERT_TRUE(folder.Ok());
    first = PlayOnward(400, 350);
    ASSERT_GT(first.first, 400);
    ASSERT_GT(first.second, 350);
    // A slower clear of stage 2 keeps the first one.
    const std::pair<int, int> slower = PlayOnward(400, 380);
    EXPECT_GT(slower.second, first.second);
    for (int stage = 1; stage <= 2; ++stage) {
      const std::string path = "replays/stage" + std::to_string(stage) + "-best.replay";
      ASSERT_TRUE(LoadReplay(path, kept[stage - 1], error)) << error;
    }
  }
  for (int i = 0; i < 2; ++i) {
    using Fingerprint = std::vector<std::pair<int, std::uint32_t>>;
    EXPECT_EQ(kept[i].stageData, (Fingerprint{{i + 1, StageFingerprint(i + 1, dataDir.string())}}));
  }
  EXPECT_EQ(kept[0].heldBefore[5], 0);  // X went down in the first frame of stage 1
  EXPECT_GT(kept[1].heldBefore[5], first.first + Game::kClearWait);
  EXPECT_EQ(kept[1].heldBefore[7], 0);  // Enter went down in the first frame of stage 2
  EXPECT_FALSE(kept[0].onward);
  EXPECT_TRUE(kept[1].onward);
  EXPECT_EQ(kept[1].clearedStages, std::vector<int>{1});
  const int frames[2] = {first.first, first.second};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(kept[i].outcomeFrame, frames[i]);
    EXPECT_GE(kept[i].checks.size(), 1u);
    const ReplayResult replayed = RunReplay(kept[i], Options());
    EXPECT_TRUE(replayed.met) << replayed.line;
    EXPECT_EQ(replayed.clearedFrame, frames[i]);
  }
  // Started like a stage chosen on the stage select, stage 2 comes out otherwise.
  Replay fresh = kept[1];
  fresh.onward = false;
  EXPECT_FALSE(RunReplay(fresh, Options()).met);
}

std::string Bytes(const fs::path& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

// Frames of `appli` with `input` held, one after the other.
void Hold(Appli& appli, int frames, int code) {
  for (int f = 0; f < frames; ++f) {
    det::SetKey(code, true);
    appli.Step();
    det::ReleaseAllKeys();
  }
}

TEST_F(ReplayRun, WatchingABestRunFromTheStageSelectComesBackToItsStageAndTouchesNoSave) {
  AddClockReadingBall();
  const fs::path info = dataDir / "ステージ情報";
  for (const char* sub : {"start", "goal", "enemy", "block"}) {
    fs::copy_file(info / sub / "stage1.csv", info / sub / "stage3.csv");
  }
  Replay best = Holding(kReplayRight, 400, Replay::Outcome::Cleared, 400);
  best.stage = 3;
  best.clearedStages = {1, 3};
  best.outcomeFrame = RunReplay(best, Options()).clearedFrame;
  ASSERT_GT(best.outcomeFrame, 0);
  RunFolder folder(dataDir.string(), 0, {1, 3}, {});  // the player's folder: slot 1 cleared 1 and 3
  ASSERT_TRUE(folder.Ok());
  fs::create_directory("replays");
  ASSERT_TRUE(SaveReplay("replays/stage3-best.replay", best));
  const std::string save = Bytes("save1.dat");
  const std::string state = Bytes("state.dat");

  StartFreshRun(3);
  BestRuns runs("replays", [](const std::string&) { return 1; }, [](int) { return 0; });
  Appli appli;
  appli.SetBestRuns(&runs);
  ASSERT_NE(appli.Initialize(), -1);
  for (int step = 0; step < 2; ++step) {  // the title's start, then slot 1 on the load screen
    Hold(appli, 5, 0);
    Hold(appli, 1, KEY_INPUT_RETURN);
  }
  Hold(appli, 5, 0);
  ASSERT_EQ(appli.GetKind(), MenuKind::StageSelect);
  ASSERT_EQ(appli.GetMenu()->GetBestTime(3), best.outcomeFrame);
  Hold(appli, 1, KEY_INPUT_W);  // stage 1 has no kept run: nothing happens
  ASSERT_NE(appli.GetMenu(), nullptr);
  for (int down = 0; down < 2; ++down) {
    Hold(appli, 1, KEY_INPUT_DOWN);
    Hold(appli, 1, 0);
  }

  Hold(appli, 1, KEY_INPUT_W);
  int clearedAt = 0;
  int frames = 0;
  while (frames < 2000 && appli.GetMenu() == nullptr && appli.GetScene() != Scene::BuildMenu) {
    appli.Step();
    frames += 1;
    if (clearedAt == 0 && appli.GetGame() != nullptr && appli.GetGame()->GetResult() == 1) clearedAt = frames;
  }
  Hold(appli, 2, 0);
  EXPECT_EQ(clearedAt, best.outcomeFrame);  // frame 1 of the run is the one after the W
  EXPECT_EQ(frames, best.outcomeFrame + ReplayMark::kAfterClear);
  ASSERT_NE(appli.GetMenu(), nullptr);
  EXPECT_EQ(appli.GetKind(), MenuKind::StageSelect);
  EXPECT_EQ(appli.GetMenu()->GetStage(), 3);
  EXPECT_EQ(appli.GetMenu()->GetCursor(), 2);
  EXPECT_EQ(Bytes("save1.dat"), save);
  EXPECT_EQ(Bytes("state.dat"), state);

  // Escape (as the window takes it while watching) ends a watch at once.
  Hold(appli, 1, KEY_INPUT_W);
  Hold(appli, 60, 0);
  ASSERT_NE(appli.GetGame(), nullptr);
  det::PressWatchStop();
  Hold(appli, 2, 0);
  ASSERT_NE(appli.GetMenu(), nullptr);
  EXPECT_EQ(appli.GetKind(), MenuKind::StageSelect);
  EXPECT_EQ(appli.GetMenu()->GetStage(), 3);
  EXPECT_EQ(Bytes("save1.dat"), save);
}

// A best run that is there but cannot be read, or is no clear of the stage, is
// never replaced by a clear that cannot be known to be faster; the player is told.
TEST_F(ReplayRun, ABestRunThatCannotBeReadIsKeptAndTheGameSaysSo) {
  RunFolder folder(dataDir.string(), 0, {}, {});
  ASSERT_TRUE(folder.Ok());
  fs::create_directories("replays");
  const std::string best = "replays/stage1-best.replay";
  const std::string other = "lumivane-replay 1\nstart stage 2\nexpect cleared 900\n";
  const struct {
    const char* what;
    void (*make)(const std::string& path, const std::string& other);
  } cases[] = {
      {"not a replay", [](const std::string& path, const std::string&) { Write(path, "garbage\n"); }},
      {"a clear of another stage", [](const std::string& path, const std::string& text) { Write(path, text); }},
      {"a folder", [](const std::string& path, const std::string&) { fs::create_directory(path); }},
      // A file whose every read fails with EIO, as a failing disk gives.
      {"a failed read", [](const std::string& path, const std::string&) { fs::create_symlink("/proc/self/mem", path); }},
  };
  for (const auto& c : cases) {
    c.make(best, other);
    const auto contentOf = [&] {
      std::ostringstream text;
      if (fs::is_regular_file(best)) text << std::ifstream(best).rdbuf();
      return text.str();
    };
    const std::string before = contentOf();
    det::SetRecording(true);
    testing::internal::CaptureStderr();
    ASSERT_GT(PlayRecordedAttempt(100), 0) << c.what;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("lumivane: best run " + best + ": kept as it is"), std::string::npos) << c.what << said;
    bool shown = false;
    for (const det::Call& call : det::Calls()) shown = shown || call.text == "write error\n";
    EXPECT_TRUE(shown) << c.what;
    det::SetRecording(false);
    EXPECT_EQ(contentOf(), before) << c.what;
    fs::remove_all(best);
  }
  // With none kept, the clear is written and nothing is said.
  testing::internal::CaptureStderr();
  ASSERT_GT(PlayRecordedAttempt(100), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("best run"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(best));
}

// The new best is in place even when its folder could not be synced after the
// rename: that is a warning, not a failed write.
TEST_F(ReplayRun, ABestRunWhoseFolderCouldNotBeSyncedIsWrittenWithAWarning) {
  RunFolder folder(dataDir.string(), 0, {}, {});
  ASSERT_TRUE(folder.Ok());
  testing::internal::CaptureStderr();
  ASSERT_GT(PlayRecordedAttempt(100, det::WriteStep::FolderSync), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("replays/stage1-best.replay: written, but its folder could not be synced"), std::string::npos)
      << said;
  EXPECT_EQ(said.find("best run"), std::string::npos) << said;
  Replay best;
  std::string error;
  EXPECT_TRUE(LoadReplay("replays/stage1-best.replay", best, error)) << error;
}

// A write of a best run cut off by a kill leaves its temporary; the next start
// removes it, as it removes those of the save files.
TEST_F(ReplayRun, TheNextStartRemovesATemporaryThatAKilledBestRunWriteLeft) {
  RunFolder folder(dataDir.string(), 0, {}, {});
  ASSERT_TRUE(folder.Ok());
  fs::create_directories("replays");
  const std::string left = "replays/stage7-best.replay.tmp999999999-1";
  Write(left, "lumivane-replay 1\n");
  StartFreshRun(1);
  AttemptRecorder recorder("replays");
  Appli appli;
  appli.SetLoopHook(&recorder);
  ASSERT_NE(appli.Initialize(), -1);
  EXPECT_FALSE(fs::exists(left));
}

TEST_F(ReplayRun, AKeptClearIsCheckedByPlayingItAndFailsOnceItsStageChanged) {
  AddClockReadingBall();
  Replay best = Holding(0, 0, Replay::Outcome::Cleared, 900);
  best.inputs = Inputs({{320, 0}, {300, kReplayRight}});  // clears after the first checksum's frame
  best.stageData = {{1, StageFingerprint(1, dataDir.string())}};
  best.outcomeFrame = RunReplay(best, Options()).clearedFrame;
  ASSERT_GT(best.outcomeFrame, 0);
  GhostPath ghost;
  EXPECT_EQ(CheckClear(best, dataDir.string(), &ghost), best.outcomeFrame);
  EXPECT_EQ(ghost.xy.size(), 2u * static_cast<std::size_t>(best.outcomeFrame - 1));

  Replay late = best;  // says it clears later than it does
  late.outcomeFrame += 1;
  Replay wrongSum = best;
  wrongSum.checks = {{kDigestInterval, 12345}};
  Replay unfingerprinted = best;  // plays as it is, but the stage below has moved its goal
  unfingerprinted.stageData.clear();
  for (const Replay* failing : {&late, &wrongSum}) EXPECT_EQ(CheckClear(*failing, dataDir.string()), 0);
  Write(dataDir / "ステージ情報/goal/stage1.csv", "col,row,link\n9,5,0\n");
  EXPECT_EQ(CheckClear(best, dataDir.string()), 0);
  EXPECT_EQ(CheckClear(unfingerprinted, dataDir.string()), 0);
}

// Plays stage 1 as PlayRecordedAttempt does, but with the kept runs `runs`
// and their ghosts on or off; returns every frame's checksum and counts the
// drawings of the ghost.
std::vector<std::uint32_t> PlayWithGhosts(BestRuns& runs, bool ghosts, int& ghostDraws) {
  StartFreshRun(5);
  Appli appli;
  appli.SetBestRuns(&runs);
  appli.SetGhosts(ghosts);
  EXPECT_NE(appli.Initialize(), -1);
  const int settings[5] = {1, 1, 0, 0, 0};
  appli.StartAtStage(1, 0, settings);
  std::vector<std::uint32_t> digests;
  ghostDraws = 0;
  for (int frame = 1; frame <= 700; ++frame) {
    det::SetKey(KEY_INPUT_RIGHT, frame > 420);
    det::AdvanceClock(frame % 7 == 0 ? 3 : 0);
    appli.Step();
    digests.push_back(DigestState(appli.State()));
    for (const det::Call& call : det::CallsNamed("DrawGraph")) ghostDraws += call.file.find("ゴースト") != std::string::npos;
    det::ClearCalls();
  }
  det::ReleaseAllKeys();
  return digests;
}

TEST_F(ReplayRun, TheGhostOfTheBestRunFliesWithoutChangingTheGame) {
  AddClockReadingBall();
  // A one-pixel picture for the ghost.
  fs::create_directories(dataDir / "記録");
  const unsigned char png[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
                               0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                               0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78,
                               0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01, 0x0D, 0x0A, 0x2D, 0xB4, 0x00,
                               0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  Write(dataDir / "記録/ゴースト.png", std::string(reinterpret_cast<const char*>(png), sizeof png));
  RunFolder folder(dataDir.string(), 0, {}, {});
  ASSERT_TRUE(folder.Ok());
  const int kept = PlayRecordedAttempt(400);
  ASSERT_GT(kept, 400);
  GhostPath ghost;
  ASSERT_TRUE(LoadGhost("replays/stage1-best.ghost", ghost));
  EXPECT_EQ(ghost.clearFrame, kept);
  EXPECT_EQ(ghost.xy.size(), 2u * static_cast<std::size_t>(kept - 1));  // a point for each frame of play

  BestRuns runs("replays", [](const std::string&) { return 1; }, [](int) { return 0; });
  runs.Refresh();
  runs.Poll();  // starts the check
  runs.Poll();  // takes its answer
  ASSERT_EQ(runs.ClearFrame(1), kept);
  int drawsOn = 0;
  int drawsOff = 0;
  const std::vector<std::uint32_t> on = PlayWithGhosts(runs, true, drawsOn);
  const std::vector<std::uint32_t> off = PlayWithGhosts(runs, false, drawsOff);
  EXPECT_TRUE(on == off) << "the ghost changed the game";
  EXPECT_GT(drawsOn, 600);
  EXPECT_EQ(drawsOff, 0);
}

}  // namespace
