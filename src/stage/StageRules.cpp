/*
 * Holds the table of stages that differ from the default rules and finds the row for a stage
 * number. A compile-time check keeps the stage numbers unique and in range, and For relies on it
 * when it builds an index of row pointers on its first call. PictureOf then searches the row it is
 * called on for an enemy kind's own picture.
 */
#include "stage/StageRules.h"

#include <array>
#include <cstddef>
#include <iterator>

#include "stage/Geometry.h"

namespace {

using Picture = StageRules::Picture;
using Resets = StageRules::MissResets;

// The big stages: 40 rows of 60 columns, scrolled around the UFO.
constexpr int kBigRows = 40;
constexpr int kBigCols = 60;

// A row names only what differs; members left out keep the defaults from the class. Stage 13, for
// example, waits 20 frames but still has 20 rows and 30 columns. Designated initializers must
// follow the order in which the members are declared.
constexpr StageRules kRows[] = {
    {.stage = 1, .reboundLines = {.present = true, .x0 = 600, .x1 = 930, .y0 = 400, .y1 = 640}},
    {.stage = 10, .reboundLines = {.present = true, .x0 = 600, .x1 = 930, .y0 = 400, .y1 = 640}},
    {.stage = 13, .ufoWait = 20, .movesAfterClear = true},
    // Glass walls that give way for the UFO, and the cages of stage 30.
    {.stage = 24, .blocksLeave = {.frame = 800, .kind = 3}},
    {.stage = 25, .blocksLeave = {.frame = 150, .kind = 3}},
    {.stage = 29, .blocksLeave = {.frame = 430, .kind = 3}},
    {.stage = 30, .blocksLeave = {.frame = 430, .kind = -1}},
    {.stage = 36, .hiddenFar = {.first = 21, .end = 300, .range = 40}},
    {.stage = 41, .rows = kBigRows, .cols = kBigCols},
    {.stage = 42, .rows = kBigRows, .cols = kBigCols},
    {.stage = 43, .rows = kBigRows, .cols = kBigCols},
    {.stage = 44,
     .rows = kBigRows,
     .cols = kBigCols,
     .reboundLines = {.present = true, .horizontalLeftOf = 1060, .x0 = 1230, .x1 = 1740, .y0 = 220, .y1 = 1270}},
    {.stage = 45,
     .rows = kBigRows,
     .cols = kBigCols,
     .blocksLeave = {.frame = 800, .kind = 7},
     .pictures = {{.kind = 9, .picture = Picture::Ufo}}},
    {.stage = 46,
     .rows = kBigRows,
     .cols = kBigCols,
     .rival = {.kind = 10, .pattern = 230, .finishY = 130, .freezeFromY = 1270},
     .missResets = Resets::Enemies,
     .pictures = {{.kind = 10, .picture = Picture::Rival}}},
    {.stage = 47, .rows = kBigRows, .cols = kBigCols, .randomHomes = 9, .spotlight = true},
    {.stage = 48, .rows = kBigRows, .cols = kBigCols, .pushableKind = 8},
    {.stage = 49, .rows = kBigRows, .cols = kBigCols, .holes = true},
    // The long last stage runs only the 40 columns either side of the UFO.
    {.stage = 50,
     .rows = kBigRows,
     .cols = 930,
     .columnWindow = 40,
     .missResets = Resets::EnemiesAndWindowBlocks,
     .pictures = {{.kind = 15, .picture = Picture::BigBall, .unscaled = true},
                  {.kind = 20, .picture = Picture::TenthBall}}},
};

constexpr StageRules kDefault{};

// A second row for a stage would never be read; a row outside 1..50 neither.
constexpr bool OneRowPerStage() {
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    if (kRows[i].stage < 1 || kRows[i].stage > geo::kStageCount) return false;
    // Comparing with earlier rows only is enough to meet each pair once.
    for (std::size_t j = 0; j < i; ++j)
      if (kRows[j].stage == kRows[i].stage) return false;
  }
  return true;
}
// A bad table stops the build. For needs this, as it uses each row's stage number as an array
// index without testing it.
static_assert(OneRowPerStage());

}  // namespace

const StageRules& StageRules::For(int stage) {
  // Built once, on the first call. The extra element lets the stage number serve directly as the
  // index; slot 0 and stages without a row point to kDefault. The pointers stay valid because the
  // rows have static storage.
  static const std::array<const StageRules*, geo::kStageCount + 1> byStage = [] {
    std::array<const StageRules*, geo::kStageCount + 1> table{};
    table.fill(&kDefault);
    for (const StageRules& row : kRows) table[row.stage] = &row;
    return table;
  }();
  return stage >= 0 && stage <= geo::kStageCount ? *byStage[stage] : kDefault;
}

const StageRules::KindPicture& StageRules::PictureOf(int kind) const {
  static constexpr KindPicture kCommon{};
  // Slots left unfilled have Picture::None and are passed over. On stage 50, kind 20 skips the
  // first entry and returns the TenthBall one, while kind 3 matches neither and gets kCommon.
  for (const KindPicture& p : pictures)
    if (p.picture != Picture::None && p.kind == kind) return p;
  return kCommon;
}
