// A stage built from files in a data folder: the four files are found by
// stage number, missing files leave empty tables silently, and the markers
// are drawn only inside the visible field.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "stage/Stage.h"
#include "stage/StageFolder.h"

namespace {

class StageFiles : public StageFolder {};

TEST_F(StageFiles, BuildReadsTheFourFilesOfItsNumber) {
  // The header line is skipped, and cell (3, 5) becomes 3 * 30 + 60 = 150 and 5 * 30 + 100 = 250.
  WriteStageFile("start", 7, "col,row,kind\r\n3,5,1\r\n");
  // The last record has no line feed and is dropped, so the fourth goal's x stays 0 below.
  WriteStageFile("goal", 7, "col,row,link\n4,4,3\n20,9,3\n7,7,0\n10,2,0");
  // Enemy positions are in pixels, not cells: x is 15 + 60 = 75.
  WriteStageFile("enemy", 7, "h\n2,15,-20,1,10,1,2.9,0,0,0,0,0,0,0,0,0,0\n");
  // The file names column 29 before row 19, while the getters take the row first. This is the last
  // cell of a 20 x 30 grid.
  WriteStageFile("block", 7, "h\n4,29,19,2,0,30,0,-30,0,0,0,0,0,0\n");
  WriteStageFile("start", 8, "h\n9,9,9\n");  // another stage's file
  Stage stage(7);
  EXPECT_EQ(stage.Build(), 0);
  EXPECT_EQ(stage.GetStartX(0), 150);
  EXPECT_EQ(stage.GetStartY(0), 250);
  EXPECT_EQ(stage.GetStartKind(0), 1);
  EXPECT_EQ(stage.GetStartX(1), 0);
  const std::vector<int> goals = {stage.GetGoalX(0), stage.GetGoalY(0), stage.GetGoalLink(0),
                                  stage.GetGoalX(1), stage.GetGoalY(1), stage.GetGoalLink(1),
                                  stage.GetGoalX(2), stage.GetGoalY(2), stage.GetGoalLink(2),
                                  stage.GetGoalX(3)};
  EXPECT_EQ(goals, (std::vector<int>{180, 220, 3, 660, 370, 3, 270, 310, 0, 0}));
  ASSERT_EQ(stage.GetEnemyCount(), 1);
  EXPECT_EQ(stage.GetEnemyKind(0), 2);
  EXPECT_EQ(stage.GetEnemyX(0), 75.0f);
  EXPECT_EQ(stage.GetBlockPresent(19, 29), 1);
  EXPECT_EQ(stage.GetBlockKind(19, 29), 4);
  EXPECT_EQ(stage.GetBlockSpeed(19, 29), 2.0f);
  EXPECT_EQ(stage.GetBlockLegY0(19, 29), 30.0f);
  EXPECT_EQ(stage.GetBlockLegY1(19, 29), -30.0f);
}

// The grid size comes from the stage number alone, so stage 45 is 40 x 60 even with no file to
// read.
TEST_F(StageFiles, MissingFilesLeaveEmptyTablesWithoutAMessage) {
  Stage stage(45);
  EXPECT_EQ(stage.Build(), 0);
  EXPECT_EQ(stage.GetRows(), 40);
  EXPECT_EQ(stage.GetCols(), 60);
  EXPECT_EQ(stage.GetStartX(0), 0);
  EXPECT_EQ(stage.GetGoalX(0), 0);
  EXPECT_EQ(stage.GetEnemyCount(), 0);
  EXPECT_EQ(stage.GetBlockPresent(0, 0), 0);
  EXPECT_TRUE(det::CallsNamed("printfDx").empty());
  stage.DrawMarkers();
  EXPECT_TRUE(det::CallsNamed("DrawGraph").empty());
}

TEST_F(StageFiles, MarkerPicturesGoWithTheStage) {
  WriteMarkers();
  // Counted before the stage exists, so the checks see only the pictures this stage loads and
  // releases.
  const int before = det::LiveGraphCount();
  // Made with new so that the count can be read again right after the delete, inside the test.
  auto* stage = new Stage(3);
  stage->Build();
  // The 90 x 30 test picture gives three markers: start, goal and warp.
  EXPECT_EQ(det::LiveGraphCount(), before + 3);
  delete stage;
  EXPECT_EQ(det::LiveGraphCount(), before);
}

// The record is given in cells; the expected position is the cell's corner less the scroll. With
// `cell` at -1 the screen position is not looked at.
struct MarkerCase {
  const char* name;
  int stageNo;
  const char* file;    // "start" or "goal"
  const char* record;  // col,row,third
  float scrollX, scrollY;
  int cell;  // marker picture: 0 start, 1 goal, 2 warp; -1 when nothing is drawn
  int screenX, screenY;
};

void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }

