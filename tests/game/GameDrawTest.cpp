// The play screen: drawing order, the display's digits, the spotlight of
// stage 47 and the character, read back from the recorded platform calls.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GameWorld.h"
#include "game/ClockWarning.h"
#include "game/Options.h"
#include "game/Spotlight.h"
#include "game/TimeDigits.h"
#include "platform/deterministic/Deterministic.h"
#include "platform/Platform.h"

namespace {

// Runs the real game on small hand-written stages and reads back the recorded platform calls to
// see which pictures were drawn, where and in what order. The order of set-up matters: pictures,
// time limits and stage files come first, then Start, then some frames, then det::ClearCalls, so
// that just the drawing under test is read. A frame is read in two halves split at its first
// DrawRectGraph: BeforeRestore gives the picture as the rules draw it, and the rest is the margins
// with whatever goes back over them. Digits, clock warning and spotlight window are also checked
// alone, without a game.
class GameDraw : public GameWorld {
 protected:
  // The start record is repeated `starts` times. Stage 47 picks its home at random among the first
  // nine records, so its tests pass 9 and fill all nine with one cell, which keeps the UFO's place
  // known.
  void StageWithEverything(int stage, const std::string& start, int starts = 1) {
    AllPictures();
    FakePicture("data/ブロック/sgw.jpg", 90, 30);
    FakePicture("data/エフェクト/光1.png", 20, 20);
    FakePicture("names.png", 370, 45);
    FakePicture("songs.png", 270, 30);
    for (int i = 0; i < 50; ++i) {
      stageNameImages[i] = LoadGraph("names.png");
      songNameImages[i] = LoadGraph("songs.png");
    }
    TimeLimits(std::vector<int>(50, 60));
    StageFile("start", stage, std::vector<std::string>(starts, start));
    StageFile("goal", stage, {"12,12,0"});
    // The fifth field is the enemy's movement pattern. The ring test further down writes 720 there
    // to get a ball that is dimmed before it shows.
    StageFile("enemy", stage, {"0,300,300,0,9999,1,0,0,0,0,0,0,0,0,0,0,0"});
    StageFile("block", stage, {BlockRecord(0, 10, 10)});
  }
  // DrawGraph calls of one picture file before the margins are drawn again: (x, y, cell) in order.
  static std::vector<std::vector<int>> Drawn(const std::string& file) {
    // A picture drawn whole is recorded with cell -1, so its expected row ends in -1; a digit cut
    // from a sheet ends in the digit itself.
    std::vector<std::vector<int>> drawn;
    for (const det::Call& call : BeforeRestore(det::Calls()))
      if (call.name == "DrawGraph" && call.file == file)
        drawn.push_back({static_cast<int>(call.args[0]), static_cast<int>(call.args[1]), call.cell});
    return drawn;
  }
  // The calls of a frame up to its first DrawRectGraph, which begins the margins drawn over it.
  static std::vector<det::Call> BeforeRestore(const std::vector<det::Call>& calls) {
    std::vector<det::Call> before;
    // When a frame has no DrawRectGraph, as on stage 0, the loop runs to the end and the whole
    // list counts as drawn before the margins.
    for (const det::Call& call : calls) {
      if (call.name == "DrawRectGraph") break;
      before.push_back(call);
    }
    return before;
  }
};

// What part of the screen a recorded call belongs to; "" for calls that draw nothing.
std::string Layer(const det::Call& call) {
  // The first argument tells the two uses apart: 50 darkens what is drawn next, and other values
  // count as the return to normal brightness.
  if (call.name == "SetDrawBright") return call.args[0] == 50 ? "dim" : "bright";
  if (call.name == "DrawBox") return "spotlight";
  // Both the margins and the frame's edge are drawn with DrawRectGraph, so the file decides: the
  // frame picture means the edge, anything else the backdrop in the margins.
  if (call.name == "DrawRectGraph") return call.file.find("background2") != std::string::npos ? "edge" : "margins";
  // rfind with position 0 is a test for names that start with "Draw". Calls without a file are
  // dropped too, which is why DrawBox has to be handled before this line.
  if (call.name.rfind("Draw", 0) != 0 || call.file.empty()) return "";
  // The first matching part wins, and it is looked for in the whole path, folder included. A new
  // picture whose path holds one of these parts falls into that layer without any change here.
  const std::pair<const char*, const char*> layers[] = {
      {"background1", "backdrop"}, {"background2", "frame"},   {"teststage", "frame"},
      {"star", "stars"},           {"ホール", "holes"},       {"sgw", "markers"},
      {"光1", "ufo"},              {"UFO", "ufo"},             {"enemy", "enemies"},
      {"block", "blocks"},         {"マスク", "spotlight"},   {"中断", "pause"},
      {"カーソル", "pause"},       {"ハイライト", "pause"},   {"キャラ", "character"},
  };
  for (const auto& [part, layer] : layers)
    if (call.file.find(part) != std::string::npos) return layer;
  // Pictures that match no part count as display, so an unexpected picture shows up in the order
  // test as an extra "hud" wherever it interrupts another layer.
  return "hud";
}

TEST_F(GameDraw, DrawsTheLayersInOrder) {
  struct Case {
    int stage;
    int paused;
    std::vector<std::string> layers;
  } cases[] = {
      {1, 1, {"dim", "backdrop", "frame", "stars", "hud", "markers", "ufo", "enemies", "blocks", "bright",
              "pause", "character", "dim", "margins", "edge", "hud", "bright"}},
      {49, 0, {"backdrop", "frame", "stars", "holes", "hud", "markers", "ufo", "enemies", "blocks",
               "character", "margins", "edge", "hud"}},
      {47, 0, {"backdrop", "frame", "stars", "hud", "markers", "ufo", "enemies", "blocks", "spotlight",
               "character", "margins", "edge", "hud"}},
      {0, 0, {"backdrop", "frame", "stars", "ufo"}},
  };
  // One frame is played and its calls are thrown away, so the list holds the explicit Draw alone.
  // That call is also what lets a case ask for the paused look.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    StageWithEverything(c.stage, "5,5,1", 9);
    Start(c.stage);
    Frame();
    det::ClearCalls();
    game->Draw(c.paused);
    std::vector<std::string> layers;
    for (const det::Call& call : det::Calls()) {
      const std::string layer = Layer(call);
      // Runs of calls in one layer shrink to a single entry, so the number of stars or blocks does
      // not matter. A layer that is left and entered again does appear twice, as "hud" does before
      // the markers and after the edge.
      if (!layer.empty() && (layers.empty() || layers.back() != layer)) layers.push_back(layer);
    }
    EXPECT_EQ(layers, c.layers);
  }
}

