#pragma once
// What is special about each stage, one row per stage that has a rule of its
// own; every other stage plays by the default row. The columns:
//   rows, cols        grid size in cells
//   ufoWait           frames the UFO stands still after the start and each miss
//   movesAfterClear   the UFO keeps flying (and its result keeps counting) once cleared
//   columnWindow      > 0: only the columns this far either side of the UFO are run
//   randomHomes       > 0: the home is drawn among the first this many start
//                     entries, at the start and again after every miss
//   hiddenFar         enemies of an index range vanish when far from the UFO
//   rival             the racing ball: its kind, path pattern, finish line and
//                     the line below which the UFO freezes it
//   missResets        what a miss puts back besides the UFO
//   spotlight         the stage is dark but for a window around the UFO
//   holes             black holes pull the UFO and the balls; white holes are drawn
//   pushableKind      blocks of this kind move away when the UFO comes near
//   blocksLeave       at a fixed play frame the UFO's grid lets go of the blocks
//                     of one kind (-1 every kind); the balls still bounce off them
//   pictures          enemy kinds drawn with a picture of their own
//   reboundLines      how balls moving on a slant rebound off blocks

#include <limits>

class StageRules {
 public:
  // A picture some enemy kind shows on its stage instead of the common one.
  enum class Picture { None, Ufo, Rival, BigBall, TenthBall };
  struct KindPicture {
    int kind = -1;
    Picture picture = Picture::None;
    bool unscaled = false;  // drawn at its own size whatever the ball's scale
  };

  struct HiddenFar {
    int first = 0;  // enemy indexes first..end-1
    int end = 0;
    float range = 0;  // farther than this on either axis from the UFO: hidden
  };

  struct Rival {
    int kind = -1;               // -1: the stage has no rival
    int pattern = -1;            // the path it runs
    float finishY = 0;           // above this line it has won: a miss
    float freezeFromY = 0;       // while the UFO is this low, the rival stands
  };

  struct BlocksLeave {
    int frame = 0;  // play frame of the removal; 0: never
    int kind = -1;  // the kind that goes, -1 every kind
  };

  enum class MissResets { UfoOnly, Enemies, EnemiesAndWindowBlocks };

  // A ball moving on a slant that meets a block goes back horizontally when
  // left of `horizontalLeftOf`; otherwise it rebounds off the nearer of the
  // box's vertical (x0, x1) or horizontal (y0, y1) lines.
  struct ReboundLines {
    bool present = false;
    float horizontalLeftOf = -std::numeric_limits<float>::infinity();
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  };

  static constexpr int kPictureKinds = 2;

  int stage = 0;
  int rows = 20;
  int cols = 30;
  int ufoWait = 30;
  bool movesAfterClear = false;
  int columnWindow = 0;
  int randomHomes = 0;
  HiddenFar hiddenFar{};
  Rival rival{};
  MissResets missResets = MissResets::UfoOnly;
  bool spotlight = false;
  bool holes = false;
  int pushableKind = -1;
  BlocksLeave blocksLeave{};
  KindPicture pictures[kPictureKinds]{};
  ReboundLines reboundLines{};

  // The row of `stage`; the default row for a stage without rules of its own.
  static const StageRules& For(int stage);

  bool HasRival() const { return rival.kind >= 0; }
  // Whether a block of `kind` leaves the UFO's grid some time during play.
  bool BlockLeaves(int kind) const { return blocksLeave.frame > 0 && (blocksLeave.kind < 0 || blocksLeave.kind == kind); }
  bool HidesFarEnemies() const { return hiddenFar.end > hiddenFar.first; }
  // The picture of enemy `kind` on this stage (None: the common one).
  const KindPicture& PictureOf(int kind) const;
};