class Markers : public StageFolder, public testing::WithParamInterface<MarkerCase> {};

TEST_P(Markers, AreDrawnOnlyWhenTheirWholeCellIsVisible) {
  const MarkerCase& c = GetParam();
  WriteMarkers();
  WriteStageFile(c.file, c.stageNo, std::string("h\n") + c.record + "\n");
  Stage stage(c.stageNo);
  stage.Build();
  stage.SetScroll(c.scrollX, c.scrollY);
  // Forgets the calls made while building, so that only drawing by DrawMarkers is counted.
  det::ClearCalls();
  EXPECT_EQ(stage.DrawMarkers(), 0);
  const std::vector<det::Call> draws = det::CallsNamed("DrawGraph");
  if (c.cell < 0) {
    EXPECT_TRUE(draws.empty());
    return;
  }
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].args[0], c.screenX);
  EXPECT_EQ(draws[0].args[1], c.screenY);
  // The fourth argument of DrawGraph is the transparency flag: markers are drawn opaque.
  EXPECT_EQ(draws[0].args[3], FALSE);
  EXPECT_EQ(draws[0].file, "data/ブロック/sgw.jpg");
  EXPECT_EQ(draws[0].cell, c.cell);
}

// A marker's corner must lie within x 60 to 930 and y 100 to 670. Column 31 is stored at 990:
// scroll 59 leaves 931, just outside, and 60 gives 930, drawn. Row 20 is stored at 700: scroll 29
// leaves 671, outside, while 30.5 gives 669.5, drawn at 669. Column -2 is stored as x = 0, the
// mark of an empty entry, so it is not drawn even though the scroll would bring it to 60.
INSTANTIATE_TEST_SUITE_P(
    Window, Markers,
    testing::Values(MarkerCase{"StartInLastColumn", 1, "start", "29,3,1", 0, 0, 0, 930, 190},
                    MarkerCase{"StartMarkerOnly", 1, "start", "0,0,0", 0, 0, 0, 60, 100},
                    MarkerCase{"GoalInLastRow", 1, "goal", "5,19,0", 0, 0, 1, 210, 670},
                    MarkerCase{"WarpOfPairFive", 1, "goal", "5,19,5", 0, 0, 2, 210, 670},
                    MarkerCase{"NoCornerAtXZero", 1, "start", "-2,3,1", -60, 0, -1, 0, 0},
                    MarkerCase{"LargeStageNotYetScrolledIn", 45, "start", "31,3,1", 59, 0, -1, 0, 0},
                    MarkerCase{"LargeStageScrolledIn", 45, "start", "31,3,1", 60, 0, 0, 930, 190},
                    MarkerCase{"LargeStageAtLeftEdge", 45, "start", "31,3,1", 930, 0, 0, 60, 190},
                    MarkerCase{"LargeStageScrolledPast", 45, "start", "31,3,1", 930.5f, 0, -1, 0, 0},
                    MarkerCase{"LargeStageBelowField", 45, "goal", "3,20,0", 0, 29, -1, 0, 0},
                    MarkerCase{"LargeStageScrolledDown", 45, "goal", "3,20,0", 0, 30.5f, 1, 150, 669}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
