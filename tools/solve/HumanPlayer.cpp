#include "HumanPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "DistanceField.h"
#include "GameDriver.h"
#include "UfoModel.h"
#include "WorldFrame.h"
#include "enemies/Enemy.h"
#include "game/Game.h"
#include "stage/StageRules.h"
#include "objects/Player.h"
#include "objects/UfoRules.h"

namespace {

using ufo_rules::kHitCentre;
using ufo_rules::kUfoRadius;

constexpr float kScreenLeft = 60.0f;    // the part of the world a ball is drawn in, on screen
constexpr float kScreenRight = 960.0f;
constexpr float kScreenTop = 100.0f;
constexpr float kScreenBottom = 700.0f;
constexpr float kJump = 40.0f;          // a ball moving farther in a frame was placed, not moved
constexpr double kHitCost = 1.0e6;      // an expected hit outweighs any path
constexpr double kMarginCost = 30.0;    // path pixels paid per pixel inside the margin
constexpr double kGoalBonus = 1.0e5;
constexpr float kWallBerth = 4.0f;      // pixels kept from blocks when the way allows, so a slip does not touch them
constexpr double kWallCost = 5.0;       // path pixels paid per frame at a block's edge, less further out in the
                                        // berth; below a frame's travel, so narrow ways stay open
constexpr int kSightsBehind = 3;        // frames seen before the one reacted to that the motion is read from
constexpr int kMaxLookahead = 32;       // frames a move can be tried ahead
constexpr float kMaxTurn = 0.35f;       // radians a frame: a sharper turn is a rebound, not a curve
constexpr int kBlinkSlack = 8;          // frames early a blinked-out ball is expected back
constexpr int kForgetFrames = 300;      // frames a blinked-out ball not yet seen back is expected back
constexpr int kNudgeFrames = 3;         // frames of a short correcting press before the held move
constexpr int kStuckFrames = 900;       // play frames without getting nearer the goal that count as stuck
constexpr float kProgressStep = 1.0f;   // pixels of path the UFO must gain to count as getting nearer

// One enemy as the player saw it after a frame.
struct Seen {
  float x = 0;
  float y = 0;
  int radius = 0;
  bool harmful = false;   // visible and able to hurt
  bool dimmed = false;    // drawn darkened before it turns harmful
  bool onScreen = false;  // within the screen, where it is drawn when shown
  bool InView() const { return (harmful || dimmed) && onScreen; }
};

// What the player remembers of a ball that stood still: where it stood, and,
// once it has blinked out and back, how long it stays dark.
struct Recall {
  bool standing = false;  // stood still the last time it was seen
  float x = 0;
  float y = 0;
  int radius = 0;
  int darkSince = -1;     // frame it went dark while standing; -1 while shown
  int darkLength = -1;    // frames its last dark stretch lasted; -1 not known yet
};

struct Sight {
  int frame = -1;
  std::vector<Seen> enemies;
  WorldFrame balls;
};

// A ball just come into view, watched for a reaction delay against the spot the UFO stood on.
struct Arrival {
  int enemy = 0;
  UfoState spot;
  int until = 0;
};

// A spot the UFO stood on, watched until a ball crosses it or it has been safe long enough.
struct Stand {
  UfoState spot;
  int safeBefore = 0;
  int safeAfter = 0;
};

// Where the player expects a ball, moving on as it last saw it move: on a
// straight line, or round a curve when its heading was seen turning steadily.
struct Guess {
  float x;
  float y;
  float vx;
  float vy;
  int radius;
  int from = std::numeric_limits<int>::min();  // frames after the sight from which it is there
  float turn = 0;                              // radians its heading turns per frame
  // Its corner over the frames of the look-ahead.
  std::array<float, kMaxLookahead> trackX{};
  std::array<float, kMaxLookahead> trackY{};

  // Lays out the track from `age` frames after the sight on.
  void Follow(int age, int frames) {
    float px = x;
    float py = y;
    float ux = vx;
    float uy = vy;
    const float c = std::cos(turn);
    const float sn = std::sin(turn);
    for (int t = 1; t <= age + frames - 1; ++t) {
      const float rx = ux * c - uy * sn;
      uy = ux * sn + uy * c;
      ux = rx;
      px += ux;
      py += uy;
      if (t >= age) {
        trackX[static_cast<std::size_t>(t - age)] = px;
        trackY[static_cast<std::size_t>(t - age)] = py;
      }
    }
    if (age == 0) {
      trackX[0] = x;
      trackY[0] = y;
    }
  }
};

class Human {
 public:
  explicit Human(const HumanOptions& options)
      : options(options),
        driver(options.dataDir, options.stage, options.seed, false),
        random(options.seed * 2654435761u + 17u),
        sights(static_cast<std::size_t>(std::max(options.reaction + kSightsBehind, options.window) + 2)),
        recalls(static_cast<std::size_t>(Game::kMaxEnemies)) {}

