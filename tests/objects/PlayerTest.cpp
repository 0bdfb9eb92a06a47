// The UFO: steering, stage bounds and scroll, goal and warp cells, hit tests
// against enemies and blocks, black holes and the trail.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "app/Key.h"
#include "enemies/Enemy.h"
#include "objects/Block.h"
#include "objects/Player.h"
#include "platform/deterministic/Deterministic.h"
#include "platform/Platform.h"
#include "platform/PlatformMode.h"

namespace {

// Opens the velocity and lock state that the frame leaves behind.
class ProbePlayer : public Player {
 public:
  using Player::Player;
  float Vx() const { return vx; }
  float Vy() const { return vy; }
};

// Each test builds its UFO as a local, while the fixture owns the Key, enemies and blocks the UFO
// points to. Locals go first, so these outlive the UFO.
class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPlatformMode(PlatformMode::Deterministic);
    det::Reset(1);
    DxLib_Init();
    key.Initialize();
  }
  void TearDown() override { DxLib_End(); }

  // Holds exactly these keys for the next frame and lets the Key read them.
  void Hold(std::initializer_list<int> codes) {
    // The state lasts until the next Hold, so several Update calls in a row see the same keys held
    // down.
    det::ReleaseAllKeys();
    for (int code : codes) det::SetKey(code, true);
    key.UpdateKeyboard();
    key.UpdatePad();
  }

  // A UFO on a stage of rows x cols cells, placed with its corner at (ux, uy).
  std::unique_ptr<ProbePlayer> MakePlayer(int stage, int rows, int cols, float ux, float uy) {
    auto p = std::make_unique<ProbePlayer>(stage);
    p->SetKey(&key);
    p->SetRows(rows);
    p->SetCols(cols);
    // Initialize puts the corner 4 right of and 7 below the home point, so these are taken off
    // first: a corner at (450, 400) needs home (446, 393).
    p->SetHome(ux - 4, uy - 7);
    p->Initialize();
    return p;
  }

  // A visible, moving enemy of radius 10 with its corner at (ex, ey).
  Enemy* AddEnemy(Player& p, int kind, float ex, float ey) {
    auto e = std::make_unique<Enemy>(1);
    e->SetKind(kind);
    e->SetX(ex + 10);  // the stage row gives the centre
    e->SetY(ey + 10);
    e->Initialize();
    // The current size is the next free index, so enemies are filed as 0, 1, 2 and so on, and
    // start at 0 again once the vector is cleared.
    p.SetEnemy(e.get(), static_cast<int>(enemies.size()));
    enemies.push_back(std::move(e));
    return enemies.back().get();
  }

  // A block filed under cell (r, c) of the UFO's grid.
  Block* AddBlock(Player& p, int r, int c) {
    auto b = std::make_unique<Block>();
    b->SetRow(r);
    b->SetCol(c);
    // Needs row and column set first, as the position comes from them: cell (10, 10) lies at x 60
    // + 10 * 30 = 360 and y 100 + 10 * 30 = 400.
    b->PlaceOnGrid();
    p.SetBlock(b.get(), r, c);
    blocks.push_back(std::move(b));
    return blocks.back().get();
  }

  Key key;
  // The UFO gets raw pointers from this vector and from blocks, so clear them only when that UFO
  // won't be updated again.
  std::vector<std::unique_ptr<Enemy>> enemies;
  std::vector<std::unique_ptr<Block>> blocks;
};

struct SteerCase {
  std::initializer_list<int> keys;
  float vx, vy;
};