// Over the margins drawn again: the display as it was, and the character only
// when it reaches past the play area's edge (from the first column it does).
TEST_F(GameDraw, DisplayAndCharacterGoBackOverTheMargins) {
  struct Case {
    const char* start;
    bool characterAgain;
  } cases[] = {{"0,5,1", true}, {"10,5,1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    StageWithEverything(1, c.start);
    Start(1);
    Frame();
    det::ClearCalls();
    game->Draw(0);
    const std::vector<det::Call> all = det::Calls();
    const std::vector<det::Call> before = BeforeRestore(all);
    // The second half starts at the DrawRectGraph that ended the first one, so no call is lost or
    // counted twice.
    const std::vector<det::Call> after(all.begin() + static_cast<long>(before.size()), all.end());
    // Whole argument lists are compared, so what goes back over the margins must match the first
    // drawing in position and picture handle, and in order as well.
    const auto of = [](const std::vector<det::Call>& calls, const std::string& layer) {
      std::vector<std::vector<double>> drawn;
      for (const det::Call& call : calls)
        if (Layer(call) == layer) drawn.push_back(call.args);
      return drawn;
    };
    EXPECT_FALSE(of(before, "hud").empty());
    EXPECT_EQ(of(after, "hud"), of(before, "hud"));
    EXPECT_EQ(of(after, "character"), c.characterAgain ? of(before, "character") : of({}, "character"));
  }
}

TEST_F(GameDraw, EnemyPictureFollowsItsKindAndTheStagesOwnPictures) {
  struct Case {
    int stage, kind;
    std::string file;  // "" when the enemy has no picture
    int cell;
  } cases[] = {
      {1, 3, "data/ボール/enemy.png", 3},     {1, 9, "", -1},
      {45, 9, "data/ボール/UFO.png", -1},     {44, 9, "", -1},
      {46, 10, "data/ボール/UFO2.png", -1},   {46, 9, "data/ボール/UFO2.png", -1},
      {50, 15, "data/ボール/enemy_big.png", -1}, {50, 20, "data/ボール/enemy10.png", -1},
      {49, 15, "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + " kind " + std::to_string(c.kind));
    StageWithEverything(c.stage, "5,5,1");
    // The kind under test takes the place of the enemy that StageWithEverything wrote; it has to
    // be in the file before Start.
    StageFile("enemy", c.stage, {std::to_string(c.kind) + ",300,300,0,9999,1,0,0,0,0,0,0,0,0,0,0,0"});
    Start(c.stage);
    Frame();
    det::ClearCalls();
    game->Draw(0);
    std::vector<std::pair<std::string, int>> drawn;  // enemy pictures, the UFO's own left out
    for (const det::Call& call : det::Calls()) {
      if (call.name.rfind("Draw", 0) != 0 || call.file.find("ボール") == std::string::npos) continue;
      // The UFO starts in column 5, row 5, so it is drawn at 60 + 30 x 5 + 4 = 214 and 100 + 30 x
      // 5 + 7 = 257. It is left out by position and not by file, because on stage 45 an enemy of
      // kind 9 uses UFO.png itself.
      if (call.name == "DrawGraph" && call.args[0] == 214 && call.args[1] == 257) continue;
      drawn.emplace_back(call.file, call.cell);
    }
    if (c.file.empty()) {
      EXPECT_TRUE(drawn.empty());
    } else {
      EXPECT_EQ(drawn, (std::vector<std::pair<std::string, int>>{{c.file, c.cell}}));
    }
  }
}

// A limit of 60 shows 59.96 as 0 5 9 9. A limit of 1500 leaves 1499.96, whose hundreds come to 14:
// there is no such digit, and the call is recorded with cell -1. A limit of 0 means no clock, so
// neither digits, clock picture nor decimal point are drawn.
TEST_F(GameDraw, RemainingTimeDigits) {
  struct Case {
    int limit;
    std::vector<int> cells;  // hundreds, tens, units, tenths of limit - 0.04; -1: no picture
  } cases[] = {{60, {0, 5, 9, 9}}, {1500, {-1, 9, 9, 9}}, {0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    AllPictures();
    TimeLimits({c.limit});
    StageFile("start", 1, {"5,5,1"});
    Start(1);
    Frames(68);
    // A frame reads the clock before it moves on. Frame 69 starts the count, then it and frame 70
    // add 20 ms each, so the next frame reads exactly 40 ms.
    Frames(2, {}, 20);  // the clock starts on the 69th frame
    det::ClearCalls();
    Frame();            // 40 ms later
    std::vector<int> cells;
    for (const det::Call& call : BeforeRestore(det::Calls())) {
      if (call.name != "DrawGraph") continue;
      const int x = static_cast<int>(call.args[0]);
      // The four digits are recognised by their places, from hundreds to tenths, and collected in
      // drawing order; the expected cells rely on that order.
      if (call.args[1] == 17 && (x == 775 || x == 820 || x == 865 || x == 930)) cells.push_back(call.cell);
    }
    EXPECT_EQ(cells, c.cells);
    const bool clock = !c.cells.empty();
    EXPECT_EQ(Drawn("data/背景/時計2.png").size(), clock ? 1u : 0u);
    const std::vector<std::vector<int>> point = {{912, 67, -1}};
    EXPECT_EQ(Drawn("data/背景/小数点.png"), clock ? point : std::vector<std::vector<int>>());
  }
}

// Cutting and rounding differ for 59.96, which must show as 59.9 and not 60.0, and for 123.45,
// whose tenths stay 4.
TEST(TimeDigits, CutsEachDigitTowardZero) {
  struct Case {
    float remaining;
    int hundreds, tens, units, tenths;
  } cases[] = {{59.96f, 0, 5, 9, 9}, {123.45f, 1, 2, 3, 4}, {0.0f, 0, 0, 0, 0}, {9.05f, 0, 0, 9, 0},
               {999.9f, 9, 9, 9, 9}};
  for (const Case& c : cases) {
    const TimeDigits d = TimeDigits::Of(c.remaining);
    EXPECT_EQ((std::vector<int>{d.hundreds, d.tens, d.units, d.tenths}),
              (std::vector<int>{c.hundreds, c.tens, c.units, c.tenths}))
        << c.remaining;
  }
}

// The time counts down, so the first half of a second is the one with a fraction of .5 or more:
// 4.99 and 4.5 warn, 4.49 does not. Exactly 5.0 is still outside the last five seconds.
TEST(ClockWarning, RedInTheFirstHalfOfEachOfTheLastFiveSeconds) {
  struct Case {
    float remaining;
    bool warns;
  } cases[] = {{60.0f, false}, {5.0f, false}, {4.99f, true}, {4.5f, true}, {4.49f, false},
               {0.6f, true}, {0.4f, false}, {0.0f, false}};
  for (const Case& c : cases) EXPECT_EQ(ClockWarning::Warns(c.remaining), c.warns) << c.remaining;
}

// The display as the rules draw it keeps its digits; the one drawn over the
// margins shows them red while the clock warns.
TEST_F(GameDraw, ClockDigitsTurnRedOverTheMarginsOnly) {
  const std::string plain = "data/背景/数字2.png";
  const std::string red = "data/背景/数字2赤.png";
  struct Case {
    int msPlayed;
    bool warns;
  } cases[] = {{4000, false}, {5200, true}, {5700, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msPlayed);
    AllPictures();
    TimeLimits({10});
    StageFile("start", 1, {"5,5,1"});
    Start(1);
    Frames(70);
    // The count starts on frame 69, so 32 ms have gone after frame 70. Adding 4000, 5200 or 5700
    // ms to a limit of 10 seconds leaves 5.968, 4.768 or 4.268 for the next frame, and only the
    // middle one warns.
    Frame({}, c.msPlayed);
    det::ClearCalls();
    Frame();
    const std::vector<det::Call> all = det::Calls();
    const std::vector<det::Call> before = BeforeRestore(all);
    const auto count = [](const std::vector<det::Call>& calls, const std::string& file, std::size_t from) {
      int n = 0;
      for (std::size_t i = from; i < calls.size(); ++i) n += calls[i].file == file;
      return n;
    };
    EXPECT_EQ(count(before, plain, 0), 4);
    EXPECT_EQ(count(before, red, 0), 0);
    EXPECT_EQ(count(all, red, before.size()), c.warns ? 4 : 0);
    EXPECT_EQ(count(all, plain, before.size()), c.warns ? 0 : 4);
  }
}

// The first digit stands at x 232 whether the number has one digit or two; a second goes to 275.
// Stage 7 gets no leading zero.
TEST_F(GameDraw, StageNumberDigits) {
  const std::map<int, std::vector<std::vector<int>>> cases = {
      {7, {{232, 10, 7}}}, {10, {{232, 10, 1}, {275, 10, 0}}}, {49, {{232, 10, 4}, {275, 10, 9}}}};
  for (const auto& [stage, digits] : cases) {
    SCOPED_TRACE(stage);
    AllPictures();
    Start(stage);
    det::ClearCalls();
    Frame();
    EXPECT_EQ(Drawn("data/背景/数字1.png"), digits);
  }
}

// The window is 120 pixels square about the centre and cut to the play area. For 71.5, 114.5 it
// spans 11.5 to 131.5 across: 48.5 columns lie left of x 60 and are cut to 48, and 71.5 remain and
// are cut to 71. At 950 the right edge 1010 is held at 960, which leaves 70 columns from 890.
TEST(Spotlight, ClipsTheWindowToThePlayArea) {
  struct Case {
    double cx, cy;
    Spotlight expected;
  } cases[] = {
      {510, 400, {0, 0, 120, 120, 450, 340}},
      {71.5, 114.5, {48, 45, 71, 74, 60, 100}},
      {950, 690, {0, 0, 70, 70, 890, 630}},
  };
  for (const Case& c : cases) {
    const Spotlight s = Spotlight::Around(c.cx, c.cy);
    const Spotlight& e = c.expected;
    EXPECT_EQ((std::vector<int>{s.cutLeft, s.cutTop, s.width, s.height, s.left, s.top}),
              (std::vector<int>{e.cutLeft, e.cutTop, e.width, e.height, e.left, e.top}))
        << c.cx << "," << c.cy;
  }
}

TEST_F(GameDraw, SpotlightCoversThePlayAreaExactlyOnceAndKeepsNoOldParts) {
  StageWithEverything(47, "0,0,1", 9);  // the UFO in the top-left corner
  Start(47);
  Frame();
  // The count of live pictures must stand still over twenty more frames: a mask part cut for one
  // frame and kept after it would make the count grow.
  const int live = det::LiveGraphCount();
  Frames(20);
  EXPECT_EQ(det::LiveGraphCount(), live);

  det::ClearCalls();
  game->Draw(0);
  std::vector<int> cover(900 * 600, 0);
  // Right and bottom edges are exclusive, so parts that touch do not overlap. The ASSERTs leave
  // only this lambda, but that is enough to keep a part outside the play area from writing past
  // the end of `cover`.
  auto paint = [&](int x1, int y1, int x2, int y2) {
    ASSERT_LE(60, x1);
    ASSERT_LE(x2, 960);
    ASSERT_LE(100, y1);
    ASSERT_LE(y2, 700);
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) cover[(y - 100) * 900 + (x - 60)] += 1;
  };
  int parts = 0;
  for (const det::Call& call : det::Calls()) {
    if (call.name == "DrawBox") {
      paint(static_cast<int>(call.args[0]), static_cast<int>(call.args[1]), static_cast<int>(call.args[2]),
            static_cast<int>(call.args[3]));
    } else if (call.name == "DrawGraph" && call.file.find("マスク") != std::string::npos) {
      int w = 0, h = 0;
      // The part's size comes from the handle that was drawn. In the corner the window loses
      // pixels on both axes, so both sides must be under 120.
      ASSERT_EQ(GetGraphSize(static_cast<int>(call.args[2]), &w, &h), 0);
      EXPECT_LT(w, 120);
      EXPECT_LT(h, 120);
      const int x = static_cast<int>(call.args[0]), y = static_cast<int>(call.args[1]);
      paint(x, y, x + w, y + h);
      ++parts;
    }
  }
  EXPECT_EQ(parts, 1);
  // A 0 is a gap that would show the stage through the dark, a 2 an overlap of two parts.
  for (size_t i = 0; i < cover.size(); ++i) ASSERT_EQ(cover[i], 1) << "pixel " << i;
}

TEST_F(GameDraw, CharacterTurnsTowardTheStageFromTheEdgeColumns) {
  struct Case {
    const char* start;
    const char* picture;
    int mirrored;
  } cases[] = {{"0,5,1", "data/キャラ/スタート/2.png", 0},
               {"29,5,1", "data/キャラ/スタート/2.png", 1},
               {"10,5,1", "data/キャラ/スタート/1.png", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    AllPictures();
    StageFile("start", 1, {c.start});
    Start(1);
    Frames(30);
    det::ClearCalls();
    Frame();  // the 31st frame of the start sequence
    // The last DrawRotaGraph is the one on top. Argument 6 is its turn flag, which mirrors the
    // picture: column 29, the last of the 30, uses the same picture as column 0 but mirrored.
    const auto drawn = det::CallsNamed("DrawRotaGraph");
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().file, c.picture);
    EXPECT_EQ(drawn.back().args[6], c.mirrored);
  }
}

}  // namespace

namespace {

// The comfort choices change only what they name: the start flash, the
// twinkling stars and the balls' look; the defaults draw as the game always did.
TEST_F(GameDraw, ComfortChoicesSoftenTheFlashesAndChangeTheBallsLook) {
  struct Case {
    Options::Flashes flashes;
    bool contrast;
    std::size_t stars;  // twinkling stars drawn
    double flash;       // the start flash's scale; 0 when it is not drawn
    std::string ball;
  } cases[] = {
      {Options::Flashes::Full, false, 3, 0.75, "data/ボール/enemy.png"},
      {Options::Flashes::Soft, false, 3, 0.375, "data/ボール/enemy.png"},
      {Options::Flashes::Off, true, 0, 0, "data/操作/ボール.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.flashes));
    StageWithEverything(1, "5,5,1");
    FakePicture("data/操作/ボール.png", 60, 60);
    Start(1);
    Options options = Options::Defaults();
    options.flashes = c.flashes;
    options.contrastBalls = c.contrast;
    // The choices are set after Start and before the frames, so the whole start sequence runs with
    // them. Soft halves the flash from 0.75 to 0.375 and keeps the stars; Off drops both.
    game->SetComfort(options);
    Frames(55);  // the start flash shows from the sequence's 50th frame
    det::ClearCalls();
    game->Draw(0);
    std::size_t stars = 0;
    double flash = 0;
    std::string ball;
    for (const det::Call& call : BeforeRestore(det::Calls())) {
      if (call.name == "DrawGraph" && call.file.find("star1") != std::string::npos) ++stars;
      if (call.name == "DrawRotaGraph" && call.file.find("flash") != std::string::npos) flash = call.args[2];
      // The slash in the folder data/ボール/ keeps it from matching "ボール.png", so the two looks stay
      // distinct here.
      if (call.file.find("ボール.png") != std::string::npos || call.file.find("enemy.png") != std::string::npos)
        ball = call.file;
    }
    EXPECT_EQ(stars, c.stars);
    EXPECT_DOUBLE_EQ(flash, c.flash);
    EXPECT_EQ(ball, c.ball);
  }
}

// High contrast: a ball that cannot hit yet (dimmed before it shows) is a
// hollow ring, not the dark copy of the filled look.
TEST_F(GameDraw, WithHighContrastABallThatCannotHitYetIsARing) {
  for (bool contrast : {false, true}) {
    SCOPED_TRACE(contrast);
    StageWithEverything(1, "5,5,1");
    FakePicture("data/操作/ボール.png", 60, 60);
    FakePicture("data/操作/輪.png", 20, 20);
    StageFile("enemy", 1, {"0,300,300,0,720,1,0,0,0,0,0,0,0,0,0,0,0"});  // dimmed from its 190th step
    Start(1);
    Options options = Options::Defaults();
    options.contrastBalls = contrast;
    game->SetComfort(options);
    // After the 70 frames of the start sequence, 200 frames of play land inside the dimmed stretch
    // of pattern 720, which lasts from step 190 to 284; from 285 on the ball shows in full.
    Frames(70 + 200);
    det::ClearCalls();
    game->Draw(0);
    std::vector<std::string> balls;
    for (const det::Call& call : BeforeRestore(det::Calls())) {
      if (call.file.find("ボール.png") != std::string::npos || call.file.find("enemy.png") != std::string::npos ||
          call.file.find("輪.png") != std::string::npos)
        balls.push_back(call.file);
    }
    // Exactly one entry is expected, so the ring has to replace the ball and not be drawn on top
    // of it.
    EXPECT_EQ(balls, std::vector<std::string>{contrast ? "data/操作/輪.png" : "data/ボール/enemy.png"});
  }
}

}  // namespace
