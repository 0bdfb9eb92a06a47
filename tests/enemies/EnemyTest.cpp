// The enemy's frame protocol: set-up, delay, field check, block rebounds,
// black-hole pull and drawing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EnemyRig.h"
#include "objects/Block.h"
#include "platform/deterministic/Deterministic.h"
#include "platform/Platform.h"

namespace {

using enemy_rig::MakeEnemy;
using enemy_rig::Probe;
using enemy_rig::Row;

std::unique_ptr<Block> MakeBlock(int row, int col) {
  auto b = std::make_unique<Block>();
  b->SetRow(row);
  b->SetCol(col);
  b->PlaceOnGrid();
  return b;
}

using EnemyTest = enemy_rig::EnemyFixture;

TEST_F(EnemyTest, InitializeTurnsTheCentreIntoTheCornerOfItsSquare) {
  struct Case {
    float scale;
    float x, y;
    int size, radius;
  };
  const Case cases[] = {
      {1.0f, 290, 390, 20, 10},
      {2.0f, 280, 380, 40, 20},
      {0.5f, 295, 395, 10, 5},
      {1.5f, 285, 385, 30, 15},
  };
  for (const Case& c : cases) {
    Row row;
    row.centreX = 300;
    row.centreY = 400;
    row.scale = c.scale;
    auto e = MakeEnemy(row);
    EXPECT_FLOAT_EQ(e->GetX(), c.x) << c.scale;
    EXPECT_FLOAT_EQ(e->GetY(), c.y) << c.scale;
    EXPECT_FLOAT_EQ(e->startX, c.x) << c.scale;
    EXPECT_EQ(e->GetSize(), c.size) << c.scale;
    EXPECT_EQ(e->GetRadius(), c.radius) << c.scale;
  }
}

// Visibility and x after each update for a rightward mover (pattern 2, speed 1).
TEST_F(EnemyTest, DelayDecidesWhenTheEnemyAppearsAndMoves) {
  struct Case {
    int pattern;
    int delay;
    int visibleAtStart;
    std::vector<int> visible;  // after updates 1, 2, ...
    std::vector<float> moved;  // x - startX after updates 1, 2, ...
  };
  const Case cases[] = {
      {2, 0, 1, {1, 1, 1}, {0, 1, 2}},
      {2, -5, 1, {1, 1, 1}, {0, 1, 2}},
      {2, 3, 0, {0, 0, 1, 1}, {0, 0, 0, 1}},
      {9999, 0, 1, {1, 1}, {0, 0}},
      // The 700s are hidden once the delay is over; their pattern shows them.
      {700, 0, 1, {0}, {0}},
      {750, 2, 0, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    Row row;
    row.pattern = c.pattern;
    row.delay = c.delay;
    row.speed = 1;
    auto e = MakeEnemy(row);
    EXPECT_EQ(e->IsVisible(), c.visibleAtStart) << c.pattern << " delay " << c.delay;
    for (std::size_t i = 0; i < c.visible.size(); ++i) {
      e->Update(0, 0);
      EXPECT_EQ(e->IsVisible(), c.visible[i]) << c.pattern << " delay " << c.delay << " update " << i + 1;
      EXPECT_FLOAT_EQ(e->GetX() - e->startX, c.moved[i])
          << c.pattern << " delay " << c.delay << " update " << i + 1;
    }
  }
}

TEST_F(EnemyTest, ResetPutsTheEnemyBackToWaitAtItsStart) {
  Row row;
  row.pattern = 2;
  row.speed = 3;
  row.delay = 2;
  auto e = MakeEnemy(row);
  for (int i = 0; i < 5; ++i) e->Update(0, 0);
  e->speed = -3;  // as after a rebound
  e->SetDimmed(1);
  e->Reset();
  EXPECT_FLOAT_EQ(e->GetX(), e->startX);
  EXPECT_FLOAT_EQ(e->GetY(), e->startY);
  EXPECT_FLOAT_EQ(e->GetSpeed(), 3);
  EXPECT_FLOAT_EQ(e->clock, 0);
  EXPECT_EQ(e->IsVisible(), 0);
  EXPECT_EQ(e->IsDimmed(), 0);
  EXPECT_EQ(e->active, 0);
  e->Update(0, 0);
  EXPECT_EQ(e->active, 0);
  e->Update(0, 0);
  EXPECT_EQ(e->active, 1);
  EXPECT_EQ(e->IsVisible(), 1);
}

// Field on a 20 x 30 grid: x from 40 to 960, y from 80 to 700, bounds included.
TEST_F(EnemyTest, LeavingTheFieldReturnsToTheStartInTheSameStep) {
  struct Case {
    int pattern;  // 1 moves down, 2 moves right
    float startX, startY;
    float speed;
    bool returns;
  };
  const Case cases[] = {
      {2, 40.5f, 300, -0.5f, false}, {2, 40.5f, 300, -1.0f, true},  // 39.5 is outside
      {2, 959, 300, 1.0f, false},    {2, 959, 300, 1.5f, true},
      {1, 300, 81, -1.0f, false},    {1, 300, 81, -1.5f, true},
      {1, 300, 698, 2.0f, false},    {1, 300, 698, 2.5f, true},
  };
  for (const Case& c : cases) {
    Row row;
    row.pattern = c.pattern;
    row.speed = c.speed;
    row.centreX = c.startX + 10;
    row.centreY = c.startY + 10;
    auto e = MakeEnemy(row);
    e->counter = 5;
    e->Move(0, 0);
    if (c.returns) {
      EXPECT_FLOAT_EQ(e->GetX(), c.startX) << c.pattern << " " << c.speed;
      EXPECT_FLOAT_EQ(e->GetY(), c.startY) << c.pattern << " " << c.speed;
      EXPECT_FLOAT_EQ(e->clock, 0) << c.pattern << " " << c.speed;
      EXPECT_EQ(e->counter, 0) << c.pattern << " " << c.speed;
    } else {
      EXPECT_FLOAT_EQ(e->clock, 1) << c.pattern << " " << c.speed;
      EXPECT_EQ(e->counter, 5) << c.pattern << " " << c.speed;
    }
  }
}

TEST_F(EnemyTest, ReturnToTheStartRestoresTheTableSpeed) {
  Row row;
  row.pattern = 2;
  row.speed = 2;
  row.centreX = 60;
  row.centreY = 300;
  auto e = MakeEnemy(row);  // corner at x 50
  e->speed = -20;           // a rebound and a faster pattern later
  e->Move(0, 0);
  EXPECT_FLOAT_EQ(e->GetX(), 50);
  EXPECT_FLOAT_EQ(e->GetSpeed(), 2);
}

TEST_F(EnemyTest, NumbersNoPatternListsMoveNothingButTheClockRuns) {
  for (int pattern : {0, 6, 130, 160, 180, 1209, 1280, 1290, 1299, 9999, -3}) {
    Row row;
    row.pattern = pattern;
    row.speed = 2;
    auto e = MakeEnemy(row);
    e->Move(0, 0);
    e->Move(0, 0);
    EXPECT_FLOAT_EQ(e->GetX(), 390) << pattern;
    EXPECT_FLOAT_EQ(e->GetY(), 390) << pattern;
    EXPECT_FLOAT_EQ(e->clock, 2) << pattern;
  }
}

// ---- rebound off blocks

struct Bounce {
  int stage;
  int rows, cols;
  int blockRow, blockCol;
  float x, y;          // corner after the step
  float prevX, prevY;  // corner before it
  float angle;
  float wantX, wantY;
};

void ExpectRebound(const Bounce& c, int line) {
  Row row;
  row.stage = c.stage;
  row.rows = c.rows;
  row.cols = c.cols;
  row.speed = 2;
  auto e = MakeEnemy(row);
  auto block = MakeBlock(c.blockRow, c.blockCol);
  e->SetBlock(block.get(), c.blockRow, c.blockCol);
  e->x = c.x;
  e->y = c.y;
  e->prevX = c.prevX;
  e->prevY = c.prevY;
  e->angle = c.angle;
  e->BounceOffBlocks();
  EXPECT_FLOAT_EQ(e->GetX(), c.wantX) << "case at line " << line;
  EXPECT_FLOAT_EQ(e->GetY(), c.wantY) << "case at line " << line;
  EXPECT_FLOAT_EQ(e->GetSpeed(), -2) << "case at line " << line;
  EXPECT_EQ(e->bounced, 1) << "case at line " << line;
  EXPECT_EQ(e->hit, 0) << "case at line " << line;
}

TEST_F(EnemyTest, ReboundOnAnAxisHeadingPutsTheEnemyBesideTheBlock) {
  // Block (5, 10) covers x 360..390, y 250..280.
  const float pi = 3.1415925f;
  const Bounce cases[] = {
      {2, 20, 30, 5, 10, 342, 255, 340, 255, 0, 340, 255},       // came from the left
      {2, 20, 30, 5, 10, 388, 255, 390, 255, 0, 390, 255},       // from the right
      {2, 20, 30, 5, 10, 365, 232, 365, 230, 0, 365, 230},       // from above
      {2, 20, 30, 5, 10, 365, 278, 365, 281, pi / 2, 365, 280},  // from below
      {2, 20, 30, 5, 10, 342, 232, 341, 231, pi, 341, 231},      // diagonal: back where it was
      {2, 20, 30, 5, 10, 342, 255, 342, 255, 3 * pi / 2, 340, 255},  // no motion: sideways
      // Another heading on an ordinary stage only turns the speed.
      {2, 20, 30, 5, 10, 342, 255, 340, 255, 0.3f, 342, 255},
  };
  for (const Bounce& c : cases) ExpectRebound(c, __LINE__);
}

TEST_F(EnemyTest, ReboundOnTheBoxStagesFollowsTheNearerWall) {
  const Bounce cases[] = {
      // Stages 1 and 10, walls x 600/930, y 400/640. Block (13, 18) covers x 600..630,
      // y 490..520; the centre (595, 505) is nearer the wall x = 600: sideways.
      {1, 20, 30, 13, 18, 585, 495, 583, 494, 0.3f, 580, 495},
      // Block (10, 23) covers x 750..780, y 400..430; centre (765, 395) is nearer y = 400.
      {10, 20, 30, 10, 23, 755, 385, 754, 383, 0.3f, 755, 380},
      // Stage 44 left of x 1060: always sideways. Block (20, 30) covers x 960..990.
      {44, 40, 60, 20, 30, 945, 705, 943, 700, 1.2f, 940, 705},
      // Stage 44, walls x 1230/1740, y 220/1270. Block (3, 50) covers x 1560..1590, y 190..220;
      // centre (1575, 228) is nearer y = 220: up-down, the block's centre is above.
      {44, 40, 60, 3, 50, 1565, 218, 1566, 220, 1.2f, 1565, 220},
      // Block (20, 39) covers x 1230..1260, y 700..730; centre (1237, 715) nearer x = 1230.
      {44, 40, 60, 20, 39, 1227, 705, 1225, 704, 1.2f, 1210, 705},
  };
  for (const Bounce& c : cases) ExpectRebound(c, __LINE__);
}

TEST_F(EnemyTest, ReboundIsTakenAtMostEverySecondFrameAgainstTheRecordedBlock) {
  Row row;
  row.speed = 2;
  auto e = MakeEnemy(row);
  auto block = MakeBlock(5, 10);  // x 360..390, y 250..280
  e->SetBlock(block.get(), 5, 10);
  e->prevX = 340;
  e->x = 342;
  e->y = 255;
  e->prevY = 255;
  e->BounceOffBlocks();
  ASSERT_FLOAT_EQ(e->GetX(), 340);
  ASSERT_FLOAT_EQ(e->GetSpeed(), -2);

  // Still touching (edges count): the contact is noted but no rebound follows yet.
  e->prevX = 340;
  e->BounceOffBlocks();
  EXPECT_EQ(e->hit, 1);
  EXPECT_EQ(e->bounced, 0);
  EXPECT_FLOAT_EQ(e->GetX(), 340);
  EXPECT_FLOAT_EQ(e->GetSpeed(), -2);

  // Now far from it and touching another block (x 180..210) in the middle row of the
  // cells scanned: with the contact already noted only the first row is looked at, so
  // the rebound goes against the recorded block.
  auto other = MakeBlock(5, 4);
  e->SetBlock(other.get(), 5, 4);
  e->prevX = 200;
  e->x = 202;
  e->BounceOffBlocks();
  EXPECT_FLOAT_EQ(e->GetX(), 340);
  EXPECT_FLOAT_EQ(e->GetSpeed(), 2);
  EXPECT_EQ(e->bounced, 1);
  EXPECT_EQ(e->hit, 0);

  // Free of blocks: the next frame only clears the rebound mark.
  e->x = 100;
  e->BounceOffBlocks();
  EXPECT_EQ(e->bounced, 0);
  EXPECT_FLOAT_EQ(e->GetX(), 100);
}

TEST_F(EnemyTest, BlocksAreFoundAroundBothCornersAndOnlyInsideTheGrid) {
  struct Case {
    float scale;
    float x, y;
    int blockRow, blockCol;
    bool touched;
  };
  const Case cases[] = {
      {4.0f, 300, 250, 7, 10, true},  // size 80: only the bottom-right corner's cells reach it
      {1.0f, 300, 250, 7, 10, false},
      {1.0f, 60, 100, 0, 0, true},    // top-left cell of the grid
      {1.0f, 41, 81, 0, 0, true},     // corner left of and above the grid
      {1.0f, 939, 679, 19, 29, true},  // bottom-right cell
  };
  for (const Case& c : cases) {
    Row row;
    row.scale = c.scale;
    auto e = MakeEnemy(row);
    auto block = MakeBlock(c.blockRow, c.blockCol);
    e->SetBlock(block.get(), c.blockRow, c.blockCol);
    e->SetBlock(block.get(), 20, 5);   // outside the grid: ignored
    e->SetBlock(block.get(), -1, 40);  // ignored
    e->x = c.x;
    e->y = c.y;
    e->prevX = c.x;
    e->prevY = c.y;
    e->BounceOffBlocks();
    EXPECT_EQ(e->bounced, c.touched ? 1 : 0) << c.x << "," << c.y;
  }
}

// A ball that has travelled through empty cells meets blocks exactly where a
// fresh ball put on the same spot does: when it comes near one, when one is
// filed beside it, when one is taken away and when it grows.
TEST_F(EnemyTest, ATravellingBallMeetsBlocksWhereAFreshOneDoes) {
  struct Sweep {
    float scale;
    float x, y;    // corner at the start
    float dx, dy;  // per step
    int steps;
    int changeAt;        // the step at which the block below is filed (or taken away)
    int row, col;        // that block's cell
    bool takenAway;      // filed from the start, taken away at changeAt
    int grownAt;         // the step from which the ball is 80 pixels wide; -1 never
    float shift;         // the changing block stands this far left of its cell
  };
  const Sweep sweeps[] = {
      {1, 100, 255, 1.7f, 0, 200, -1, 0, 0, false, -1, 0},         // along a row into block (5, 10)
      {1, 100, 110, 1.3f, 1.1f, 300, 60, 9, 12, false, -1, 0},     // diagonal; a block filed ahead
      {1, 345, 400, 0, -0.9f, 260, 40, 3, 10, false, -1, 0},       // upwards past a filed block
      {2, 500, 350, -1.9f, -1.3f, 150, -1, 0, 0, false, -1, 0},    // a large ball's far corner
      {1, 30, 90, 0.7f, 0.6f, 200, 20, 1, 2, false, -1, 0},        // from outside the grid inwards
      {1, 520, 380, 0, 0.4f, 200, 30, 9, 16, true, -1, 0},         // a touched block taken away
      {1, 300, 215, -0.1f, 0, 60, -1, 0, 0, false, 30, 0},         // grows into block (5, 10)
      {1, 900, 660, 0.3f, 0.3f, 200, 50, 19, 29, false, -1, 0},    // the grid's last cell
      {1, 245, 400, 0.25f, 0, 80, 20, 10, 8, false, -1, 20},       // filed in the next band, reaching back
  };
  for (const Sweep& s : sweeps) {
    Row row;
    row.scale = s.scale;
    auto ball = MakeEnemy(row);
    auto fixed = MakeBlock(5, 10);
    auto changing = MakeBlock(s.row, s.col);
    changing->SetX(changing->GetX() - s.shift);
    ball->SetBlock(fixed.get(), 5, 10);
    if (s.takenAway) ball->SetBlock(changing.get(), s.row, s.col);
    float x = s.x;
    float y = s.y;
    int touches = 0;
    for (int step = 0; step < s.steps; ++step) {
      if (step == s.changeAt) ball->SetBlock(s.takenAway ? nullptr : changing.get(), s.row, s.col);
      const bool changed = s.changeAt >= 0 && step >= s.changeAt;
      const bool present = s.takenAway != changed;
      if (step == s.grownAt) ball->size = 80;
      x += s.dx;
      y += s.dy;
      auto fresh = MakeEnemy(row);
      fresh->SetBlock(fixed.get(), 5, 10);
      if (present) fresh->SetBlock(changing.get(), s.row, s.col);
      fresh->size = ball->size;
      // A rebound mark of the last step holds the ball where the test puts it and
      // leaves the touch in the hit flag.
      for (Probe* e : {ball.get(), fresh.get()}) {
        e->x = e->prevX = x;
        e->y = e->prevY = y;
        e->hit = 0;
        e->bounced = 1;
        e->BounceOffBlocks();
      }
      ASSERT_EQ(ball->hit, fresh->hit) << "sweep from " << s.x << "," << s.y << " step " << step;
      touches += ball->hit;
    }
    EXPECT_GT(touches, 0) << "sweep from " << s.x << "," << s.y;
  }
}

// A ball that stays beside blocks meets them as they are now: a block that
// moves within its cell, and another block filed in the same cell.
TEST_F(EnemyTest, ABallBesideBlocksMeetsTheirMovesAndReplacements) {
  auto e = MakeEnemy(Row{});
  auto first = MakeBlock(5, 10);   // x 360..390, y 250..280
  auto second = MakeBlock(5, 10);
  second->SetX(350);  // reaches into the ball's cells
  e->SetBlock(first.get(), 5, 10);
  auto touchesAt = [&](float x) {
    e->x = e->prevX = x;
    e->y = e->prevY = 255;
    e->hit = 0;
    e->bounced = 1;  // takes the touch into the hit flag without a rebound
    e->BounceOffBlocks();
    return e->hit == 1;
  };
  EXPECT_FALSE(touchesAt(335));
  EXPECT_FALSE(touchesAt(336));
  first->SetX(355);
  EXPECT_TRUE(touchesAt(336));
  first->SetX(360);
  EXPECT_FALSE(touchesAt(336));
  e->SetBlock(second.get(), 5, 10);
  EXPECT_TRUE(touchesAt(336));
  e->SetBlock(first.get(), 5, 10);
  EXPECT_FALSE(touchesAt(336));
}

// ---- black holes

TEST_F(EnemyTest, PullPointsToTheNearestBlackHole) {
  struct Hole {
    int i;
    float x, y;
  };
  struct Case {
    std::vector<Hole> holes;
    float pullX, pullY;
  };
  // The enemy's corner is at (100, 100), so it is pulled from (110, 110).
  const Case cases[] = {
      {{{0, 140, 150}}, 1.2f, 1.6f},                        // d 50: length 2
      {{{4, 110, 135.5f}}, 0, 100.0f / 25.5f},              // just outside 25
      {{{0, 125, 130}}, 100000, 100000},                    // d exactly 25: on the hole
      {{{2, 112, 111}}, 100000, 100000},
      {{{7, 400, 400}, {9, 140, 110}}, 100.0f / 30.0f, 0},  // the nearer one
      {{{3, 80, 110}, {5, 140, 110}}, -100.0f / 30.0f, 0},  // of equals, the first
  };
  for (const Case& c : cases) {
    Row row;
    row.centreX = 110;
    row.centreY = 110;
    auto e = MakeEnemy(row);
    for (int i = 0; i < 20; ++i) e->SetBlackHole(i, 50000, 50000);
    for (const Hole& h : c.holes) e->SetBlackHole(h.i, h.x, h.y);
    e->ComputePull();
    EXPECT_NEAR(e->pullX, c.pullX, 1e-4) << c.holes[0].x << "," << c.holes[0].y;
    EXPECT_NEAR(e->pullY, c.pullY, 1e-4) << c.holes[0].x << "," << c.holes[0].y;
  }
}

// ---- drawing

// A 20 x 20 picture in the scratch folder, so that loads give real handles.
class EnemyDrawTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    ASSERT_EQ(det::WriteTestPicture("data/ball.png", 20, 20), 0);
    ASSERT_EQ(det::WriteTestPicture("data/エフェクト/煙1.png", 20, 20), 0);
    ball = LoadGraph("data/ball.png", 0);
    det::ClearCalls();
  }

