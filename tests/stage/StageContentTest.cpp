// The shipped stages, read through the real stage reader: every stage has a
// start and a goal inside its grid, warps come in pairs, every catalogue
// pattern is used somewhere, and the stages with rules of their own carry
// the content those rules act on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "enemies/PatternCatalogue.h"
#include "stage/Stage.h"
#include "stage/StageFolder.h"

namespace {

// Absolute before any test changes the working folder: a cached build may name
// this file relative to the build folder.
const std::filesystem::path kShipped = std::filesystem::absolute(
    std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "assets" / "stages");

// Copies the shipped stage files into the scratch folder, so the tests build their stages from
// real content.
class StageContent : public StageFolder {
 protected:
  // The base set-up has to come first: it moves into the scratch folder, and WriteStageFile writes
  // relative to that. One unreadable file ends the set-up, and the test body then doesn't run.
  void SetUp() override {
    StageFolder::SetUp();
    for (const char* kind : {"start", "goal", "enemy", "block"}) {
      for (int no = 0; no <= 50; ++no) {
        const auto source = kShipped / kind / ("stage" + std::to_string(no) + ".csv");
        std::ifstream in(source, std::ios::binary);
        ASSERT_TRUE(in) << source;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        WriteStageFile(kind, no, bytes.str());
      }
    }
  }

  // Cells are 30 pixels wide and the grid's corner is at (60, 100). The lower bounds are tested on
  // x and y themselves because integer division rounds towards zero: x = 59 would give column 0,
  // as if it were inside.
  static bool InGrid(const Stage& stage, int x, int y) {
    const int c = (x - 60) / 30;
    const int r = (y - 100) / 30;
    return x >= 60 && y >= 100 && c < stage.GetCols() &&
           r < stage.GetRows();
  }

  // Takes pixels but asks by row, then column: (95, 140) is row 1, column 1. It checks no bounds
  // itself.
  static bool FreeCell(Stage& stage, int x, int y) {
    return stage.GetBlockPresent((y - 100) / 30, (x - 60) / 30) == 0;
  }
};

TEST_F(StageContent, EveryStageHasAStartAndAGoalOnFreeCellsAndPairedWarps) {
  for (int no = 0; no <= 50; ++no) {
    SCOPED_TRACE("stage " + std::to_string(no));
    Stage stage(no);
    stage.Build();
    int homes = 0;
    // An x of 0 ends the list, and at most 50 entries are read.
    for (int i = 0; i < 50 && stage.GetStartX(i) != 0; ++i) {
      // ASSERT, because FreeCell below would otherwise ask for a cell outside the grid.
      ASSERT_TRUE(InGrid(stage, stage.GetStartX(i), stage.GetStartY(i)));
      EXPECT_TRUE(FreeCell(stage, stage.GetStartX(i), stage.GetStartY(i)));
      homes += stage.GetStartKind(i) == 1 ? 1 : 0;
      // Stage 47 needs exactly nine starts: a tenth would reach i = 9 and fail here, while the
      // check after the loop wants index 8 filled.
      if (no == 47) {
        EXPECT_LT(i, 9);
      }
    }
    EXPECT_GE(homes, 1);
    if (no == 47) {
      EXPECT_NE(stage.GetStartX(8), 0);
    }
    int goals = 0;
    std::map<int, int> warps;
    for (int i = 0; i < 50 && stage.GetGoalX(i) != 0; ++i) {
      ASSERT_TRUE(InGrid(stage, stage.GetGoalX(i), stage.GetGoalY(i)));
      EXPECT_TRUE(FreeCell(stage, stage.GetGoalX(i), stage.GetGoalY(i)));
      // Link 0 is a plain goal. Other values are counted, and each must turn up exactly twice, so
      // a lone warp or a third one with the same link fails.
      if (stage.GetGoalLink(i) == 0) ++goals;
      else ++warps[stage.GetGoalLink(i)];
    }
    EXPECT_GE(goals, 1);
    for (const auto& [link, count] : warps) EXPECT_EQ(count, 2) << "warp " << link;
    EXPECT_LE(stage.GetEnemyCount(), 700);
  }
}

TEST_F(StageContent, EveryCataloguePatternIsUsedAndNoOtherNumber) {
  std::set<int> used;
  // Stage 0 is left out here, so a pattern found only there counts as unused.
  for (int no = 1; no <= 50; ++no) {
    Stage stage(no);
    stage.Build();
    for (int j = 0; j < stage.GetEnemyCount(); ++j) {
      EXPECT_TRUE(IsCataloguePattern(stage.GetEnemyPattern(j)))
          << "stage " << no << " enemy " << j << " pattern " << stage.GetEnemyPattern(j);
      used.insert(stage.GetEnemyPattern(j));
    }
  }
  for (int pattern : CataloguePatterns()) EXPECT_TRUE(used.count(pattern)) << "pattern " << pattern;
}

// What one stage must contain at the least. An empty list asks for nothing, so the row for stage
// 36 only demands 40 enemies.
struct RuleContent {
  int stage;
  std::vector<int> patterns;     // each used at least once
  std::vector<int> enemyKinds;   // each used at least once
  std::vector<int> blockKinds;   // each present at least once
  int minEnemies;
};

TEST_F(StageContent, StagesWithRulesOfTheirOwnCarryTheirContent) {
  const std::vector<RuleContent> cases = {
      {1, {1602, 10}, {}, {}, 3},
      {10, {1602, 10}, {}, {}, 3},
      {24, {}, {}, {3}, 1},
      {25, {}, {}, {3}, 1},
      {29, {}, {}, {3}, 1},
      {36, {}, {}, {}, 40},
      {41, {1611, 1612}, {}, {}, 1},
      {43, {1500}, {}, {}, 1},
      {44, {1601}, {}, {}, 1},
      {45, {}, {9}, {7}, 1},
      {46, {230}, {10}, {}, 1},
      {48, {}, {}, {8}, 1},
      {49, {661, 662, 663, 664, 665}, {}, {}, 1},
      {50, {730, 731, 732, 735, 900, 910, 935}, {15, 20}, {}, 200},
  };
  for (const RuleContent& rule : cases) {
    SCOPED_TRACE("stage " + std::to_string(rule.stage));
    Stage stage(rule.stage);
    stage.Build();
    std::set<int> patterns, kinds, blockKinds;
    for (int j = 0; j < stage.GetEnemyCount(); ++j) {
      patterns.insert(stage.GetEnemyPattern(j));
      kinds.insert(stage.GetEnemyKind(j));
    }
    for (int r = 0; r < stage.GetRows(); ++r) {
      for (int c = 0; c < stage.GetCols(); ++c) {
        // An empty cell's kind is not read, so a value left there can't stand in for a block that
        // is missing.
        if (stage.GetBlockPresent(r, c)) blockKinds.insert(stage.GetBlockKind(r, c));
      }
    }
    for (int p : rule.patterns) EXPECT_TRUE(patterns.count(p)) << "pattern " << p;
    for (int k : rule.enemyKinds) EXPECT_TRUE(kinds.count(k)) << "enemy kind " << k;
    for (int k : rule.blockKinds) EXPECT_TRUE(blockKinds.count(k)) << "block kind " << k;
    EXPECT_GE(stage.GetEnemyCount(), rule.minEnemies);
  }
}

}  // namespace
