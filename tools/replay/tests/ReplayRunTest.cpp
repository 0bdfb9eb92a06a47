/*
 * Plays short replays through RunReplay on the fixture's hand-made stage and judges the outcome,
 * the frame of the clear, the digests and the files left behind. Several tests work in two passes:
 * a run without checks collects digests, which then become the checks of a further run, so that
 * run is met only if its state agrees at those frames. The output-path tests work from a temporary
 * current folder, and one test records drawing calls without playing a replay.
 */
#include "ReplayRunFixture.h"
#include "platform/Platform.h"

#include <sstream>

#include "app/FreshRun.h"
#include "platform/Platform.h"
#include "platform/deterministic/Deterministic.h"

namespace {

using replay_test::ReplayRun;
namespace fs = std::filesystem;

// The first run expects no clear and so is not met, but it reports the frame at which the clear
// came. The second run names that frame as its outcome and must be met, which keeps the test free
// of a fixed frame number. Holding Left for as long must leave clearedFrame at 0, its value for no
// clear.
TEST_F(ReplayRun, HoldingRightReachesTheGoalAndLeftNeverDoes) {
  const ReplayResult found =
      RunReplay(Holding(kReplayRight, 400, Replay::Outcome::NotCleared, 400), Options());
  ASSERT_GT(found.clearedFrame, 100) << found.line;  // after the start sequence and the wait
  EXPECT_FALSE(found.met);

  const ReplayResult exact = RunReplay(
      Holding(kReplayRight, 400, Replay::Outcome::Cleared, found.clearedFrame), Options());
  EXPECT_TRUE(exact.met) << exact.line;
  EXPECT_EQ(exact.line, "stage 1: cleared at frame " + std::to_string(found.clearedFrame));

  const ReplayResult left =
      RunReplay(Holding(kReplayLeft, 400, Replay::Outcome::NotCleared, 400), Options());
  EXPECT_TRUE(left.met) << left.line;
  EXPECT_EQ(left.clearedFrame, 0);
}

TEST_F(ReplayRun, ADivergingRunFailsAtTheFirstDifferingChecksum) {
  std::vector<std::uint32_t> digests;
  ReplayOptions record = Options();
  record.digests = &digests;
  Replay still = Holding(0, 900, Replay::Outcome::NotCleared, 900);
  // This replay carries no checks yet, so the run can be met while it fills the digests: 900
  // frames at one digest per 300 give three.
  ASSERT_TRUE(RunReplay(still, record).met);
  ASSERT_EQ(digests.size(), 3u);

  // Same checks, but the UFO starts moving after frame 400: 300 agrees, 600 does not.
  Replay moving = still;
  for (int i = 400; i < 900; ++i) moving.inputs[static_cast<std::size_t>(i)] = kReplayDown;
  // The moving replay gets the sums of the still one. The sum for 900 is there too, but the result
  // must name the first frame that differs, 600.
  for (int k = 0; k < 3; ++k) moving.checks.push_back({300 * (k + 1), digests[static_cast<std::size_t>(k)]});
  const ReplayResult result = RunReplay(moving, Options());
  EXPECT_FALSE(result.met);
  EXPECT_EQ(result.line, "stage 1: not cleared: checksum differs at frame 600");
}

// Hints drawn for a pad change no frame of the run.
TEST_F(ReplayRun, APadsHintsPlayToTheKeyboardsChecksums) {
  std::vector<std::uint32_t> digests;
  ReplayOptions record = Options();
  record.digests = &digests;
  Replay run = Holding(0, 600, Replay::Outcome::NotCleared, 600);
  ASSERT_TRUE(RunReplay(run, record).met);
  // Digest k belongs to frame 300 * (k + 1), so the two digests of this 600-frame keyboard run
  // become checks at 300 and 600. The pad runs below are met only if they agree with both.
  for (std::size_t k = 0; k < digests.size(); ++k) run.checks.push_back({300 * static_cast<int>(k + 1), digests[k]});
  for (int family : {PAD_FAMILY_GENERIC, PAD_FAMILY_LETTERS, PAD_FAMILY_SHAPES, PAD_FAMILY_SWAPPED_LETTERS}) {
    ReplayOptions pad = Options();
    pad.padFamily = family;
    const ReplayResult result = RunReplay(run, pad);
    EXPECT_TRUE(result.met) << family << ": " << result.line;
  }
}

TEST_F(ReplayRun, AClockReadingRunGivesTheSameChecksumsAloneAgainAndAfterAnotherRun) {
  AddClockReadingBall();
  const Replay still = Holding(0, 1500, Replay::Outcome::NotCleared, 1500);
  // Plays a replay and returns its digests. The outcome is not looked at; the callers compare the
  // digests alone.
  const auto digestsOf = [&](const Replay& replay) {
    std::vector<std::uint32_t> digests;
    ReplayOptions options = Options();
    options.digests = &digests;
    RunReplay(replay, options);
    return digests;
  };
  const std::vector<std::uint32_t> first = digestsOf(still);
  // 1500 frames give five digests. Without this check, two runs that produced no digests would
  // count as equal below.
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(digestsOf(still), first);
  // A run with other input and another length goes in between, so that anything it left behind,
  // such as an advanced clock, would show as different digests in the next run.
  digestsOf(Holding(kReplayDown, 700, Replay::Outcome::NotCleared, 700));
  EXPECT_EQ(digestsOf(still), first);
}

// Whatever clock a replay the reader takes holds, the pacer and the play scene
// (a clock-driven ball, a pause, a miss when the limit runs out) play it through
// without an overflow; the sanitizer build checks that.
TEST_F(ReplayRun, ClockReadingsAtTheEdgesOfTheirRangePlayThrough) {
  AddClockReadingBall();
  constexpr int kTop = kMaxReplayClockMs;
  const struct {
    const char* what;
    int first;
    int step;  // per frame, up to the top
  } cases[] = {
      {"stopped at zero", 0, 0},
      {"stopped at the top", kTop, 0},
      {"from zero to the top at once", 0, kTop},
      {"a minute a frame", 0, 60000},
  };
  for (const auto& c : cases) {
    Replay replay = Holding(0, 400, Replay::Outcome::NotCleared, 400);
    // One frame of Escape and, 50 frames later, one of Enter put the pause into the run while the
    // clock stands still or leaps.
    replay.inputs[100] = kReplayEscape;
    replay.inputs[150] = kReplayEnter;
    // The sum is taken in 64 bits and capped at kTop before it is narrowed to int, so the test's
    // own arithmetic cannot overflow. With a step of 60000, frames 0, 1 and 2 read 0, 60000 and
    // 120000, up to the cap; with a step of kTop, frame 1 is already at the top.
    long long reading = c.first;
    for (int frame = 0; frame <= 400; ++frame) {
      replay.clocks.push_back({frame, {static_cast<int>(reading), static_cast<int>(reading)}});
      reading = std::min<long long>(kTop, reading + c.step);
    }
    std::string error;
    Replay read;
    // The replay goes through the text form first, which proves that these readings are ones the
    // reader accepts and not just values set in code.
    ASSERT_TRUE(ParseReplay(FormatReplay(replay), read, error)) << c.what << ": " << error;
    const ReplayResult result = RunReplay(read, Options());
    EXPECT_TRUE(result.met) << c.what << ": " << result.line;
    EXPECT_EQ(result.frames, 400) << c.what;
  }
}

// The caller's own folder for one test: made, entered, left and removed.
class CallerFolder {
 public:
  // The member is built before the constructor's body runs, so the folder exists when it is
  // entered. Relative paths then resolve against it for as long as the object lives.
  CallerFolder() { folder.Enter(); }
  fs::path Path() const { return folder.Path(); }

