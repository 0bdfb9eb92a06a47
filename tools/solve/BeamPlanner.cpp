/*
 * Finds a route by stepping the real game while a beam of candidate UFOs is tried against each
 * frame. FindRoute drives the ghost, makes the Search once a player exists, and calls Expand in
 * frames whose tick stands at 60. Expand turns the frontier into scored children, merges near
 * duplicates and keeps the best in the arena, whose parent links Fill follows back to build the
 * plan. The leader picked in one frame steers the ghost in the next, once any given ghost route
 * has run out.
 */
#include "BeamPlanner.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "DistanceField.h"
#include "GameDriver.h"
#include "WorldFrame.h"
#include "game/Game.h"
#include "objects/Player.h"

namespace {

constexpr float kDedupPitch = 2.0f;  // candidates closer than this (same frame) count as one
constexpr float kNearCost = 8.0f;    // path pixels a candidate pays per pixel it comes closer than WorldFrame::kNear

// One candidate after one played frame. `parent` is an arena index, -1 for the root; frames count
// from 1, and the root has 0.
struct Node {
  float x;
  float y;
  std::int32_t parent;
  std::int32_t frame;
  std::uint8_t move;
  std::uint8_t warpLock;
  std::uint8_t warpTimer;
  std::uint8_t waypoint;  // waypoints touched so far
};

UfoState StateOf(const Node& node) { return {node.x, node.y, node.warpLock, node.warpTimer}; }

// Packs 20 bits each of x and y in 2-pixel steps, 8 of waypoint and 8 of warp state: x 151.0 and
// 151.9 both give 75. The warp part fits its 8 bits for a warpLock of 0 to 3 (3 * 64 + 31 = 223),
// and timers from 31 up share a key.
std::uint64_t KeyOf(const UfoState& s, std::uint8_t waypoint) {
  const auto qx = static_cast<std::uint64_t>(static_cast<std::int64_t>(s.x / kDedupPitch) & 0xFFFFF);
  const auto qy = static_cast<std::uint64_t>(static_cast<std::int64_t>(s.y / kDedupPitch) & 0xFFFFF);
  const std::uint64_t warp = s.warpLock * 64u + std::min<std::uint8_t>(s.warpTimer, 31);
  return (qx << 44) | (qy << 24) | (static_cast<std::uint64_t>(waypoint) << 8) | warp;
}

class Search {
 public:
  // One field per leg: to each waypoint in turn, then to the goals; `rest` is the
  // length of the legs after each one.
  Search(const PlanOptions& options, const Game& game) : options(options), model(game) {
    for (const GoalCell& cell : options.waypoints) fields.emplace_back(game, model, std::vector<GoalCell>{cell});
    fields.emplace_back(game, model, DistanceField::GoalsOf(model));
    rest.assign(fields.size(), 0);
    // Filled backwards, as each entry builds on the next. With two waypoints rest[2] is 0, rest[1]
    // is the way from the second to the goals, and rest[0] is the way from the first to the second
    // plus rest[1]. The 7 centres a 16-pixel UFO in a 30-pixel cell.
    for (std::size_t k = options.waypoints.size(); k-- > 0;) {
      const GoalCell& cell = options.waypoints[k];
      rest[k] = fields[k + 1].At(static_cast<float>(cell.x) + 7, static_cast<float>(cell.y) + 7) + rest[k + 1];
    }
    const UfoState home = model.Home();
    arena.push_back({home.x, home.y, -1, 0, 0, 0, 0, 0});
    frontier.push_back(0);
    leader = home;
  }

  bool Reachable() const {
    const UfoState home = model.Home();
    // An unreachable later leg adds 1.0e9 to rest[0], which the limit of 1.0e8 catches; the first
    // leg is tested by its own field.
    return fields[0].Reachable(home.x, home.y) && rest[0] < 1.0e8f;
  }

  // Path left from a candidate: to its next waypoint, then along the remaining legs.
  float PathLeft(const UfoState& s, std::uint8_t waypoint) const {
    // After the last waypoint the index equals waypoints.size(), which is the goal field, with a
    // rest of 0.
    return fields[waypoint].At(s.x, s.y) + rest[waypoint];
  }

