// The list of balls near the screen and the UFO, which the drawing and the
// UFO's ball test read instead of every ball: checked frame by frame against
// a plain look at every ball, while balls move, the screen scrolls, the UFO
// misses and the stage starts again.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "enemies/Enemy.h"
#include "enemies/NearBalls.h"
#include "objects/UfoRules.h"
#include "platform/Platform.h"

namespace {

class NearBallsList : public GameWorld {
 protected:
  // Harmless balls over the first 2,400 by 1,200 pixels (circles, and lines
  // to the right and down that leave the field and start again), a big ball
  // far off, and one harmful still ball on the UFO's row, 240 pixels on.
  void CrowdedStage(int stage) {
    AllPictures();
    std::vector<std::string> balls;
    const char* patterns[] = {"100", "2", "1"};
    for (int i = 0; i < 40; ++i) {
      for (int j = 0; j < 13; ++j) {
        const std::string x = std::to_string(75 + 60 * i);
        const std::string y = std::to_string(115 + 90 * j);
        balls.push_back("10," + x + "," + y + ",1.5," + patterns[(i + j) % 3] + ",1,0,0,0,0,0,0,0,0,0,0,0");
      }
    }
    balls.push_back("10,2300,1200,0,9999,2.5,0,0,0,0,0,0,0,0,0,0,0");
    balls.push_back("0,400,167,0,9999,1,0,0,0,0,0,0,0,0,0,0,0");
    StageFile("start", stage, {"5,5,1"});
    StageFile("goal", stage, {});
    StageFile("block", stage, {});
    StageFile("enemy", stage, balls);
  }

  // Every ball that the plain loops would draw, or that the UFO could meet
  // wherever the list claims to cover it, is listed, in slot order.
  void ExpectListHoldsTheBallsThatMatter(const std::string& when) {
    SCOPED_TRACE(when);
    const NearBalls& near = game->GetNearBalls();
    if (!near.Known()) return;
    known += 1;
    if (near.Count() < game->GetEnemyCount()) shorter += 1;
    const std::set<const Enemy*> listed(near.begin(), near.end());
    int slot = -1;
    for (const Enemy* ball : near) {
      int at = 0;
      while (at < game->GetEnemyCount() && game->GetEnemy(at) != ball) ++at;
      ASSERT_GT(at, slot) << "listed out of slot order";
      slot = at;
    }
    for (int i = 0; i < game->GetEnemyCount(); ++i) {
      const Enemy* ball = game->GetEnemy(i);
      if (ball == nullptr || listed.count(ball) != 0) continue;
      const bool shown = ball->IsVisible() == 1 || ball->IsDimmed() == 1;
      EXPECT_FALSE(shown && !ball->DrawsNothing()) << "ball " << i << " draws unlisted";
      // The UFO on the ball, or as far off as it can be and still meet it.
      const int r = std::abs(ball->GetRadius());
      const float reach = static_cast<float>(2 * std::max(r, ufo_rules::kUfoRadius) + 1);
      for (const float dx : {-reach, 0.0f, reach}) {
        for (const float dy : {-reach, 0.0f, reach}) {
          EXPECT_FALSE(near.CoversUfo(ball->GetX() + dx, ball->GetY() + dy)) << "ball " << i << " unlisted";
        }
      }
    }
  }

  // Plays frames with `keys`, checking the list after each; counts the misses.
  void PlayChecking(int frames, const std::vector<int>& keys) {
    for (int f = 0; f < frames; ++f) {
      Frame(keys);
      if (game->GetFrameResult() == -1) misses += 1;
      ExpectListHoldsTheBallsThatMatter("frame " + std::to_string(f));
    }
  }

  int known = 0;
  int shorter = 0;
  int misses = 0;
};

TEST_F(NearBallsList, HoldsEveryBallThatMattersThroughScrollMissesAndRestarts) {
  struct Case {
    int stage;
    const char* resets;
  } cases[] = {{41, "the UFO only"}, {50, "the balls and blocks"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resets);
    known = shorter = misses = 0;
    CrowdedStage(c.stage);
    Start(c.stage);
    PlayChecking(99, {});
    PlayChecking(120, {KEY_INPUT_RIGHT, KEY_INPUT_Z});  // meets the harmful ball
    PlayChecking(150, {KEY_INPUT_DOWN, KEY_INPUT_Z});
    PlayChecking(250, {KEY_INPUT_RIGHT, KEY_INPUT_DOWN, KEY_INPUT_Z});
    EXPECT_GE(misses, 1);
    EXPECT_GT(shorter, 400);  // the list, not every ball, was read
    game->DestroyStage();
    game->StartStage();
    EXPECT_FALSE(game->GetNearBalls().Known());
    PlayChecking(200, {KEY_INPUT_RIGHT, KEY_INPUT_Z});
    EXPECT_GT(known, 500);
  }
}

}  // namespace