  HumanRun Play() {
    if (!driver.Ok()) return run;
    for (int frame = 1;; ++frame) {
      const int move = model ? Slip(Choose(frame)) : 0;
      if (model) Aim(frame, move);
      if (!driver.Step(MoveInput(move))) return run;
      Game* game = driver.GetGame();
      if (game == nullptr) return run;
      if (!model && game->GetPlayer() != nullptr) Start(*game);
      if (!model) continue;
      if (game->GetTick() == 60) Follow(*game, move);
      Look(*game, frame);
      if (game->GetFrameResult() == 1) return Finish(*game, frame, HumanRun::End::Cleared);
      if (game->GetFrameResult() == -1) return Finish(*game, frame, Miss(*game));
      if (Stalled(*game)) return Finish(*game, frame, HumanRun::End::Stuck);
    }
  }

 private:
  void Start(const Game& game) {
    model = std::make_unique<UfoModel>(game);
    field = std::make_unique<DistanceField>(game, *model, DistanceField::GoalsOf(*model));
    run.shortestWindow = options.window;
    self = model->Home();
  }

  // The UFO's warp lock and freeze as the game keeps them, through the same rules;
  // its position is the game's own.
  void Follow(const Game& game, int move) {
    model->Step(self, move, blocks);
    self.x = game.GetPlayer()->GetX();
    self.y = game.GetPlayer()->GetY();
  }

  // Where this frame's move takes the UFO, and whether that spot meets a ball as
  // they stand before the frame or a block: a miss puts the UFO home before the
  // frame is seen, so the spot of a hit is known only from here.
  void Aim(int frame, int move) {
    aim = self;
    const Sight* before = SeenAt(frame - 1);
    aimHits = model->Step(aim, move, blocks) == UfoModel::Outcome::Hit ||
              (before != nullptr && before->balls.HitsBall(aim.x, aim.y));
  }

  // Why the game called a miss: the clock, the rival's race, or a hit.
  HumanRun::End Miss(const Game& game) const {
    if (game.GetRemaining() <= 0) return Progressing(game) ? HumanRun::End::OutOfTime : HumanRun::End::Stuck;
    if (!aimHits && StageRules::For(options.stage).HasRival()) return HumanRun::End::Rival;
    return HumanRun::End::Hit;
  }

  // The path left to the goal shrank within the last stretch of play.
  bool Progressing(const Game& game) const { return game.GetUpdateFrame() - bestFrame < kStuckFrames; }

  // Notes the nearest the UFO has come to the goal; true once it came no nearer for too long.
  bool Stalled(const Game& game) {
    const Player* player = game.GetPlayer();
    const float left = field->At(player->GetX(), player->GetY());
    if (left < bestLeft - kProgressStep) {
      bestLeft = left;
      bestFrame = game.GetUpdateFrame();
    }
    return !Progressing(game);
  }

  HumanRun Finish(const Game& game, int frame, HumanRun::End end) {
    run.end = end;
    run.frames = frame;
    run.playFrame = game.GetUpdateFrame();
    const bool missed = game.GetFrameResult() == -1;
    run.endX = missed ? aim.x : game.GetPlayer()->GetX();
    run.endY = missed ? aim.y : game.GetPlayer()->GetY();
    if (end == HumanRun::End::Cleared && game.GetTimeLimit(options.stage) > 0) {
      run.spareFrames = static_cast<int>(std::floor(game.GetRemaining() * 60));
    }
    return run;
  }

  Sight& SightAt(int frame) { return sights[static_cast<std::size_t>(frame) % sights.size()]; }
  const Sight* SeenAt(int frame) const {
    if (frame < 0) return nullptr;
    const Sight& sight = sights[static_cast<std::size_t>(frame) % sights.size()];
    return sight.frame == frame ? &sight : nullptr;
  }