 private:
  TempFolder folder{"lumivane-caller"};
};

// PrepareOutputPaths is not called here, so RunReplay itself has to resolve the relative paths
// before it moves to its scratch folder. Ten frames of Right are too few to reach the goal, so the
// run is met, and they include frame 5, which the picture asks for.
TEST_F(ReplayRun, OutputPathsAreTakenFromTheCallersFolderAndTheRunsFolderIsKept) {
  struct Case {
    const char* what;
    void (*set)(ReplayOptions&);
    const char* expected;  // relative to the caller's folder
  };
  const Case cases[] = {
      {"trace", [](ReplayOptions& o) { o.tracePath = "out/trace.txt"; }, "out/trace.txt"},
      {"calls", [](ReplayOptions& o) { o.callsPath = "./calls.txt"; }, "calls.txt"},
      {"shot", [](ReplayOptions& o) { o.shots = {{5, "out/shot.png"}}; }, "out/shot.png"},
      {"keep: saves", [](ReplayOptions& o) { o.keepPath = "kept/"; }, "kept/save1.dat"},
      {"keep: settings", [](ReplayOptions& o) { o.keepPath = "out/kept"; }, "out/kept/state.dat"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, because a kept folder must not exist beforehand. "out" is made
    // in it since the folder that is to hold an output must already be there.
    CallerFolder caller;
    fs::create_directory("out");
    ReplayOptions options = Options();
    c.set(options);
    const ReplayResult result = RunReplay(Holding(kReplayRight, 10, Replay::Outcome::NotCleared, 10), options);
    EXPECT_TRUE(result.met) << c.what << ": " << result.line;
    // file_size throws when the file is missing, so a file that was not written fails the test as
    // surely as an empty one.
    EXPECT_GT(fs::file_size(caller.Path() / c.expected), 0u) << c.what;
  }
}

// The refusals cover a missing parent folder, a folder given where a file is wanted, and a kept
// folder that already exists.
TEST_F(ReplayRun, AnOutputPathThatCannotBeWrittenIsRefusedBeforeTheRun) {
  struct Case {
    void (*set)(ReplayOptions&);
    const char* error;
  };
  const Case cases[] = {
      {[](ReplayOptions& o) { o.tracePath = "missing/trace.txt"; }, "cannot write the trace to "},
      {[](ReplayOptions& o) { o.callsPath = "out"; }, "cannot write the calls to "},
      {[](ReplayOptions& o) { o.shots = {{1, "missing/a.png"}}; }, "cannot write the picture to "},
      {[](ReplayOptions& o) { o.keepPath = "out"; }, "cannot keep the run's folder as "},
      {[](ReplayOptions& o) { o.keepPath = "missing/kept"; }, "cannot keep the run's folder as "},
  };
  for (const Case& c : cases) {
    CallerFolder caller;
    fs::create_directory("out");
    ReplayOptions options = Options();
    c.set(options);
    const std::string problem = PrepareOutputPaths(options);
    EXPECT_EQ(problem.rfind(c.error, 0), 0u) << problem;
    // The message must hold the caller's folder although the path was given as relative, which
    // shows that it was made absolute before being reported.
    EXPECT_NE(problem.find(caller.Path().string()), std::string::npos) << problem;
    // PrepareOutputPaths changes its argument, so fresh options with the relative path are used to
    // see RunReplay refuse by itself. Idling for ten frames would otherwise meet the outcome, and
    // zero frames shows that the run did not start.
    ReplayOptions refused = Options();
    c.set(refused);
    const ReplayResult result = RunReplay(Holding(0, 10, Replay::Outcome::NotCleared, 10), refused);
    EXPECT_FALSE(result.met);
    EXPECT_EQ(result.frames, 0) << result.line;
  }
}

TEST_F(ReplayRun, ARunThatLoadsAMissingPictureFails) {
  const Replay clears = Holding(kReplayRight, 400, Replay::Outcome::NotCleared, 400);
  ReplayOptions strict = Options();
  strict.failOnFailedLoads = true;
  // The fixture normally turns this rule off because its folder has no pictures. With it on, the
  // loads that found nothing are counted in the result and the first of them is named in its line.
  const ReplayResult result = RunReplay(clears, strict);
  EXPECT_FALSE(result.met);
  EXPECT_GT(result.failedLoads, 0);
  EXPECT_NE(result.line.find("failed load(s), the first data/"), std::string::npos) << result.line;

  // The stage's own files may be missing: stage 2 has none, and only the
  // missing pictures and tables are counted, as on stage 1.
  Replay bare = clears;
  bare.stage = 2;
  // The fixture writes start, goal, enemy and block files for stage 1 alone. Equal counts
  // therefore mean that their absence on stage 2 adds nothing to the failed loads.
  EXPECT_EQ(RunReplay(bare, strict).failedLoads, result.failedLoads);
}

}  // namespace

namespace {

// Whole arguments (a colour, a handle with its generation) print in full;
// others as they always did.
TEST(CallRecord, WholeArgumentsPrintInFull) {
  StartFreshRun(1);
  det::SetRecording(true);
  // A stream's default of six significant digits would show these values, passed as doubles, as
  // 1.04871e+06 and 1.67772e+07, which loses digits. The next call adds a fraction, a negative
  // zero that must keep its sign, and flags that print as 1 and 0.
  DrawBox(-3, 0, 1048710, 10, 16777215u, TRUE);
  DrawRotaGraph(2, 3, 0.5, -0.0, -1, TRUE, FALSE);
  std::ostringstream out;
  WriteCalls(out, 7);
  // Empties the record so that these two calls do not turn up in what a later test writes.
  det::ClearCalls();
  // The leading 7 is the frame number given to WriteCalls. The space at the end of the pattern
  // makes the last argument match as a whole, so 1 cannot pass for 10.
  EXPECT_NE(out.str().find("7 DrawBox args -3 0 1048710 10 16777215 1 "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("7 DrawRotaGraph args 2 3 0.5 -0 -1 1 0 "), std::string::npos) << out.str();
}

// An assisted run keeps its pace in the file and plays to the same checksums:
// the pace slows the real clock and the frames shown, never the game's rules.
TEST_F(ReplayRun, AnAssistedRunKeepsItsPaceAndPlaysToTheSameChecksums) {
  AddClockReadingBall();
  Replay run = Holding(kReplayDown, 900, Replay::Outcome::NotCleared, 900);
  std::vector<std::uint32_t> digests;
  ReplayOptions record = Options();
  record.digests = &digests;
  ASSERT_TRUE(RunReplay(run, record).met);
  for (std::size_t k = 0; k < digests.size(); ++k) run.checks.push_back({300 * static_cast<int>(k + 1), digests[k]});
  for (int pace : {75, 50}) {
    // The copy keeps the checks taken at normal pace, so being met means the slower run gave the
    // same three sums.
    Replay assisted = run;
    assisted.pace = pace;
    Replay read;
    std::string error;
    ASSERT_TRUE(ParseReplay(FormatReplay(assisted), read, error)) << error;
    EXPECT_TRUE(read.Assisted());
    EXPECT_EQ(read.pace, pace);
    // The game's pace is set apart from the one in the replay. It goes back to 100 right after the
    // run, before the result is judged, so that later runs do not inherit it.
    SetGamePace(pace);
    const ReplayResult result = RunReplay(read, Options());
    SetGamePace(100);
    EXPECT_TRUE(result.met) << pace << " %: " << result.line;
  }
  Replay bad;
  std::string error;
  // A pace of 0 must be refused by the reader; the wording of the error is not compared here.
  EXPECT_FALSE(ParseReplay("lumivane-replay 1\nstart stage 1\npace 0\nexpect ends 1\nframes\nend\n", bad, error));
}

}  // namespace
