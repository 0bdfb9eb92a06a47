/*
 * Plans a route, plays it in the real game and plans again until the two agree. SolveStage hands
 * FindRoute a committed start and a route to watch the world along; RunAndMeasure then plays the
 * found inputs and reports the first frame where the game left the plan. That frame decides how
 * much of the route may become the next committed start. Once a plan holds, MakeReplay turns it
 * into a replay that the runner must confirm twice. Two separate helpers drive the game to find a
 * seed for a wanted start and to time the simulation.
 */
#include "Solver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>

#include "BeamPlanner.h"
#include "GameDriver.h"
#include "ReplayRunner.h"
#include "UfoModel.h"
#include "WorldFrame.h"
#include "game/Game.h"
#include "objects/Player.h"
#include "stage/Stage.h"

namespace {

// A failed search also takes back a committed start in steps of four times this, 240 frames.
constexpr int kBackOff = 60;  // frames kept short of where the real game departed from the plan

// How the real game went with the planned input.
struct Check {
  bool cleared = false;
  int departure = 0;  // first frame where the real UFO left the plan or missed
  Difficulty difficulty;
};

// Tries all 25 moves on copies of the state before the frame, so the counts tell what else could
// have been pressed there. The planned move itself enters only through `after`, for the closest
// approach.
void Measure(const UfoModel& model, const UfoState& before, const UfoState& after, const WorldFrame& world,
             Difficulty& d) {
  int safe = 0;
  bool waitSafe = false;
  for (int move = 0; move < kMoveCount; ++move) {
    UfoState s = before;
    if (model.Step(s, move, world) == UfoModel::Outcome::Hit) continue;
    ++safe;
    if (move == 0) waitSafe = true;
  }
  if (!waitSafe) ++d.waitUnsafeFrames;
  if (safe <= 1) ++d.singleMoveFrames;
  d.closest = std::min(d.closest, world.Clearance(after.x, after.y));
}

// Plays the plan in a fresh game and stops at the first frame that disagrees with it. The plan
// must hold an input and a state for every frame up to its clear frame.
Check RunAndMeasure(const SolveOptions& options, const Plan& plan) {
  Check check;
  // Stays infinite when no measured frame has a harmful ball, so that case can be told from a real
  // distance.
  check.difficulty.closest = std::numeric_limits<double>::infinity();
  GameDriver real(options.dataDir, options.stage, options.seed, false);
  WorldFrame world;
  std::unique_ptr<UfoModel> model;
  UfoState before{};
  for (int frame = 1; frame <= plan.clearFrame; ++frame) {
    const std::size_t index = static_cast<std::size_t>(frame - 1);
    const bool running = real.Step(plan.inputs[index]);
    Game* game = real.GetGame();
    if (!running || game == nullptr) {
      check.departure = frame;
      return check;
    }
    // The model copies the stage's cells and home out of the running game, so it has to wait until
    // the player exists.
    if (!model && game->GetPlayer() != nullptr) {
      model = std::make_unique<UfoModel>(*game);
      before = model->Home();
      check.difficulty.limitFrames = static_cast<int>(std::lround(game->GetTimeLimit(options.stage) * 60));
    }
    const Player* player = game->GetPlayer();
    const UfoState& planned = plan.states[index];
    // Positions are compared exactly: the model uses the game's own 32-bit arithmetic, so even the
    // smallest difference means the plan no longer describes this game.
    if (game->GetFrameResult() == -1 || player == nullptr || player->GetX() != planned.x ||
        player->GetY() != planned.y) {
      check.departure = frame;
      return check;
    }
    if (model && game->GetTick() == 60) {
      // The blocks are read after this step, while the balls are still those read after the
      // previous one, as they stood before the UFO moved.
      world.ReadBlocks(*game);
      Measure(*model, before, planned, world, check.difficulty);
      before = planned;
    }
    if (game->GetFrameResult() == 1) {
      // A clear ahead of the planned frame counts as a departure too, because the plan's input
      // list would no longer fit the outcome.
      check.cleared = frame == plan.clearFrame;
      check.departure = check.cleared ? 0 : frame;
      check.difficulty.spareFrames =
          check.difficulty.limitFrames > 0 ? static_cast<int>(std::floor(game->GetRemaining() * 60)) : 0;
      return check;
    }
    // Must stay behind Measure: these balls are what the UFO meets in the next frame.
    world.ReadBalls(*game);
  }
  check.departure = plan.clearFrame;
  return check;
}

// The replay of a proven route, with its checksums, proven once more by the runner.
bool MakeReplay(const SolveOptions& options, const Plan& plan, Replay& replay, std::string& why) {
  replay = Replay{};
  replay.stage = options.stage;
  replay.seed = options.seed;
  replay.inputs = plan.inputs;
  replay.outcome = Replay::Outcome::Cleared;
  replay.outcomeFrame = plan.clearFrame;
  ReplayOptions runOptions;
  runOptions.dataDir = options.dataDir;
  runOptions.failOnFailedLoads = false;  // the route is proven here; the replay command checks the files
  std::vector<std::uint32_t> digests;
  runOptions.digests = &digests;
  // The first run has no checksums to compare yet; it confirms the clear and fills `digests`.
  const ReplayResult first = RunReplay(replay, runOptions);
  if (!first.met) {
    why = "the replay runner did not confirm the route: " + first.line;
    return false;
  }
  for (std::size_t k = 0; k < digests.size(); ++k) {
    // Digest 0 belongs to the end of the first interval, digest 1 to the end of the second, hence
    // k + 1.
    replay.checks.push_back({static_cast<int>((k + 1) * kDigestInterval), digests[k]});
  }
  runOptions.digests = nullptr;
  // Now the replay carries its checksums, so this run shows that they can be met again.
  const ReplayResult second = RunReplay(replay, runOptions);
  if (!second.met) {
    why = "the replay with checksums failed: " + second.line;
    return false;
  }
  return true;
}

}  // namespace