  // After a frame: what there is to see, and the measures that need the true world.
  void Look(const Game& game, int frame) {
    const Player* player = game.GetPlayer();
    const bool missed = game.GetFrameResult() == -1;
    const UfoState ufo{missed ? aim.x : player->GetX(), missed ? aim.y : player->GetY(), 0, 0};
    if (const Sight* last = SeenAt(frame - 1)) run.closest = std::min(run.closest, last->balls.Clearance(ufo.x, ufo.y));
    Sight& sight = SightAt(frame);
    sight.frame = frame;
    sight.enemies.assign(static_cast<std::size_t>(Game::kMaxEnemies), Seen{});
    for (int i = 0; i < Game::kMaxEnemies; ++i) {
      const Enemy* enemy = game.GetEnemy(i);
      if (enemy == nullptr || !ufo_rules::Harms(enemy->GetKind())) continue;
      Seen& seen = sight.enemies[static_cast<std::size_t>(i)];
      seen.harmful = enemy->IsVisible() == 1;
      seen.dimmed = !seen.harmful && enemy->IsDimmed() == 1;
      if (!seen.harmful && !seen.dimmed) continue;
      seen.x = enemy->GetX();
      seen.y = enemy->GetY();
      seen.radius = enemy->GetRadius();
      const float sx = seen.x - player->GetScrollX();
      const float sy = seen.y - player->GetScrollY();
      seen.onScreen = sx >= kScreenLeft && sx <= kScreenRight && sy >= kScreenTop && sy <= kScreenBottom;
    }
    sight.balls.ReadBalls(game);
    blocks.ReadBlocks(game);
    WatchArrivals(sight, frame, ufo);
    if (game.GetTick() == 60) WatchStands(frame, ufo);
  }

  // A ball that was not on screen a frame ago and reaches the UFO's spot within
  // the reaction delay gives no warning a player could act on.
  void WatchArrivals(const Sight& sight, int frame, const UfoState& ufo) {
    const Sight* before = SeenAt(frame - 1);
    for (std::size_t i = 0; i < sight.enemies.size(); ++i) {
      const Seen& now = sight.enemies[i];
      if (!now.harmful || !now.onScreen || before == nullptr) continue;
      // A ball drawn darkened before it turns harmful was in view all along, and a
      // blinker seen to come back before comes back when the player expects it.
      if (!before->enemies[i].InView() && recalls[i].darkLength < 0) arrivals.push_back({static_cast<int>(i), ufo, frame + options.reaction});
    }
    for (auto it = arrivals.begin(); it != arrivals.end();) {
      const Seen& ball = sight.enemies[static_cast<std::size_t>(it->enemy)];
      if (ball.harmful && ufo_rules::HitsBall(it->spot.x, it->spot.y, ball.x, ball.y, ball.radius)) {
        ++run.unwarned;
        it = arrivals.erase(it);
      } else if (frame >= it->until) {
        it = arrivals.erase(it);
      } else {
        ++it;
      }
    }
  }

  // The shortest stretch of frames in which a spot the UFO stood on was safe to stand
  // on, counting back from the frame it stood there and forward from it.
  void WatchStands(int frame, const UfoState& ufo) {
    Stand stand{ufo, 0, 0};
    for (int back = 1; back <= options.window; ++back) {
      const Sight* sight = SeenAt(frame - back);
      if (sight == nullptr || sight->balls.HitsBall(ufo.x, ufo.y)) break;
      ++stand.safeBefore;
    }
    stands.push_back(stand);
    const Sight* now = SeenAt(frame);
    for (auto it = stands.begin(); it != stands.end();) {
      const bool crossed = now->balls.HitsBall(it->spot.x, it->spot.y);
      if (!crossed) ++it->safeAfter;
      const int stretch = it->safeBefore + it->safeAfter;
      if (crossed || stretch >= options.window) {
        run.shortestWindow = std::min(run.shortestWindow, std::min(stretch, options.window));
        it = stands.erase(it);
      } else {
        ++it;
      }
    }
  }

  // The balls as seen a reaction delay ago, with the motion seen then.
  std::vector<Guess> Guesses(int frame, const UfoState& ufo, int& age) const {
    std::vector<Guess> guesses;
    const Sight* seen = nullptr;
    for (int back = options.reaction; back >= 0 && seen == nullptr; --back) seen = SeenAt(frame - 1 - back);
    if (seen == nullptr) return guesses;
    age = frame - seen->frame;
    const Sight* before = SeenAt(seen->frame - 1);
    const float reachOut = static_cast<float>(4 * options.lookahead + 40 + options.margin);
    for (std::size_t i = 0; i < seen->enemies.size(); ++i) {
      const Seen& ball = seen->enemies[i];
      if (!ball.InView()) {
        AddDarkBall(recalls[i], seen->frame, ufo, reachOut, guesses);
        continue;
      }
      Guess guess{ball.x, ball.y, 0, 0, ball.radius};
      if (before != nullptr && before->enemies[i].InView()) {
        guess.vx = ball.x - before->enemies[i].x;
        guess.vy = ball.y - before->enemies[i].y;
        if (std::fabs(guess.vx) > kJump || std::fabs(guess.vy) > kJump) guess.vx = guess.vy = 0;
        const Sight* earlier = SeenAt(seen->frame - 2);
        if (earlier != nullptr && earlier->enemies[i].InView()) guess.turn = Turn(earlier->enemies[i], before->enemies[i], guess);
      }
      const float travel = (std::fabs(guess.vx) + std::fabs(guess.vy)) * static_cast<float>(age + options.lookahead);
      if (std::fabs(ball.x - ufo.x) > reachOut + travel + ball.radius * 2 ||
          std::fabs(ball.y - ufo.y) > reachOut + travel + ball.radius * 2) {
        continue;
      }
      guesses.push_back(guess);
    }
    const int frames = Lookahead();
    for (Guess& guess : guesses) {
      guess.Follow(age, frames);
      if (guess.from != std::numeric_limits<int>::min()) guess.from -= age;
    }
    return guesses;
  }

