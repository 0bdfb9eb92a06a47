/*
 * Plays an ending frame by frame and checks the next scene, the recorded drawing and sound calls,
 * and the live handle counts. Frames count from 1 after the build, so k updates bring the ending
 * to frame k. Long stretches run Update alone, and a frame goes through RunFrame where its
 * recorded calls are to be read.
 */
#include <algorithm>
#include <memory>
#include <set>

#include "ending/Ending.h"
#include "menus/ScreenFixture.h"

namespace {

class EndingTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    LayOutData();
  }

  // The slot's save file must be in place before this call, since a missing one has already
  // printed its read error when the ending is returned. Slots count from 0, so slot 1 goes with
  // save2.dat.
  std::unique_ptr<Ending> Build(int slot) {
    auto ending = std::make_unique<Ending>();
    ending->SetKey(&key);
    ending->SetSaveSlot(slot);
    ending->LoadResources();
    ending->Start();
    return ending;
  }

  // One frame as the application runs it; the record keeps only this frame.
  void RunFrame(Ending& ending, const std::vector<int>& down = {}) {
    det::ClearCalls();
    Frame(down);
    ending.Update();
    ending.Draw();
  }
};

TEST_F(EndingTest, EnterEndsTheRollFromFrame10801Only) {
  auto ending = Build(0);
  // Counted after the build, so the ending's own sounds are included and the end of the roll must
  // bring the count down by one.
  const int sounds = det::LiveSoundCount();
  RunFrame(*ending, {KEY_INPUT_RETURN});
  EXPECT_EQ(det::CallsNamed("PlaySoundMem").size(), 1u);
  det::ClearCalls();
  for (int f = 2; f <= 10800; f++) {
    Frame({KEY_INPUT_RETURN});
    ending->Update();
    ASSERT_EQ(ending->GetNextScene(), 5) << f;
  }
  RunFrame(*ending, {KEY_INPUT_RETURN});
  EXPECT_EQ(ending->GetFrame(), 10801);
  EXPECT_EQ(ending->GetNextScene(), 0);
  EXPECT_TRUE(det::CallsNamed("PlaySoundMem").empty());  // the song plays once
  EXPECT_EQ(det::LiveSoundCount(), sounds - 1);
}

TEST_F(EndingTest, EnterPromptShowsFromTheFrameEnterWorks) {
  auto ending = Build(0);
  // Leaves the ending at frame 10799, so the two drawn frames below are 10800 and 10801, one on
  // each side of the change.
  for (int f = 1; f < 10800; f++) ending->Update();
  RunFrame(*ending);
  EXPECT_EQ(ending->GetFrame(), 10800);
  EXPECT_TRUE(DrawsOf("DrawGraph", "enter.png").empty());
  RunFrame(*ending);
  const auto prompt = DrawsOf("DrawGraph", "enter.png");
  ASSERT_EQ(prompt.size(), 1u);
  // over the closing pictures, drawn last
  EXPECT_EQ(det::Calls().back().file, prompt[0].file);
}

TEST_F(EndingTest, ClearsOfTheSlotChooseScreenshotsAndTheClosingPicture) {
  struct Case {
    const char* name;
    int clears;  // -1: no save file
    bool congratulation;
    bool readError;
  };
  for (const Case& c : {Case{"all 50", 50, true, false}, Case{"49", 49, false, false},
                        Case{"no save file", -1, false, true}}) {
    SCOPED_TRACE(c.name);
    // Without this the file written for the case before would still be there when the case without
    // a save runs.
    std::filesystem::remove("save2.dat");
    if (c.clears >= 0) WriteSave(1, c.clears);
    det::ClearCalls();
    auto ending = Build(1);
    EXPECT_EQ(Printed("read error\n"), c.readError);
    // Drawing depends on the frame count alone: draw where memory i enters, and at 10701.
    std::set<std::string> screenshots;
    std::set<int> framedAtStart;
    for (int f = 1; f <= 10701; f++) {
      // Memory i, counted from 0, enters at 1301 + 170 * i, so the fiftieth enters at 1301 + 170 *
      // 49 = 9631.
      const bool entering = f >= 1301 && (f - 1301) % 170 == 0 && f <= 1301 + 170 * 49;
      if (!entering && f != 10701) {
        ending->Update();
        continue;
      }
      RunFrame(*ending);
      for (const det::Call& call : DrawsOf("DrawRotaGraph", ".jpg")) screenshots.insert(call.file);
      for (const det::Call& call : DrawsOf("DrawRotaGraph", "額縁.png")) {
        // At t = 1 the height is 900 - 1 / 1.5 = 899.33, cut to 899; one frame later it is already
        // 898.
        if (call.args.at(1) == 899) framedAtStart.insert(f);  // a memory's first frame: t = 1
      }
    }
    // The record still holds frame 10701, the last one the loop drew.
    EXPECT_EQ(DrawsOf("DrawGraph", "おめでとう.png").size(), c.congratulation ? 1u : 0u);
    EXPECT_EQ(DrawsOf("DrawGraph", "めざしてね.png").size(), c.congratulation ? 0u : 1u);
    EXPECT_EQ(DrawsOf("DrawGraph", "END.png").size(), 1u);
    EXPECT_EQ(static_cast<int>(screenshots.size()), std::max(c.clears, 0));
    EXPECT_EQ(framedAtStart.size(), 50u);
    if (c.clears == 49) {
      EXPECT_EQ(screenshots.count("data/スクリーンショット/拡大/50.jpg"), 0u);
    }
  }
}