// A round ends in one of four ways: the route is proven, the committed start is shortened, the
// beam is widened, or the departed route is fed back. Rounds of each kind count towards the same
// limit, and `why` keeps the latest reason for a failure.
SolveReport SolveStage(const SolveOptions& options) {
  SolveReport report;
  const auto began = std::chrono::steady_clock::now();
  PlanOptions plan;
  plan.dataDir = options.dataDir;
  plan.stage = options.stage;
  plan.seed = options.seed;
  plan.beam = options.beam;
  plan.maxFrames = options.maxFrames;
  plan.prefix = options.prefix;
  plan.waypoints = options.waypoints;
  // Until a plan has been played, the hand-made start is the only route to watch the world along.
  plan.ghostRoute = options.prefix;
  for (int round = 1; round <= options.rounds && !report.solved; ++round) {
    report.rounds = round;
    const Plan found = FindRoute(plan);
    if (!found.found) {
      report.why = found.why;
      // A committed start that leads nowhere is given up step by step.
      if (plan.prefix.size() > options.prefix.size()) {
        // A start of 500 frames shrinks to 260, one of 200 to nothing; the next line then stops
        // the cut at the hand-made prefix, which is never given up.
        const std::size_t shorter = plan.prefix.size() > 4 * kBackOff ? plan.prefix.size() - 4 * kBackOff : 0;
        plan.prefix.resize(std::max(shorter, options.prefix.size()));
        continue;
      }
      // Otherwise a wider search may find the way the narrow one lost.
      if (!found.hopeless && plan.beam < 4 * options.beam) {
        // With the default beam of 1200 this gives 2400 and then 4800, where the condition stops
        // further widening.
        plan.beam *= 2;
        if (options.verbose) std::fprintf(stderr, "round %d: %s; widening to %d\n", round, found.why.c_str(), plan.beam);
        continue;
      }
      break;
    }
    const Check check = RunAndMeasure(options, found);
    if (options.verbose) {
      std::fprintf(stderr, "round %d: planned clear at frame %d, %s\n", round, found.clearFrame,
                   check.cleared ? "held in the game" : ("departed at frame " + std::to_string(check.departure)).c_str());
    }
    if (check.cleared) {
      std::string why;
      if (!MakeReplay(options, found, report.replay, why)) {
        report.why = why;
        break;
      }
      report.solved = true;
      report.clearFrame = found.clearFrame;
      report.difficulty = check.difficulty;
      break;
    }
    // Something reacted to the UFO: watch the world along this route and plan again,
    // keeping the part of it that held.
    report.why = "the game departed from the plan at frame " + std::to_string(check.departure);
    plan.ghostRoute = found.inputs;
    // A departure at frame 200 keeps 140 frames; one at frame 60 or earlier keeps none.
    const std::size_t keep = check.departure > kBackOff ? static_cast<std::size_t>(check.departure - kBackOff) : 0;
    // The first round only supplies the route to watch along. Later rounds may lengthen the
    // committed start but not shorten it here.
    if (round > 1 && keep > plan.prefix.size()) {
      plan.prefix.assign(found.inputs.begin(), found.inputs.begin() + static_cast<std::ptrdiff_t>(keep));
    }
  }
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return report;
}

// Each seed gets a new game, stepped once so that the stage and the player's home exist.
std::uint32_t FindSeedForStart(const std::string& dataDir, int stage, int start, std::uint32_t first, int tries) {
  for (int k = 0; k < tries; ++k) {
    const std::uint32_t seed = first + static_cast<std::uint32_t>(k);
    GameDriver driver(dataDir, stage, seed, false);
    // A game that does not run ends the search at once instead of moving on to the next seed.
    if (!driver.Step(0)) return 0;
    const Game* game = driver.GetGame();
    const Player* player = game ? game->GetPlayer() : nullptr;
    const Stage* data = game ? game->GetStageData() : nullptr;
    if (player == nullptr || data == nullptr) return 0;
    if (player->GetHomeX() == static_cast<float>(data->GetStartX(start)) &&
        player->GetHomeY() == static_cast<float>(data->GetStartY(start))) {
      return seed;
    }
  }
  return 0;
}

Speed MeasureSpeed(const std::string& dataDir, int stage, int frames) {
  Speed speed;
  GameDriver driver(dataDir, stage, 1, true);
  if (!driver.Ok()) return speed;
  driver.Step(0);  // builds the stage, which is not part of the measure
  const auto began = std::chrono::steady_clock::now();
  const std::clock_t cpuBegan = std::clock();
  for (int frame = 0; frame < frames; ++frame) driver.Step(0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  const double cpu = static_cast<double>(std::clock() - cpuBegan) / CLOCKS_PER_SEC;
  // A very short run can measure as zero time, above all by the coarse processor clock; it then
  // reports 0 instead of dividing by it.
  speed.wall = seconds > 0 ? frames / seconds : 0;
  speed.cpu = cpu > 0 ? frames / cpu : 0;
  return speed;
}