  std::unique_ptr<Probe> MakeDrawn(const Row& row, float scrollX, float scrollY) {
    auto e = MakeEnemy(row);
    e->SetImage(&ball);
    e->SetScroll(scrollX, scrollY);
    return e;
  }

  // The drawing calls, named with their arguments.
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const det::Call& call : det::Calls()) {
      if (call.name.rfind("Draw", 0) == 0 || call.name.rfind("Set", 0) == 0) names.push_back(call.name);
    }
    return names;
  }

  int ball = -1;
};

TEST_F(EnemyDrawTest, UnscaledBallIsDrawnAtItsTruncatedCornerInsideTheField) {
  struct Case {
    float cornerX, cornerY;
    float scrollX, scrollY;
    bool drawn;
    int sx, sy;
  };
  const Case cases[] = {
      {75.9f, 300, 0, 0, true, 75, 300},    {960, 700, 0, 0, true, 960, 700},
      {960.5f, 300, 0, 0, false, 0, 0},     {300, 99.9f, 0, 0, false, 0, 0},
      {1300, 900, 400, 250, true, 900, 650}, {100, 300, 50, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    det::ClearCalls();
    Row row;
    row.centreX = c.cornerX + 10;
    row.centreY = c.cornerY + 10;
    auto e = MakeDrawn(row, c.scrollX, c.scrollY);
    e->Draw();
    const std::vector<det::Call> draws = det::CallsNamed("DrawGraph");
    ASSERT_EQ(draws.size(), c.drawn ? 1u : 0u) << c.cornerX << "," << c.cornerY;
    EXPECT_TRUE(det::CallsNamed("DrawRotaGraph").empty());
    if (!c.drawn) continue;
    EXPECT_EQ(draws[0].args, (std::vector<double>{double(c.sx), double(c.sy), double(ball), 1}));
    EXPECT_EQ(draws[0].bright[0], 255);
  }
}

TEST_F(EnemyDrawTest, ScaledBallIsDrawnAboutItsCentreWithSmoothing) {
  struct Case {
    int stage;
    int kind;
    float scale;
    float centreX, centreY;
    bool drawn;
    double drawScale;
  };
  const Case cases[] = {
      {2, 0, 2.0f, 300, 400, true, 2.0},
      {2, 0, 0.5f, 300.7f, 400, true, 0.5},
      {50, 15, 3.0f, 300, 400, true, 1.0},  // the big ball of the last stage has its own picture
      {50, 20, 3.0f, 300, 400, true, 3.0},
      {2, 0, 2.0f, 60, 400, false, 0},  // corner at 40: outside, smoothing still toggled
  };
  for (const Case& c : cases) {
    det::ClearCalls();
    Row row;
    row.stage = c.stage;
    row.scale = c.scale;
    row.centreX = c.centreX;
    row.centreY = c.centreY;
    auto e = MakeDrawn(row, 0, 0);
    e->SetKind(c.kind);
    e->Draw();
    std::vector<std::string> want = {"SetDrawMode", "SetDrawMode"};
    if (c.drawn) want.insert(want.begin() + 1, "DrawRotaGraph");
    EXPECT_EQ(Names(), want) << c.stage << " " << c.scale;
    const std::vector<det::Call> modes = det::CallsNamed("SetDrawMode");
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0].args[0], 1);
    EXPECT_EQ(modes[1].args[0], 0);
    if (!c.drawn) continue;
    const det::Call rota = det::CallsNamed("DrawRotaGraph")[0];
    // The centre stays where the row put it.
    EXPECT_EQ(rota.args, (std::vector<double>{double(int(c.centreX)), double(int(c.centreY)), c.drawScale,
                                             0, double(ball), 1, 0}));
    EXPECT_EQ(rota.drawMode, 1);
  }
}