// One direction moves 2 pixels a frame, a diagonal 1.4 on each axis. Z doubles this, X halves it,
// and both together cancel out. Opposite keys stop the UFO, even when a third direction is held:
// right with up and down gives no movement at all.
TEST_F(PlayerTest, InputCombinationsGiveFixedVelocities) {
  const int R = KEY_INPUT_RIGHT, L = KEY_INPUT_LEFT, U = KEY_INPUT_UP, D = KEY_INPUT_DOWN;
  const int Z = KEY_INPUT_Z, X = KEY_INPUT_X;
  const SteerCase cases[] = {
      {{}, 0, 0},
      {{R}, 2, 0},
      {{L}, -2, 0},
      {{U}, 0, -2},
      {{D}, 0, 2},
      {{R, U}, 1.4f, -1.4f},
      {{R, D}, 1.4f, 1.4f},
      {{L, U}, -1.4f, -1.4f},
      {{L, D}, -1.4f, 1.4f},
      {{R, U, Z}, 2.8f, -2.8f},
      {{R, U, X}, 0.7f, -0.7f},
      {{R, U, Z, X}, 1.4f, -1.4f},
      {{L, Z}, -4, 0},
      {{D, X}, 0, 1},
      {{L, R}, 0, 0},
      {{U, D}, 0, 0},
      {{R, U, D}, 0, 0},
      {{R, L, U, D, Z}, 0, 0},
      {{Z, X}, 0, 0},
  };
  for (const SteerCase& c : cases) {
    // A new UFO for each case keeps the start at (450, 400), so one frame of right, up and Z must
    // end at (452.8, 397.2).
    auto p = MakePlayer(1, 20, 30, 450, 400);
    Hold(c.keys);
    EXPECT_EQ(p->Update(), 0);
    EXPECT_FLOAT_EQ(p->Vx(), c.vx) << "case " << (&c - cases);
    EXPECT_FLOAT_EQ(p->Vy(), c.vy) << "case " << (&c - cases);
    EXPECT_FLOAT_EQ(p->GetX(), 450 + c.vx);
    EXPECT_FLOAT_EQ(p->GetY(), 400 + c.vy);
  }
}

struct ScrollCase {
  float x, y, scrollX, scrollY;
};

// The scroll is x - 510 and y - 400, held within 0..900 and 0..600. The upper limits are the stage
// size less the 900 x 600 field: 60 * 30 - 900 and 40 * 30 - 600. For example, x 600 scrolls by
// 90, while y 350 stays at 0.
TEST_F(PlayerTest, LargeStageScrollsWithinItsEdges) {
  const ScrollCase cases[] = {
      {60, 100, 0, 0},         {510, 400, 0, 0},       {600, 350, 90, 0},
      {1409, 999, 899, 599},   {1410, 1000, 900, 600}, {1844, 1284, 900, 600},
      {300, 1000, 0, 600},     {1500, 700, 900, 300},
  };
  for (const ScrollCase& c : cases) {
    auto p = MakePlayer(41, 40, 60, 300, 300);
    p->SetX(c.x);
    p->SetY(c.y);
    p->UpdateScroll();
    EXPECT_FLOAT_EQ(p->GetScrollX(), c.scrollX) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(p->GetScrollY(), c.scrollY) << c.x << "," << c.y;
  }
}

struct BoundsCase {
  int stage, rows, cols;
  std::initializer_list<int> keys;
  float x, y, scrollX, scrollY;
};

// The UFO is 16 pixels wide and high, so its corner stops at 960 - 16 = 944 and 700 - 16 = 684 on
// the small stage. On the large one it stops at 60 + 1800 - 16 = 1844 and 100 + 1200 - 16 = 1284.
TEST_F(PlayerTest, StaysInsideTheStage) {
  const int R = KEY_INPUT_RIGHT, L = KEY_INPUT_LEFT, U = KEY_INPUT_UP, D = KEY_INPUT_DOWN;
  const BoundsCase cases[] = {
      {1, 20, 30, {R, D, KEY_INPUT_Z}, 944, 684, 0, 0},
      {1, 20, 30, {L, U, KEY_INPUT_Z}, 60, 100, 0, 0},
      {41, 40, 60, {R, D, KEY_INPUT_Z}, 1844, 1284, 900, 600},
      {41, 40, 60, {L, U, KEY_INPUT_Z}, 60, 100, 0, 0},
  };
  for (const BoundsCase& c : cases) {
    auto p = MakePlayer(c.stage, c.rows, c.cols, 400, 300);
    // Enough frames for the longest way: 1444 pixels at 2.8 a frame take 516.
    for (int frame = 0; frame < 800; ++frame) {
      Hold(c.keys);
      p->Update();
    }
    EXPECT_FLOAT_EQ(p->GetX(), c.x);
    EXPECT_FLOAT_EQ(p->GetY(), c.y);
    EXPECT_FLOAT_EQ(p->GetScrollX(), c.scrollX);
    EXPECT_FLOAT_EQ(p->GetScrollY(), c.scrollY);
  }
}