  int Lookahead() const { return std::clamp(options.lookahead, 1, kMaxLookahead); }

  // The steady turn of a heading seen over three frames; 0 for a straight line, a
  // stop or a sharp change (a rebound), which a curve cannot foretell.
  static float Turn(const Seen& first, const Seen& second, const Guess& last) {
    const float ax = second.x - first.x;
    const float ay = second.y - first.y;
    if (std::fabs(ax) > kJump || std::fabs(ay) > kJump) return 0;
    const float cross = ax * last.vy - ay * last.vx;
    const float dot = ax * last.vx + ay * last.vy;
    if (dot <= 0) return 0;
    const float turn = std::atan2(cross, dot);
    return std::fabs(turn) <= kMaxTurn ? turn : 0;
  }

  // A ball that blinked out where it stood comes back there: from the moment its
  // dark stretch, as seen before, is nearly over, or at any moment while that is not known.
  static void AddDarkBall(const Recall& recall, int seenFrame, const UfoState& ufo, float reachOut,
                          std::vector<Guess>& guesses) {
    if (recall.darkSince < 0) return;
    if (std::fabs(recall.x - ufo.x) > reachOut + recall.radius * 2 ||
        std::fabs(recall.y - ufo.y) > reachOut + recall.radius * 2) {
      return;
    }
    Guess guess{recall.x, recall.y, 0, 0, recall.radius};
    if (recall.darkLength >= 0) guess.from = recall.darkSince + recall.darkLength - kBlinkSlack - seenFrame;
    guesses.push_back(guess);
  }

  // Takes in a frame of what the player has seen: which standing balls blinked out or back.
  void Remember(const Sight& seen) {
    if (seen.frame <= remembered) return;
    remembered = seen.frame;
    const Sight* before = SeenAt(seen.frame - 1);
    for (std::size_t i = 0; i < seen.enemies.size(); ++i) {
      const Seen& ball = seen.enemies[i];
      Recall& recall = recalls[i];
      if (ball.InView()) {
        if (recall.darkSince >= 0) recall.darkLength = seen.frame - recall.darkSince;
        recall.darkSince = -1;
        const Seen* then = before != nullptr ? &before->enemies[i] : nullptr;
        recall.standing = then != nullptr && then->InView() && then->x == ball.x && then->y == ball.y;
        recall.x = ball.x;
        recall.y = ball.y;
        recall.radius = ball.radius;
      } else if (recall.standing && recall.darkSince < 0 && !ball.harmful && !HiddenWhenFar(i)) {
        recall.darkSince = seen.frame;
      } else if (recall.darkSince >= 0 && recall.darkLength < 0 && seen.frame - recall.darkSince > kForgetFrames) {
        recall.darkSince = -1;  // gone for longer than anything seen to blink: forgotten
        recall.standing = false;
      }
    }
  }

  // A ball of the stage's rule that hides balls far from the UFO: its going dark is no blink.
  bool HiddenWhenFar(std::size_t enemy) const {
    const StageRules::HiddenFar& far = StageRules::For(options.stage).hiddenFar;
    return static_cast<int>(enemy) >= far.first && static_cast<int>(enemy) < far.end;
  }

  // Pixels between the UFO's hit circle and the nearest expected ball's, on frame k of the look-ahead.
  static double Room(const std::vector<Guess>& guesses, const UfoState& s, int k) {
    double best = std::numeric_limits<double>::infinity();
    for (const Guess& g : guesses) {
      if (k < g.from) continue;
      double d2 = 0;
      double reach = 0;
      ufo_rules::BallGap(s.x, s.y, g.trackX[static_cast<std::size_t>(k)], g.trackY[static_cast<std::size_t>(k)],
                         g.radius, d2, reach);
      best = std::min(best, std::sqrt(d2) - reach);
    }
    return best;
  }