TEST_F(EndingTest, BackgroundFadesInToBrightness155AndStays) {
  auto ending = Build(0);
  const std::set<int> checked = {1, 4, 400, 620, 9000};
  for (int f = 1; f <= 9000; f++) {
    if (checked.count(f) == 0) {
      ending->Update();
      continue;
    }
    RunFrame(*ending);
    auto background = DrawsOf("DrawGraph", "スタッフロール1.jpg");
    ASSERT_EQ(background.size(), 1u);
    // Whole-number division: frame 1 gives 0, frame 4 gives 1, frame 400 gives 100, and 620 is the
    // first frame to reach 155.
    const int expected = std::min(f / 4, 155);
    EXPECT_EQ(background[0].bright[0], expected) << f;
    EXPECT_EQ(background[0].bright[2], expected) << f;
    EXPECT_EQ(background[0].args.at(3), FALSE);
  }
}

TEST_F(EndingTest, MemoriesGrowThenShrinkAndCarryTheirNumbers) {
  auto ending = Build(0);
  struct Case {
    int frame;
    double scale;
    int y;
  };
  // memory 1: t = frame - 1300; the frame picture at y 900 - t / 1.5
  std::vector<Case> cases = {{2049, 0.9996, 400}, {2050, 1.0, 400}, {1301, 0.7004, 899}};
  int f = 0;
  // The ending only runs forward, so the cases must be visited in frame order.
  std::sort(cases.begin(), cases.end(), [](Case a, Case b) { return a.frame < b.frame; });
  for (Case c : cases) {
    while (f < c.frame) RunFrame(*ending), f++;
    bool found = false;
    for (const det::Call& call : DrawsOf("DrawRotaGraph", "額縁.png")) {
      if (call.args.at(0) != 300 || call.args.at(1) != c.y) continue;
      found = true;
      // While growing, the scale is 0.7 + 0.0004 * t: 0.7004 at t = 1, 0.9996 at t = 749 and 1.0
      // at t = 750.
      EXPECT_NEAR(call.args.at(2), c.scale, 1e-6) << c.frame;
      EXPECT_EQ(call.drawMode, 1);
    }
    EXPECT_TRUE(found) << c.frame;
  }
  // memory 10 (right column, x 600) enters at frame 2831, its number at y 963 - 1 / 1.6
  while (f < 2831) RunFrame(*ending), f++;
  std::set<std::pair<int, int>> digits;
  for (const det::Call& call : DrawsOf("DrawRotaGraph", "スタッフロール/数字.png")) {
    if (call.args.at(1) == 962) digits.insert({static_cast<int>(call.args.at(0)), call.cell});
  }
  // The two digits of 10 stand 5 pixels either side of x 600, and each digit's cell equals its
  // value.
  EXPECT_EQ(digits, (std::set<std::pair<int, int>>{{595, 1}, {605, 0}}));
}

TEST_F(EndingTest, RepeatedEndingsLeaveNoHandlesBehind) {
  const int graphs = det::LiveGraphCount();
  const int sounds = det::LiveSoundCount();
  for (int i = 0; i < 300; i++) {
    // Each ending is destroyed at the end of its turn, so its handles must be gone before the next
    // is built.
    auto ending = Build(i % 5);
    RunFrame(*ending);
  }
  EXPECT_EQ(det::LiveGraphCount(), graphs);
  EXPECT_EQ(det::LiveSoundCount(), sounds);
}

}  // namespace