struct TouchCase {
  float x, y;
  int result;
};

// The 30-pixel cell at (150, 250) is touched while the UFO's corner is within x 134..180 and y
// 234..280: 134 + 16 just meets the left edge and 180 is the right one. Update returns 1 for a
// reached goal.
TEST_F(PlayerTest, GoalCellCountsItsEdges) {
  const TouchCase cases[] = {
      {180, 280, 1}, {180.5f, 280, 0}, {180, 280.5f, 0}, {134, 234, 1},
      {133.5f, 250, 0}, {150, 233.5f, 0}, {160, 260, 1},
  };
  for (const TouchCase& c : cases) {
    auto p = MakePlayer(1, 20, 30, 400, 400);
    p->SetGoal(150, 250, 4);
    // The link belongs to the entry with the same index. Link 0 marks a goal, and two entries with
    // the same other link form a warp pair.
    p->SetGoalLink(0, 4);
    p->SetX(c.x);
    p->SetY(c.y);
    Hold({});
    EXPECT_EQ(p->Update(), c.result) << c.x << "," << c.y;
  }
}

TEST_F(PlayerTest, LowerGoalEntryDecidesBetweenTwoTouchedCells) {
  // A warp listed before a goal carries the UFO away; a goal listed first ends the stage.
  auto warpFirst = MakePlayer(1, 20, 30, 164, 264);
  warpFirst->SetGoal(150, 250, 0);
  warpFirst->SetGoalLink(2, 0);
  warpFirst->SetGoal(180, 280, 1);
  warpFirst->SetGoalLink(0, 1);
  warpFirst->SetGoal(600, 400, 2);
  warpFirst->SetGoalLink(2, 2);
  Hold({});
  EXPECT_EQ(warpFirst->Update(), 0);
  // A warp sets the UFO at the partner cell's corner plus 4 and 7, here (600, 400) to (604, 407).
  EXPECT_FLOAT_EQ(warpFirst->GetX(), 604);
  EXPECT_FLOAT_EQ(warpFirst->GetY(), 407);

  auto goalFirst = MakePlayer(1, 20, 30, 164, 264);
  goalFirst->SetGoal(180, 280, 0);
  goalFirst->SetGoalLink(0, 0);
  goalFirst->SetGoal(150, 250, 1);
  goalFirst->SetGoalLink(2, 1);
  goalFirst->SetGoal(600, 400, 2);
  goalFirst->SetGoalLink(2, 2);
  EXPECT_EQ(goalFirst->Update(), 1);

  // A warp cell without a partner does nothing.
  auto lonely = MakePlayer(1, 20, 30, 164, 264);
  lonely->SetGoal(150, 250, 0);
  lonely->SetGoalLink(5, 0);
  EXPECT_EQ(lonely->Update(), 0);
  EXPECT_FLOAT_EQ(lonely->GetX(), 164);
}