TEST_F(EnemyDrawTest, DimmedBallIsDrawnDarkAndTheBrightnessRestored) {
  for (float scale : {1.0f, 2.0f}) {
    det::ClearCalls();
    Row row;
    row.scale = scale;
    auto e = MakeDrawn(row, 0, 0);
    e->SetDimmed(1);
    e->SetVisible(0);
    e->Draw();
    const std::vector<det::Call> brights = det::CallsNamed("SetDrawBright");
    ASSERT_EQ(brights.size(), 2u) << scale;
    EXPECT_EQ(brights[0].args, (std::vector<double>{80, 80, 80}));
    EXPECT_EQ(brights[1].args, (std::vector<double>{255, 255, 255}));
    const char* name = scale == 1.0f ? "DrawGraph" : "DrawRotaGraph";
    const std::vector<det::Call> draws = det::CallsNamed(name);
    ASSERT_EQ(draws.size(), 1u) << scale;
    EXPECT_EQ(draws[0].bright[0], 80);
    EXPECT_EQ(draws[0].bright[2], 80);
    EXPECT_EQ(Names().back(), "SetDrawBright");
  }
}

TEST_F(EnemyDrawTest, ChaserLeavesThreeShrinkingSmokePuffs) {
  Row row;
  row.stage = 46;
  row.pattern = 230;
  row.rows = 40;
  row.cols = 60;
  row.centreX = 410;
  row.centreY = 310;  // corner (400, 300)
  auto e = MakeDrawn(row, 100, 50);
  ASSERT_EQ(det::CallsNamed("LoadGraph").size(), 1u);
  det::ClearCalls();
  for (int i = 0; i < 4; ++i) e->Draw();
  // Fourth call: puff 1 is due next and is not drawn.
  std::vector<det::Call> puffs = det::CallsNamed("DrawRotaGraph");
  ASSERT_EQ(puffs.size(), 3u + 3u + 3u + 2u);
  det::ClearCalls();
  e->x = 420;  // puff 1 is laid where the ball is now
  e->y = 330;
  e->Draw();
  puffs = det::CallsNamed("DrawRotaGraph");
  ASSERT_EQ(puffs.size(), 3u);
  struct Puff {
    double x, y, scale;
  };
  const Puff want[] = {
      {400 + 10 - 100, 300 + 10 - 50, 1 - 5 / 50.0},  // laid 5 frames ago
      {420 + 5 - 100, 330 + 5 - 50, 1 - 1 / 50.0},    // just laid
      {400 + 15 - 100, 300 + 15 - 50, 1 - 9 / 50.0},  // not laid yet: starts on the chaser
  };
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(puffs[i].args[0], want[i].x) << i;
    EXPECT_EQ(puffs[i].args[1], want[i].y) << i;
    EXPECT_NEAR(puffs[i].args[2], want[i].scale, 1e-9) << i;
    EXPECT_EQ(puffs[i].args[3], 0) << i;
    EXPECT_EQ(puffs[i].file.find("煙1.png") != std::string::npos, true) << puffs[i].file;
  }
}

}  // namespace