  // One frame in which the UFO is updated. Returns the goal node, or -1.
  int Expand(int frame, const WorldFrame& world) {
    children.clear();
    seen.clear();
    // The prefix is indexed from the program's first frame, like Plan::inputs, so its entries for
    // frames before play are passed over.
    const bool forced = static_cast<std::size_t>(frame) <= options.prefix.size();
    for (std::int32_t at : frontier) {
      for (int move = 0; move < kMoveCount; ++move) {
        int chosen = move;
        if (forced) {
          chosen = MoveOfInput(options.prefix[static_cast<std::size_t>(frame - 1)]);
          if (move > 0) break;
        }
        UfoState s = StateOf(arena[static_cast<std::size_t>(at)]);
        const UfoModel::Outcome outcome = model.Step(s, chosen, world);
        if (outcome == UfoModel::Outcome::Hit) continue;
        std::uint8_t waypoint = arena[static_cast<std::size_t>(at)].waypoint;
        if (waypoint < options.waypoints.size() && UfoModel::Touches(options.waypoints[waypoint], s)) ++waypoint;
        const Node node{s.x, s.y, at, frame, static_cast<std::uint8_t>(chosen), s.warpLock, s.warpTimer, waypoint};
        if (outcome == UfoModel::Outcome::Goal) {
          // The children all belong to the same frame, so none of the others could clear earlier.
          // The node is stored for Fill to start from.
          arena.push_back(node);
          return static_cast<int>(arena.size() - 1);
        }
        // Lower is better: three pixels inside kNear cost as much as 24 pixels of path.
        const float score =
            PathLeft(s, waypoint) +
            kNearCost * static_cast<float>(WorldFrame::kNear - world.NearClearance(s.x, s.y));
        const auto [slot, fresh] = seen.emplace(KeyOf(s, waypoint), static_cast<int>(children.size()));
        if (fresh) {
          children.push_back({score, node});
        } else if (score < children[static_cast<std::size_t>(slot->second)].first) {
          // Replaced in place, so the index held in `seen` stays right.
          children[static_cast<std::size_t>(slot->second)] = {score, node};
        }
      }
    }
    const std::size_t keep = std::min<std::size_t>(children.size(), static_cast<std::size_t>(options.beam));
    // Puts the `keep` lowest scores in front, in no order: of 3000 children with a beam of 1200
    // the pivot is index 1199. That is why the leader is searched for below. With no children the
    // pivot stays at begin().
    std::nth_element(children.begin(), children.begin() + static_cast<std::ptrdiff_t>(keep) - (keep > 0 ? 1 : 0),
                     children.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    frontier.clear();
    float leaderScore = 0;
    for (std::size_t k = 0; k < keep; ++k) {
      const Node& node = children[k].second;
      arena.push_back(node);
      frontier.push_back(static_cast<std::int32_t>(arena.size() - 1));
      if (k == 0 || children[k].first < leaderScore) {
        leaderScore = children[k].first;
        leader = StateOf(node);
        leaderMove = node.move;
      }
      // Progress is measured by path alone, so a lower nearness cost does not count as getting
      // closer.
      const float distance = PathLeft(StateOf(node), node.waypoint);
      if (distance < bestDistance) {
        bestDistance = distance;
        bestFrame = frame;
      }
    }
    return -1;
  }

  bool Trapped() const { return frontier.empty(); }
  // The kept candidate with the best score, which the ghost shadows, and its last move.
  UfoState Leader() const { return leader; }
  int LeaderMove() const { return leaderMove; }
  // Frames since a candidate last came nearer the goal than any before.
  int Stalled(int frame) const { return frame - bestFrame; }
  float Best() const { return bestDistance; }

  void Fill(int goal, Plan& plan) const {
    plan.clearFrame = arena[static_cast<std::size_t>(goal)].frame;
    plan.inputs.assign(static_cast<std::size_t>(plan.clearFrame), 0);
    plan.states.assign(static_cast<std::size_t>(plan.clearFrame), model.Home());
    std::vector<std::int32_t> chain;
    // Stops before index 0, the root, which stands for no played frame.
    for (std::int32_t at = goal; at > 0; at = arena[static_cast<std::size_t>(at)].parent) chain.push_back(at);
    std::reverse(chain.begin(), chain.end());
    int last = 0;
    UfoState state = model.Home();
    for (std::int32_t at : chain) {
      const Node& node = arena[static_cast<std::size_t>(at)];
      // Frames without an update have no node and repeat the last state: between nodes of frames
      // 200 and 203, indices 200 and 201 (frames 201 and 202) get the state of frame 200, and
      // their input stays 0.
      for (int f = last; f < node.frame - 1; ++f) plan.states[static_cast<std::size_t>(f)] = state;
      state = StateOf(node);
      plan.inputs[static_cast<std::size_t>(node.frame - 1)] = MoveInput(node.move);
      plan.states[static_cast<std::size_t>(node.frame - 1)] = state;
      last = node.frame;
    }
  }

 private:
  // Held by reference, so the options must outlive the Search.
  const PlanOptions& options;
  UfoModel model;
  std::vector<DistanceField> fields;
  std::vector<float> rest;
  std::vector<Node> arena;
  std::vector<std::int32_t> frontier;
  std::vector<std::pair<float, Node>> children;
  std::unordered_map<std::uint64_t, int> seen;
  UfoState leader;
  int leaderMove = 0;
  float bestDistance = 1.0e30f;
  int bestFrame = 0;

 public:
  const UfoModel& Model() const { return model; }
};

}  // namespace

Plan FindRoute(const PlanOptions& options) {
  Plan plan;
  GameDriver ghost(options.dataDir, options.stage, options.seed, true);
  if (!ghost.Ok()) {
    plan.why = "the program did not start";
    plan.hopeless = true;
    return plan;
  }
  WorldFrame world;
  std::unique_ptr<Search> search;
  for (int frame = 1; frame <= options.maxFrames; ++frame) {
    const std::size_t index = static_cast<std::size_t>(frame - 1);
    std::uint8_t input = 0;
    if (index < options.ghostRoute.size()) {
      input = options.ghostRoute[index];
    } else if (search) {
      // The ghost stands where the leading candidate stood after the last frame and
      // repeats its move, so what reacts to the UFO sees much what the route will show it.
      ghost.Place(search->Leader().x, search->Leader().y);
      input = MoveInput(search->LeaderMove());
    }
    const bool running = ghost.Step(input);
    Game* game = ghost.GetGame();
    if (!running || game == nullptr) {
      plan.why = "the program ended";
      plan.hopeless = true;
      plan.horizon = frame;
      return plan;
    }
    if (!search && game->GetPlayer() != nullptr) {
      search = std::make_unique<Search>(options, *game);
      if (!search->Reachable()) {
        plan.why = "no goal can be reached from the start cell past the fixed blocks (warps counted)";
        plan.hopeless = true;
        return plan;
      }
    }
    if (search && game->GetTick() == 60) {  // the UFO was updated this frame
      // The blocks are those of this frame, while the balls are still those read at the end of the
      // previous pass.
      world.ReadBlocks(*game);
      const int goal = search->Expand(frame, world);
      if (goal >= 0) {
        search->Fill(goal, plan);
        plan.found = true;
        return plan;
      }
      if (search->Trapped()) {
        plan.why = "every candidate was hit by frame " + std::to_string(frame);
        plan.horizon = frame;
        return plan;
      }
      if (search->Stalled(frame) > options.stallFrames) {
        plan.why = "no candidate got nearer the goal for " + std::to_string(options.stallFrames) +
                   " frames (closest: " + std::to_string(static_cast<int>(search->Best())) +
                   " px of path left, at frame " + std::to_string(frame - search->Stalled(frame)) + ")";
        plan.horizon = frame;
        return plan;
      }
    }
    // Tested after Expand, so a clear found in this same frame wins over the time running out.
    if (game->GetFrameResult() == -1) {
      plan.why = "out of time (or the ghost missed) at frame " + std::to_string(frame);
      plan.horizon = frame;
      return plan;
    }
    world.ReadBalls(*game);
  }
  plan.why = "no clear within " + std::to_string(options.maxFrames) + " frames";
  plan.horizon = options.maxFrames;
  return plan;
}