TEST_F(PlayerTest, WarpFreezesThenLocksUntilTheUfoLeavesEveryCell) {
  auto p = MakePlayer(1, 20, 30, 304, 307);
  p->SetGoal(300, 300, 0);  // A
  p->SetGoalLink(3, 0);
  p->SetGoal(600, 400, 1);  // B
  p->SetGoalLink(3, 1);

  Hold({KEY_INPUT_RIGHT});
  EXPECT_EQ(p->Update(), 0);
  EXPECT_FLOAT_EQ(p->GetX(), 604);
  EXPECT_FLOAT_EQ(p->GetY(), 407);

  // Right is still held from before the warp, so these 30 frames show that input is ignored. The
  // next one moves by 2.
  for (int frame = 1; frame <= 30; ++frame) {
    EXPECT_EQ(p->Update(), 0);
    ASSERT_FLOAT_EQ(p->GetX(), 604) << "frozen frame " << frame;
  }
  EXPECT_EQ(p->Update(), 0);
  EXPECT_FLOAT_EQ(p->GetX(), 606);

  // Turning back while still on B does not warp; leaving B and coming back does.
  Hold({KEY_INPUT_LEFT});
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(p->Update(), 0);
  // Five frames of 2 pixels lead from 606 to 596. The right side is then at 612, still over B,
  // which starts at 600.
  EXPECT_FLOAT_EQ(p->GetX(), 596);
  // B's right edge at 630 still counts as a touch, so the UFO must get past it, to 632, to free
  // the warp. One step left then puts it back on 630 and carries it to A.
  Hold({KEY_INPUT_RIGHT});
  while (p->GetX() <= 630) ASSERT_EQ(p->Update(), 0);
  EXPECT_FLOAT_EQ(p->GetY(), 407);
  Hold({KEY_INPUT_LEFT});
  EXPECT_EQ(p->Update(), 0);
  EXPECT_FLOAT_EQ(p->GetX(), 304);
  EXPECT_FLOAT_EQ(p->GetY(), 307);
}

TEST_F(PlayerTest, FrozenUfoCanStillBeHit) {
  auto p = MakePlayer(1, 20, 30, 304, 307);
  p->SetGoal(300, 300, 0);
  p->SetGoalLink(1, 0);
  p->SetGoal(600, 400, 1);
  p->SetGoalLink(1, 1);
  Hold({});
  ASSERT_EQ(p->Update(), 0);
  // The first Update warps and this one is a frozen frame, so the enemy added next meets a UFO
  // that can't move.
  ASSERT_EQ(p->Update(), 0);
  AddEnemy(*p, 0, 600, 400);
  EXPECT_EQ(p->Update(), -1);
}

// The UFO covers y 420..436, so it overlaps the block above 430 and the goal cell below it. Taking
// the block away without moving the UFO then lets the goal count.
TEST_F(PlayerTest, HitWinsOverGoalOnTheSameFrame) {
  auto p = MakePlayer(1, 20, 30, 365, 420);
  p->SetGoal(360, 430, 0);
  p->SetGoalLink(0, 0);
  AddBlock(*p, 10, 10);  // (360, 400), its bottom edge at 430
  Hold({});
  EXPECT_EQ(p->Update(), -1);
  p->SetBlock(nullptr, 10, 10);
  EXPECT_EQ(p->Update(), 1);
}

struct EnemyCase {
  int kind;
  float ex, ey;
  int visible;
  int result;
};

TEST_F(PlayerTest, HarmfulEnemiesHitAtTheirReach) {
  // The UFO's corner is (300, 300); corner plus radius (308, 308). An enemy of
  // radius 10 reaches it when its corner plus radius is at most 18 away.
  const EnemyCase cases[] = {
      {0, 316, 298, 1, -1},      {0, 316.01f, 298, 1, 0},  {0, 298, 280, 1, -1},
      {0, 298, 279.99f, 1, 0},   {9, 300, 300, 1, -1},     {10, 300, 300, 1, 0},
      {11, 300, 300, 1, 0},      {12, 300, 300, 1, 0},     {13, 300, 300, 1, 0},
      {14, 300, 300, 1, 0},      {15, 300, 300, 1, -1},    {0, 300, 300, 0, 0},
      {0, 310.7f, 310.7f, 1, -1},  // 12.7 away on both axes: 17.96
      {0, 310.8f, 310.8f, 1, 0},   // 12.8 away on both axes: 18.10
  };
  for (const EnemyCase& c : cases) {
    auto p = MakePlayer(1, 20, 30, 300, 300);
    Enemy* e = AddEnemy(*p, c.kind, 0, 0);
    // Set after Initialize, so these are the corner itself, without the radius that AddEnemy adds.
    e->SetX(c.ex);
    e->SetY(c.ey);
    e->SetVisible(c.visible);
    Hold({});
    EXPECT_EQ(p->Update(), c.result) << "kind " << c.kind << " at " << c.ex << "," << c.ey;
    enemies.clear();
  }
}

