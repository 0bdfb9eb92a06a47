// Answers questions about the game's own rules for the stage generator's check
// (tools/stages/rules_agree.py), so the generator's planning copies of them can
// be compared with the real thing. Reads one question per line on stdin:
//   pull X Y                 -> "VX VY": stage 49's hole pull on a UFO with its corner at (X, Y)
//   blink PATTERN DELAY N    -> N characters, '1' where the ball shows after play frame 1..N
//   circle PATTERN SPEED DELAY N -> 2N numbers: the corner of a ball centred on (400, 400)
//                               after play frame 1..N, x then y
//   rules STAGE              -> "NAME VALUE ..." pairs: the stage's row of the rules the
//                               generator lays stages out by (grid, wait, holes, gates, rebounds)
//   constants                -> "NAME VALUE ..." pairs: the grid's geometry, the UFO's home
//                               offset, the start sequence, the warp freeze and the UFO's speeds
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "app/FreshRun.h"
#include "enemies/Enemy.h"
#include "game/Game.h"
#include "objects/UfoRules.h"
#include "platform/Platform.h"
#include "stage/Geometry.h"
#include "stage/StageRules.h"

namespace {

constexpr int kMaxFrames = 100000;

void AnswerPull(std::istringstream& words) {
  float x = 0, y = 0;
  words >> x >> y;
  float holeX[ufo_rules::kBlackHoleCount];
  float holeY[ufo_rules::kBlackHoleCount];
  for (int i = 0; i < ufo_rules::kBlackHoleCount; ++i) {
    holeX[i] = ufo_rules::kBlackHoles[i][0];
    holeY[i] = ufo_rules::kBlackHoles[i][1];
  }
  ufo_rules::Velocity v;
  ufo_rules::AddHolePull(x, y, holeX, holeY, ufo_rules::kBlackHoleCount, v);
  std::printf("%.9g %.9g\n", static_cast<double>(v.x), static_cast<double>(v.y));
}

// A ball of `pattern` centred on (400, 400) in a field of 20 x 30 cells.
void SetUpBall(Enemy& ball, int pattern, float speed, int delay) {
  ball.SetKind(0);
  ball.SetX(400);
  ball.SetY(400);
  ball.SetSpeed(speed);
  ball.SetPattern(pattern);
  ball.SetScale(1);
  ball.SetDelay(delay);
  ball.SetRows(20);
  ball.SetCols(30);
  ball.Initialize();
}

void AnswerBlink(std::istringstream& words) {
  int pattern = 0, delay = 0, frames = 0;
  words >> pattern >> delay >> frames;
  if (frames < 0 || frames > kMaxFrames) frames = 0;
  Enemy ball(2);
  SetUpBall(ball, pattern, 0, delay);
  std::string shown;
  for (int frame = 1; frame <= frames; ++frame) {
    ball.Update(0, frame * 16);
    shown += ball.IsVisible() ? '1' : '0';
  }
  std::printf("%s\n", shown.c_str());
}

void AnswerCircle(std::istringstream& words) {
  int pattern = 0, delay = 0, frames = 0;
  float speed = 0;
  words >> pattern >> speed >> delay >> frames;
  if (frames < 0 || frames > kMaxFrames) frames = 0;
  Enemy ball(2);
  SetUpBall(ball, pattern, speed, delay);
  for (int frame = 1; frame <= frames; ++frame) {
    ball.Update(0, frame * 16);
    std::printf("%s%.9g %.9g", frame > 1 ? " " : "", static_cast<double>(ball.GetX()),
                static_cast<double>(ball.GetY()));
  }
  std::printf("\n");
}

void AnswerRules(std::istringstream& words) {
  int stage = 0;
  words >> stage;
  const StageRules& rules = StageRules::For(stage);
  const StageRules::ReboundLines& lines = rules.reboundLines;
  std::printf("rows %d cols %d ufo_wait %d holes %d spotlight %d pushable_kind %d leave_frame %d leave_kind %d "
              "random_homes %d rebound %d rebound_x0 %.9g rebound_x1 %.9g rebound_y0 %.9g rebound_y1 %.9g\n",
              rules.rows, rules.cols, rules.ufoWait, rules.holes ? 1 : 0, rules.spotlight ? 1 : 0,
              rules.pushableKind, rules.blocksLeave.frame, rules.blocksLeave.kind, rules.randomHomes,
              lines.present ? 1 : 0, static_cast<double>(lines.x0), static_cast<double>(lines.x1),
              static_cast<double>(lines.y0), static_cast<double>(lines.y1));
}

void AnswerConstants() {
  const ufo_rules::Velocity straight = ufo_rules::Steer(1, false, false);
  const ufo_rules::Velocity diagonal = ufo_rules::Steer(5, false, false);
  const ufo_rules::Velocity fast = ufo_rules::Steer(1, true, false);
  const ufo_rules::Velocity slow = ufo_rules::Steer(1, false, true);
  std::printf("cell %d field_left %.9g field_top %.9g home_x %.9g home_y %.9g ufo_size %d start_frames %d "
              "warp_freeze %d straight %.9g diagonal %.9g fast %.9g slow %.9g\n",
              geo::kCell, static_cast<double>(geo::kFieldLeft), static_cast<double>(geo::kFieldTop),
              static_cast<double>(geo::kUfoSpawnX), static_cast<double>(geo::kUfoSpawnY), ufo_rules::kUfoSize,
              Game::kStartFrames, ufo_rules::kWarpFreezeFrames, static_cast<double>(straight.x),
              static_cast<double>(diagonal.x), static_cast<double>(fast.x), static_cast<double>(slow.x));
}

}  // namespace

int main() {
  StartFreshRun(1);
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string question;
    words >> question;
    if (question == "pull") {
      AnswerPull(words);
    } else if (question == "blink") {
      AnswerBlink(words);
    } else if (question == "circle") {
      AnswerCircle(words);
    } else if (question == "rules") {
      AnswerRules(words);
    } else if (question == "constants") {
      AnswerConstants();
    } else {
      std::fprintf(stderr, "stage-rules-probe: unknown question: %s\n", line.c_str());
      return 2;
    }
  }
  std::fflush(stdout);
  return 0;
}
