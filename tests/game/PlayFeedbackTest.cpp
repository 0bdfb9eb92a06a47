// What the play screen adds over a finished frame: the clear banner with the
// way on, and the burst at the spot of a miss with the ring at home.
#include <string>
#include <vector>

#include "GameWorld.h"
#include "game/Options.h"
#include "objects/Player.h"
#include "platform/deterministic/Deterministic.h"
#include "platform/Platform.h"

namespace {

constexpr int kUfoHalf = 8;
constexpr int kHomeX = 60 + 30 * 5 + 4;
constexpr int kHomeY = 100 + 30 * 5 + 7;

class PlayFeedbackTest : public GameWorld {
 protected:
  // The UFO starts in cell (row 5, column 5); a goal or a block two cells to its right.
  void Stage(int stage, bool goal) {
    AllPictures();
    StageFile("start", stage, {"5,5,1"});
    StageFile("goal", stage, goal ? std::vector<std::string>{"7,5,0"} : std::vector<std::string>{});
    StageFile("block", stage, goal ? std::vector<std::string>{} : std::vector<std::string>{BlockRecord(0, 7, 5)});
    SaveSlot(0, std::vector<int>(50, 0));
  }
  // One frame recorded alone.
  void RecordedFrame(const std::vector<int>& keys = {}) {
    det::ClearCalls();
    Frame(keys);
  }
  // Steers right until the frame's outcome is `outcome`, recording that frame alone.
  void SteerUntil(int outcome) {
    for (int i = 0; i < 400; ++i) {
      RecordedFrame({KEY_INPUT_RIGHT});
      if (game->GetFrameResult() == outcome) return;
    }
    FAIL() << "outcome " << outcome << " never came";
  }
  static std::vector<det::Call> Drawn(const std::string& file) {
    std::vector<det::Call> drawn;
    for (const det::Call& call : det::Calls())
      if (call.name.rfind("Draw", 0) == 0 && call.file == file) drawn.push_back(call);
    return drawn;
  }
  // The hints' letters drawn, spaces left out, a pad button as "[cell]".
  static std::string Spelled() {
    std::string spelled;
    for (const det::Call& call : det::Calls()) {
      if (call.name != "DrawGraph") continue;
      if (call.file == "data/操作/文字.png") spelled += static_cast<char>(' ' + call.cell);
      if (call.file == "data/操作/ボタン.png") spelled += '[' + std::to_string(call.cell) + ']';
    }
    return spelled;
  }
  static std::string LastDrawnFile() {
    std::string last;
    for (const det::Call& call : det::Calls())
      if (call.name.rfind("Draw", 0) == 0) last = call.file;
    return last;
  }
};

TEST_F(PlayFeedbackTest, ClearBannerFromTheClearFrameAndTheWayOnOnceEnterLeadsOn) {
  struct Case {
    int stage;
    const char* prompt;
  } cases[] = {{1, "data/メッセージ/次へ.png"}, {50, "data/メッセージ/エンディングへ.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    Stage(c.stage, true);
    Start(c.stage);
    Frames(70);
    RecordedFrame();
    EXPECT_TRUE(Drawn("data/メッセージ/クリア.png").empty());  // not before the clear
    SteerUntil(1);
    ASSERT_EQ(game->GetClearFrames(), 1);
    EXPECT_EQ(Drawn("data/メッセージ/クリア.png").size(), 1u);
    EXPECT_TRUE(Drawn(c.prompt).empty());
    while (game->GetClearFrames() < 99) Frame();
    RecordedFrame();
    ASSERT_EQ(game->GetClearFrames(), 100);
    EXPECT_EQ(Drawn("data/メッセージ/クリア.png").size(), 1u);
    ASSERT_EQ(Drawn(c.prompt).size(), 1u);
    EXPECT_EQ(LastDrawnFile(), c.prompt);
    // and the very next press of Enter goes on
    RecordedFrame({KEY_INPUT_RETURN});
    EXPECT_TRUE(game->GetStage() == 2 || game->GetNextScene() == 4);
  }
}

TEST_F(PlayFeedbackTest, ClearBannerStaysOffTheUfo) {
  Stage(1, true);
  Start(1);
  Frames(70);
  SteerUntil(1);
  const auto banner = Drawn("data/メッセージ/クリア.png");
  ASSERT_EQ(banner.size(), 1u);
  const double ufoY = game->GetPlayer()->GetY() - game->GetPlayer()->GetScrollY();
  const double half = 84 / 2.0;
  EXPECT_TRUE(banner[0].args[1] - half > ufoY + 40 || banner[0].args[1] + half < ufoY - 40);
}

TEST_F(PlayFeedbackTest, BurstOnTheFrameOfAHitAtItsSpotAndARingAtHome) {
  Stage(1, false);
  Start(1);
  Frames(70);
  float before = 0;
  for (int i = 0; i < 400 && game->GetFrameResult() != -1; ++i) {
    before = game->GetPlayer()->GetX();
    RecordedFrame({KEY_INPUT_RIGHT});
  }
  ASSERT_EQ(game->GetFrameResult(), -1);
  ASSERT_EQ(game->GetPlayer()->GetX(), kHomeX);  // the UFO is home already
  const auto burst = Drawn("data/エフェクト/爆発.png");
  ASSERT_EQ(burst.size(), 1u);
  EXPECT_EQ(burst[0].cell, 0);
  // at the UFO's centre where it touched the block, one step on from the frame before
  EXPECT_GE(burst[0].args[0], before + kUfoHalf);
  EXPECT_LE(burst[0].args[0], before + 2 + kUfoHalf);
  EXPECT_EQ(burst[0].args[1], kHomeY + kUfoHalf);
  const auto ring = Drawn("data/エフェクト/帰還.png");
  ASSERT_EQ(ring.size(), 1u);
  EXPECT_EQ(ring[0].args[0], kHomeX + kUfoHalf);
  EXPECT_EQ(ring[0].args[1], kHomeY + kUfoHalf);

  // The burst plays out during the wait at home, and is gone once the UFO moves again.
  int lastCell = 0;
  for (int tick = 1; tick < 30; ++tick) {
    RecordedFrame();
    for (const det::Call& call : Drawn("data/エフェクト/爆発.png")) lastCell = call.cell;
  }
  EXPECT_EQ(lastCell, 5);
  RecordedFrame();
  EXPECT_TRUE(Drawn("data/エフェクト/爆発.png").empty());
  EXPECT_TRUE(Drawn("data/エフェクト/帰還.png").empty());
}

// A miss by the clock says so through the wait at home, without a burst; a
// hit shows no such banner.
TEST_F(PlayFeedbackTest, TimeUpBannerThroughTheWaitAfterATimeOutOnly) {
  const std::string banner = "data/メッセージ/タイムアップ.png";
  const std::string burst = "data/エフェクト/爆発.png";
  for (const bool byTime : {true, false}) {
    SCOPED_TRACE(byTime ? "time out" : "hit");
    Stage(1, false);
    TimeLimits({byTime ? 1 : 60});
    Start(1);
    Frames(70);
    if (byTime) {
      for (int i = 0; i < 200 && game->GetFrameResult() != -1; ++i) RecordedFrame();
      ASSERT_EQ(game->GetFrameResult(), -1);
    } else {
      SteerUntil(-1);
    }
    EXPECT_EQ(Drawn(banner).size(), byTime ? 1u : 0u);
    EXPECT_EQ(Drawn(burst).size(), byTime ? 0u : 1u);
    int shown = static_cast<int>(Drawn(banner).size());
    for (int tick = 1; tick < 30; ++tick) {
      RecordedFrame();
      shown += static_cast<int>(Drawn(banner).size());
      if (byTime) {
        EXPECT_EQ(LastDrawnFile(), banner) << "tick " << tick;
      }
    }
    EXPECT_EQ(shown, byTime ? 30 : 0);
    RecordedFrame();
    EXPECT_TRUE(Drawn(banner).empty());
  }
}

TEST_F(PlayFeedbackTest, PausePanelIsNotCoveredByTheBurst) {
  Stage(1, false);
  Start(1);
  Frames(70);
  SteerUntil(-1);
  det::ClearCalls();
  game->Draw(1);
  EXPECT_TRUE(Drawn("data/エフェクト/爆発.png").empty());
}

}  // namespace

// The stages that first ask for the fast and the slow move name its key on a
// plate over their start sequence and the wait before the UFO may move, last
// in the frame; once it may move the hint is gone, and other stages show none.
TEST_F(PlayFeedbackTest, StartHintNamesTheNewMoveUntilTheUfoMayMove) {
  const std::string plate = "data/メッセージ/ヒント枠.png";
  struct Case {
    int stage;
    const char* hint;  // the letters drawn, spaces left out
  } cases[] = {{7, "Z:holdforthefastmove"}, {8, "X:holdfortheslowmove"}, {6, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    Stage(c.stage, true);
    Start(c.stage);
    game->SetComfort(Options::Defaults());
    for (int frame = 1; frame <= 130; ++frame) {
      RecordedFrame();
      const bool shown = *c.hint != 0 && frame < 100;  // 70 frames of start sequence, then a wait of 30
      ASSERT_EQ(Drawn(plate).size(), shown ? 1u : 0u) << "frame " << frame;
      ASSERT_EQ(Spelled(), shown ? c.hint : "") << "frame " << frame;
      if (shown) {
        ASSERT_EQ(LastDrawnFile(), "data/操作/文字.png") << "frame " << frame;
      }
    }
  }
}

// The key as bound now, or the pad's own button while the pad was used last.
TEST_F(PlayFeedbackTest, StartHintNamesTheBoundKeyOfTheDeviceUsedLast) {
  const int v = KeyFromName("V");
  struct Case {
    int stage;
    int input;       // the move's input, rebound to V and the right shoulder when `rebound`
    bool rebound;
    int family;      // the pad used last, PAD_FAMILY_NONE: the keyboard
    const char* hint;
  } cases[] = {
      {7, 4, true, PAD_FAMILY_NONE, "V:holdforthefastmove"},
      {7, 4, false, PAD_FAMILY_LETTERS, "[13]:holdforthefastmove"},   // east, second family
      {8, 5, false, PAD_FAMILY_SHAPES, "[26]:holdfortheslowmove"},    // west, third family
      {8, 5, true, PAD_FAMILY_GENERIC, "[7]:holdfortheslowmove"},     // right shoulder, first family
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    Stage(c.stage, true);
    int keys[4];
    SetInputKeys(c.input, keys, GetDefaultInputKeys(c.input, keys, 4));
    SetInputPadButtons(c.input, GetDefaultInputPadButtons(c.input));
    if (c.rebound) {
      SetInputKeys(c.input, &v, 1);
      SetInputPadButtons(c.input, PAD_BUTTON_RIGHT_SHOULDER);
    }
    det::UsePad(c.family);
    Start(c.stage);
    game->SetComfort(Options::Defaults());
    RecordedFrame();
    EXPECT_EQ(Spelled(), c.hint);
  }
}