struct BlockCase {
  float x, y;
  int result;
};

// The UFO's 16-pixel square touches from 360 - 16 = 344 to 390 across and from 400 - 16 = 384 to
// 430 down. Both axes must touch, and a shared corner such as (344, 384) is enough.
TEST_F(PlayerTest, BlockTouchCountsExactEdges) {
  // Block filed under cell (10, 10): x 360..390, y 400..430.
  const BlockCase cases[] = {
      {344, 405, -1}, {343.9f, 405, 0}, {390, 405, -1}, {390.1f, 405, 0},
      {365, 384, -1}, {365, 383.9f, 0}, {365, 430, -1}, {365, 430.1f, 0},
      {344, 384, -1}, {390, 430, -1},   {343.9f, 384, 0},
  };
  for (const BlockCase& c : cases) {
    auto p = MakePlayer(1, 20, 30, 200, 200);
    AddBlock(*p, 10, 10);
    p->SetX(c.x);
    p->SetY(c.y);
    Hold({});
    EXPECT_EQ(p->Update(), c.result) << c.x << "," << c.y;
    blocks.clear();
  }
}

TEST_F(PlayerTest, BlockIsFoundThroughItsCellWhileMoving) {
  auto p = MakePlayer(1, 20, 30, 200, 200);
  Block* b = AddBlock(*p, 10, 10);
  // The block now covers x 374..404 and just meets the UFO at 404, which its resting place, ending
  // at 390, wouldn't reach. So the test uses the block's real position, while the cell only serves
  // to find it.
  b->SetX(374);  // travelling right, still filed under its old cell
  p->SetX(404);
  p->SetY(405);
  Hold({});
  EXPECT_EQ(p->Update(), -1);
  p->SetBlock(nullptr, 10, 10);
  EXPECT_EQ(p->Update(), 0);
  // The grid's outer cells are searched without leaving the grid.
  AddBlock(*p, 19, 29);
  // Cell (19, 29) covers x 930..960 and y 670..700, and this is the furthest corner the UFO can
  // reach.
  p->SetX(944);
  p->SetY(684);
  EXPECT_EQ(p->Update(), -1);
}

struct HoleCase {
  int stage;
  float ax, ay, bx, by;  // two holes, relative to the UFO's centre
  std::initializer_list<int> keys;
  float vx, vy;
};

