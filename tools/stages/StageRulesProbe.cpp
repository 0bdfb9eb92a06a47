// Answers questions about the game's own rules for the stage generator's check
// (tools/stages/rules_agree.py), so the generator's planning copies of them can
// be compared with the real thing. Reads one question per line on stdin:
//   pull X Y                 -> "VX VY": stage 49's hole pull on a UFO with its corner at (X, Y)
//   blink PATTERN DELAY N    -> N characters, '1' where the ball shows after play frame 1..N
//   circle PATTERN SPEED DELAY N -> 2N numbers: the corner of a ball centred on (400, 400)
//                               after play frame 1..N, x then y
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "app/FreshRun.h"
#include "enemies/Enemy.h"
#include "objects/UfoRules.h"
#include "platform/Platform.h"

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
    } else {
      std::fprintf(stderr, "stage-rules-probe: unknown question: %s\n", line.c_str());
      return 2;
    }
  }
  std::fflush(stdout);
  return 0;
}