  // The move that, held for the look-ahead, leaves the least path to the goal
  // while keeping clear of where the balls are expected; or a short nudge
  // before that move, which is how a player sets the UFO straight in a lane.
  int Choose(int frame) {
    const Player* player = driver.GetPlayer();
    if (player == nullptr) return 0;
    const UfoState now{player->GetX(), player->GetY(), 0, 0};
    int age = 0;
    for (int back = options.reaction; back >= 0; --back) {
      if (const Sight* seen = SeenAt(frame - 1 - back)) {
        Remember(*seen);
        break;
      }
    }
    const std::vector<Guess> guesses = Guesses(frame, now, age);
    int held = 0;
    double bestCost = std::numeric_limits<double>::infinity();
    for (int move = 0; move < kMoveCount; ++move) {
      const double cost = Cost({move, 0, move}, guesses);
      if (cost < bestCost) {
        bestCost = cost;
        held = move;
      }
    }
    int best = held;
    for (int nudge = 1; nudge < kMoveCount; ++nudge) {
      if (nudge == held) continue;
      const double cost = Cost({nudge, kNudgeFrames, held}, guesses);
      if (cost < bestCost) {
        bestCost = cost;
        best = nudge;
      }
    }
    return best;
  }

  // A move for the first frames of the look-ahead, then another held for the rest.
  struct Plan {
    int first;
    int firstFrames;
    int then;
  };

  double Cost(const Plan& plan, const std::vector<Guess>& guesses) const {
    UfoState s = self;
    double penalty = 0;
    for (int k = 0; k < Lookahead(); ++k) {
      const UfoModel::Outcome outcome = model->Step(s, k < plan.firstFrames ? plan.first : plan.then, blocks);
      if (outcome == UfoModel::Outcome::Hit) return kHitCost * (Lookahead() - k + 1);
      const double room = Room(guesses, s, k);
      if (room < 0) return kHitCost * (Lookahead() - k);
      if (outcome == UfoModel::Outcome::Goal) return penalty - kGoalBonus;
      penalty += kMarginCost * std::max(0.0, options.margin - room) / Lookahead();
      penalty += kWallCost * std::max(0.0f, kWallBerth - blocks.BlockGap(s.x, s.y)) / kWallBerth;
    }
    return penalty + field->At(s.x, s.y);
  }

  // Now and then the hand lands one direction off, or lets go.
  int Slip(int move) {
    if (move == 0 || std::uniform_real_distribution<double>(0, 1)(random) >= options.slip) return move;
    // Moves 1..24 are eight directions of three speeds; the neighbour keeps the speed.
    static constexpr int kTurnLeft[9] = {0, 5, 8, 7, 6, 3, 1, 2, 4};
    static constexpr int kTurnRight[9] = {0, 6, 7, 5, 8, 1, 4, 3, 2};
    const int direction = 1 + (move - 1) / 3;
    const int speed = (move - 1) % 3;
    const bool left = std::uniform_int_distribution<int>(0, 1)(random) == 0;
    const int turned = left ? kTurnLeft[direction] : kTurnRight[direction];
    return 1 + (turned - 1) * 3 + speed;
  }

  const HumanOptions& options;
  GameDriver driver;
  std::mt19937 random;
  std::unique_ptr<UfoModel> model;
  std::unique_ptr<DistanceField> field;
  UfoState self;
  UfoState aim;          // where this frame's move takes the UFO
  bool aimHits = false;  // and whether it is hit there
  float bestLeft = std::numeric_limits<float>::infinity();
  int bestFrame = 0;     // play frame at which the path left was last cut
  WorldFrame blocks;
  std::vector<Sight> sights;
  std::vector<Recall> recalls;  // by enemy
  int remembered = -1;          // the last frame of sight taken in
  std::vector<Arrival> arrivals;
  std::vector<Stand> stands;
  HumanRun run;
};

}  // namespace

HumanRun PlayLikeHuman(const HumanOptions& options) { return Human(options).Play(); }

const char* EndName(HumanRun::End end) {
  switch (end) {
    case HumanRun::End::Cleared:
      return "cleared";
    case HumanRun::End::Hit:
      return "hit";
    case HumanRun::End::OutOfTime:
      return "out of time";
    case HumanRun::End::Stuck:
      return "stuck";
    case HumanRun::End::Rival:
      return "rival";
    case HumanRun::End::NotStarted:
      break;
  }
  return "not started";
}