// The nearest hole pulls along the line to it, and the pull adds to the steering. A hole at (30,
// 40) is 50 away and pulls with 2, split into 2 * 30 / 50 = 1.2 and 2 * 40 / 50 = 1.6. At distance
// 100 the pull is 1, and at 25 or 5 there is none.
TEST_F(PlayerTest, BlackHolesPullOnStage49Only) {
  const HoleCase cases[] = {
      {49, 30, 40, 900, 900, {}, 1.2f, 1.6f},
      {49, 30, 40, 900, 900, {KEY_INPUT_RIGHT}, 3.2f, 1.6f},
      {49, -50, 0, 900, 900, {KEY_INPUT_UP}, -2, -2},
      {49, 15, 20, 900, 900, {}, 0, 0},
      {49, 15, 20, 900, 900, {KEY_INPUT_RIGHT}, 2, 0},
      {49, 3, -4, 900, 900, {}, 0, 0},
      {49, 900, 900, 0, -100, {}, 0, -1},
      {49, 50, 0, -50, 0, {}, 2, 0},  // equally near: the first hole wins
      {48, 30, 40, 900, 900, {}, 0, 0},
  };
  for (const HoleCase& c : cases) {
    auto p = MakePlayer(c.stage, 40, 60, 600, 600);
    // Holes are measured from 7.5 pixels inside the corner, not the 8 used for enemies.
    const float cx = 607.5f, cy = 607.5f;
    // Parks all the holes far off, so that only the two set next can be nearest.
    for (int i = 0; i < 20; ++i) p->SetBlackHole(i, 5000, 5000);
    p->SetBlackHole(2, cx + c.ax, cy + c.ay);
    p->SetBlackHole(7, cx + c.bx, cy + c.by);
    Hold(c.keys);
    // Each step uses what the one before it left, from keys to direction to velocity, so the order
    // matters.
    p->ReadInput();
    p->ComputeDirection();
    p->ComputeVelocity();
    EXPECT_NEAR(p->Vx(), c.vx, 1e-5) << "case " << (&c - cases);
    EXPECT_NEAR(p->Vy(), c.vy, 1e-5) << "case " << (&c - cases);
  }
}

struct PuffCase {
  int call;                 // Draw calls so far, this one included
  double puff0, puff1, puff2;  // scales; 0 where the puff is not drawn
};

TEST_F(PlayerTest, DrawsThreePuffsAndTheUfo) {
  // The UFO rests at (300.7, 200.9): puffs at its corner plus 7, 5 and 10.
  int ufoImage = 42;
  auto p = MakePlayer(1, 20, 30, 300.7f, 200.9f);
  p->SetImage(&ufoImage);
  // The puffs repeat after 30 calls, so call 31 equals call 1. Puff 0 shrinks by 1/30 a call, from
  // 29/30 to 0 at call 30, while the others reach 0 at calls 10 and 20.
  const PuffCase cases[] = {
      {1, 29 / 30.0, 9 / 30.0, 19 / 30.0}, {10, 20 / 30.0, 0, 1 / 3.0},
      {11, 19 / 30.0, 4 / 3.0, 9 / 30.0}, {20, 10 / 30.0, 4 / 3.0, 0},
      {21, 9 / 30.0, 4 / 3.0, 5 / 3.0},   {30, 0, 1 / 3.0, 2 / 3.0},
      {31, 29 / 30.0, 9 / 30.0, 19 / 30.0},
  };
  int calls = 0;
  for (const PuffCase& c : cases) {
    // The count runs on from case to case, so the second case adds nine draws to the first.
    // Clearing before each one leaves only the last draw to check.
    for (; calls < c.call; ++calls) {
      det::ClearCalls();
      p->Draw();
    }
    double scales[3] = {0, 0, 0};
    for (const det::Call& call : det::CallsNamed("DrawRotaGraph")) {
      const double px = call.args[0];
      // Puffs are told apart by x: the corner 300.7 is cut to 300, then 7, 5 or 10 is added. With
      // the corner's y cut to 200, each puff's y is its x less 100.
      const int puff = px == 307 ? 0 : px == 305 ? 1 : px == 310 ? 2 : -1;
      ASSERT_GE(puff, 0) << "a puff at x " << px;
      EXPECT_EQ(call.args[1], px - 100) << "puff " << puff;
      scales[puff] = call.args[2];
    }
    EXPECT_NEAR(scales[0], c.puff0, 1e-9) << "call " << c.call;
    EXPECT_NEAR(scales[1], c.puff1, 1e-9) << "call " << c.call;
    EXPECT_NEAR(scales[2], c.puff2, 1e-9) << "call " << c.call;
    const std::vector<det::Call> ufo = det::CallsNamed("DrawGraph");
    ASSERT_EQ(ufo.size(), 1u);
    EXPECT_EQ(ufo[0].args, (std::vector<double>{300, 200, 42, 1}));
  }
}

}  // namespace
