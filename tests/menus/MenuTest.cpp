/*
 * Drives the title, load, settings and stage select screens frame by frame and checks their state,
 * their sounds, the files they write and the pictures they draw. A menu takes its start values
 * while it is built, so tests write their files first, then build it, step it with lists of held
 * keys and look at the recorded platform calls. Those calls gather in one log, which is cleared
 * just before the part under test. Key bindings, window mode and the pad used last are shared too,
 * so cases that depend on them set them first.
 */
#include <iterator>
#include <memory>
#include <set>
#include <utility>

#include "game/TextLine.h"
#include "menus/Menu.h"
#include "menus/ScreenFixture.h"
#include "menus/StateFile.h"

namespace {

constexpr int kDown = KEY_INPUT_DOWN;
constexpr int kUp = KEY_INPUT_UP;
constexpr int kRight = KEY_INPUT_RIGHT;
constexpr int kLeft = KEY_INPUT_LEFT;
constexpr int kEnter = KEY_INPUT_RETURN;

// Owns what the menus borrow: they are handed the addresses of the key state, the two sounds and
// the text, so a menu must not outlive its fixture. The tests keep their menus in local variables
// for that reason.
class MenuTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    LayOutData();
    // Puts a whole settings file in place, so that a test meets a read error just when it removes
    // or shortens a file.
    WriteInts("state.dat", std::vector<int>(std::begin(Setting::kDefaults), std::end(Setting::kDefaults)));
    cursorSound = LoadSoundMem("data/効果音/botan.mp3", 3, -1);
    decideSound = LoadSoundMem("data/効果音/botan2.mp3", 3, -1);
    for (int i = 0; i < 50; i++) names[i] = LoadGraph("data/タイトル/star.png", 0);
    text.Load();
  }

  // A fresh screen with every key up.
  std::unique_ptr<Menu> Build(int kind, int previousResult = 0) {
    // A frame without keys, so that a key held by an earlier menu is up and its next press counts
    // as new.
    Frame();
    auto menu = std::make_unique<Menu>(kind);
    menu->SetKey(&key);
    // For the stage select the previous result is 100 plus the slot, as the load screen returns
    // it: 103 opens slot 3.
    menu->Initialize(previousResult);
    for (int i = 0; i < 50; i++) {
      menu->SetDifficulty(i, i % 7 + 1);
      menu->SetStageNameImage(names, i);
      menu->SetSongNameImage(names, i);
    }
    menu->SetSounds(&cursorSound, &decideSound);
    menu->SetText(&text);
    return menu;
  }

  // Runs one frame with exactly these keys down and returns what Update gives. The same key in
  // successive calls counts as held, which starts the repeat after enough frames.
  int Step(Menu& menu, const std::vector<int>& down) {
    Frame(down);
    return menu.Update();
  }

  // Press and release, `times` over.
  void Tap(Menu& menu, int code, int times = 1) {
    for (int i = 0; i < times; i++) {
      Step(menu, {code});
      // Without the release the next press would be the second frame of a hold, and the cursor
      // would not move.
      Step(menu, {});
    }
  }

  // The frames (from 1) of a hold on which the cursor sound played.
  std::vector<int> SoundFramesOfHold(Menu& menu, int code, int frames) {
    std::vector<int> played;
    for (int f = 1; f <= frames; f++) {
      // Comparing the count before and after the step ties a sound to its frame, whatever was
      // played earlier.
      const int before = PlaysOf(cursorSound);
      Step(menu, {code});
      if (PlaysOf(cursorSound) > before) played.push_back(f);
    }
    return played;
  }

  // The hints' letters drawn, spaces left out, a pad button as "[cell]"; and the x of the first.
  struct Spelled {
    std::string text;
    // Negative until a hint is drawn, so a test can tell "no hint" from a hint at the left edge.
    double x = -1;
  };
  static Spelled SpelledHints() {
    Spelled spelled;
    for (const det::Call& call : det::Calls()) {
      if (call.name != "DrawGraph") continue;
      if (call.file == "data/操作/文字.png") {
        // The letter cells follow ASCII from the space on: cell 56 is 32 + 56 = 88, an X.
        spelled.text += static_cast<char>(' ' + call.cell);
      } else if (call.file == "data/操作/ボタン.png") {
        spelled.text += '[' + std::to_string(call.cell) + ']';
      } else {
        continue;
      }
      if (spelled.x < 0) spelled.x = call.args[0];
    }
    return spelled;
  }

  int cursorSound = -1;
  int decideSound = -1;
  int names[50] = {};
  TextLine text;
};

// ---- title

TEST_F(MenuTest, TitleDownRepeatsFrom30AndClampsWithSound) {
  auto menu = Build(MenuKind::Title);
  std::vector<int> cursorAt;
  std::vector<int> played;
  for (int f = 1; f <= 50; f++) {
    const int before = PlaysOf(cursorSound);
    Step(*menu, {kDown});
    if (PlaysOf(cursorSound) > before) {
      played.push_back(f);
      cursorAt.push_back(menu->GetCursor());
    }
  }
  EXPECT_EQ(played, (std::vector<int>{1, 30, 40, 50}));
  // Frame 50 finds the cursor on the last row: it stays on 3, but the sound still plays.
  EXPECT_EQ(cursorAt, (std::vector<int>{1, 2, 3, 3}));
}

// With another game on the player's folder the title says so, drawn after the
// screen's own calls, which stay as they are; without one nothing is loaded.
TEST_F(MenuTest, TitleTellsOfAnotherGameOnTheFolderAfterItsOwnDrawing) {
  ASSERT_EQ(det::WriteTestPicture("data/メッセージ/二重起動.png", 520, 72), 0);
  std::vector<std::vector<det::Call>> frames;
  for (const bool shared : {false, true}) {
    auto menu = Build(MenuKind::Title);
    if (shared) menu->ShowSharedFolderNotice();
    // Cleared after the menu is built, so the log holds the calls of Draw alone and the two lists
    // can be compared one to one.
    det::ClearCalls();
    menu->Draw(0);
    frames.push_back(det::Calls());
  }
  // Must hold before the loop below, which indexes both lists by the length of the first.
  ASSERT_EQ(frames[1].size(), frames[0].size() + 1);
  for (std::size_t i = 0; i < frames[0].size(); ++i) {
    EXPECT_EQ(frames[1][i].name, frames[0][i].name);
    EXPECT_EQ(frames[1][i].file, frames[0][i].file);
    // Just x and y are compared, because the handles that follow them differ between two menus.
    EXPECT_EQ(frames[1][i].args.at(0), frames[0][i].args.at(0));
    EXPECT_EQ(frames[1][i].args.at(1), frames[0][i].args.at(1));
  }
  EXPECT_EQ(frames[1].back().name, "DrawGraph");
  EXPECT_EQ(frames[1].back().file, "data/メッセージ/二重起動.png");
}

TEST_F(MenuTest, TitleDownBeatsUpAndEffectsOffIsSilent) {
  auto menu = Build(MenuKind::Title);
  Step(*menu, {kDown, kUp});
  EXPECT_EQ(menu->GetCursor(), 1);

  // The 1 at index 3 turns the effects off. It has to be in the file before the menu is built,
  // since that is when the settings are read.
  WriteInts("state.dat", {1, 1, 0, 1, 0});
  det::ClearCalls();
  auto quiet = Build(MenuKind::Title);
  Tap(*quiet, kDown);
  Tap(*quiet, kUp);
  Step(*quiet, {kEnter});
  EXPECT_TRUE(det::CallsNamed("PlaySoundMem").empty());
}

// Rows 0 and 2 change the kind of this same menu, while row 1 leads to another scene and row 3
// returns 1.
TEST_F(MenuTest, TitleEnterActsOnTheRowJustMovedTo) {
  struct Case {
    int row, result, nextScene, kind, stage;
  };
  for (Case c : {Case{0, 0, 0, MenuKind::LoadScreen, 1}, Case{1, 0, 2, MenuKind::Title, 0},
                 Case{2, 0, 0, MenuKind::Settings, 1}, Case{3, 1, 1, MenuKind::Title, 1}}) {
    SCOPED_TRACE(c.row);
    auto menu = Build(MenuKind::Title);
    // Stops one row short, so that the last move and Enter fall on the same frame. Enter must then
    // act on the new row: a menu that looked at Enter first would open the row above.
    if (c.row > 0) Tap(*menu, kDown, c.row - 1);
    const int decidesBefore = PlaysOf(decideSound);
    const int result = c.row > 0 ? Step(*menu, {kDown, kEnter}) : Step(*menu, {kEnter});
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(menu->GetNextScene(), c.nextScene);
    EXPECT_EQ(menu->GetKind(), c.kind);
    EXPECT_EQ(menu->GetStage(), c.stage);
    EXPECT_EQ(PlaysOf(decideSound), decidesBefore + 1);
  }
}

TEST_F(MenuTest, EnterHeldActsOnlyOnItsFirstFrame) {
  auto menu = Build(MenuKind::Title);
  Tap(*menu, kDown, 3);
  EXPECT_EQ(Step(*menu, {kEnter}), 1);
  // Runs past frame 30, where a held arrow key starts to repeat, to show that Enter does not.
  for (int f = 2; f <= 40; f++) EXPECT_EQ(Step(*menu, {kEnter}), 0) << f;
}

// ---- settings file

TEST_F(MenuTest, MissingOrShortStateFileTakesDefaultsAndStillLoadsPictures) {
  struct Case {
    const char* name;
    std::vector<int> file;  // empty: no file
    std::vector<int> settings;
    bool readError;
  };
  // A short file keeps the values it has: {0, 0} gives two zeros from the file, and the other
  // three come from the defaults. It still counts as a read error, as a missing file does.
  for (const Case& c :
       {Case{"missing", {}, {1, 1, 0, 0, 0}, true}, Case{"two values", {0, 0}, {0, 0, 0, 0, 0}, true},
        Case{"whole", {0, 1, 1, 1, 0}, {0, 1, 1, 1, 0}, false}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("state.dat");
    if (!c.file.empty()) WriteInts("state.dat", c.file);
    det::ClearCalls();
    auto menu = Build(MenuKind::Title);
    std::vector<int> settings;
    for (int i = 0; i < 5; i++) settings.push_back(menu->GetSetting(i));
    EXPECT_EQ(settings, c.settings);
    EXPECT_EQ(Printed("read error\n"), c.readError);
    menu->Draw(0);
    auto background = DrawsOf("DrawGraph", "タイトル/title.jpg");
    ASSERT_EQ(background.size(), 1u);
    // The third argument is the picture's handle, and a failed load would have left -1 there.
    EXPECT_GT(background[0].args.at(2), 0);
  }
}

// ---- load screen

TEST_F(MenuTest, LoadScreenShowsEachSlotsClearCountFromItsBand) {
  // The second argument sets that many stages from the first on as cleared; the list after it sets
  // single entries by index.
  WriteSave(0, 7);
  WriteSave(1, 23);
  WriteSave(2, 50);
  WriteSave(3, 0, {{4, 2}, {9, -1}});  // neither 2 nor -1 counts as a clear
  // slot 4 has no file: nothing cleared, and the screen goes on
  auto menu = Build(MenuKind::LoadScreen);
  EXPECT_TRUE(Printed("read error\n"));
  menu->Draw(0);
  std::set<std::pair<int, int>> cells[5];  // per slot: (x, cell)
  for (const det::Call& call : DrawsOf("DrawGraph", "ロード/数字.png")) {
    // A slot's row is 110 high and its digits start at y 205, so a digit at y 425 belongs to slot
    // 2.
    const int slot = (static_cast<int>(call.args.at(1)) - 205) / 110;
    ASSERT_GE(slot, 0);
    ASSERT_LT(slot, 5);
    cells[slot].insert({static_cast<int>(call.args.at(0)), call.cell});
  }
  using Cells = std::set<std::pair<int, int>>;
  // The digit picture holds several sets of ten cells, and the count picks the set: 7 uses the one
  // from 0, 23 the one from 20 and 50 the one from 40. So 23 is drawn as cells 22 and 23, and 50
  // as 45 and 40. A count below ten has no tens digit.
  EXPECT_EQ(cells[0], (Cells{{770, 7}}));
  EXPECT_EQ(cells[1], (Cells{{735, 22}, {770, 23}}));
  EXPECT_EQ(cells[2], (Cells{{735, 45}, {770, 40}}));
  EXPECT_EQ(cells[3], (Cells{{770, 0}}));
  EXPECT_EQ(cells[4], (Cells{{770, 0}}));
}

TEST_F(MenuTest, LoadScreenEnterOnThirdSlotLeadsToItsStageSelect) {
  auto menu = Build(MenuKind::LoadScreen);
  Tap(*menu, kDown, 2);
  // 100 plus slot 2, which the stage select takes as its previous result.
  EXPECT_EQ(Step(*menu, {kEnter}), 102);
  EXPECT_EQ(menu->GetKind(), MenuKind::StageSelect);
  EXPECT_EQ(menu->GetNextScene(), 0);
  EXPECT_EQ(menu->GetSelectedSlot(), 2);
}

TEST_F(MenuTest, LoadScreenUpHeldOnFirstSlotRepeatsTheSoundOnly) {
  auto menu = Build(MenuKind::LoadScreen);
  // At the top the cursor cannot move, yet the first press and the repeats at 30 and 40 still
  // sound.
  EXPECT_EQ(SoundFramesOfHold(*menu, kUp, 41), (std::vector<int>{1, 30, 40}));
  EXPECT_EQ(menu->GetCursor(), 0);
}

// ---- settings screen

TEST_F(MenuTest, SettingsRightAndLeftActOnTheMovedCursor) {
  // Frames run after the taps have brought the cursor to its row. Down and Right together move
  // first and then edit, so from row 2 they set index 3. On row 4 there is no row below, and with
  // Down held as well Right does not choose cancel.
  struct Case {
    const char* name;
    int downTaps;
    std::vector<std::vector<int>> frames;
    int cursor;
    std::vector<int> settings;
  };
  for (const Case& c : {
           Case{"down and right on row 2", 2, {{kDown, kRight}}, 3, {1, 1, 0, 1, 0}},
           Case{"left on row 0", 0, {{kLeft}}, 0, {0, 1, 0, 0, 0}},
           Case{"right on row 4 is cancel", 4, {{kRight}}, 4, {1, 1, 0, 0, 1}},
           Case{"up from cancel resets it", 4, {{kRight}, {}, {kUp}}, 3, {1, 1, 0, 0, 0}},
           Case{"down and right on row 4", 4, {{kDown, kRight}}, 4, {1, 1, 0, 0, 0}},
       }) {
    SCOPED_TRACE(c.name);
    auto menu = Build(MenuKind::Settings);
    Tap(*menu, kDown, c.downTaps);
    for (const auto& keys : c.frames) Step(*menu, keys);
    EXPECT_EQ(menu->GetCursor(), c.cursor);
    std::vector<int> settings;
    for (int i = 0; i < 5; i++) settings.push_back(menu->GetSetting(i));
    // Index 4 holds the choice of cancel on the last row. It falls back to 0 when the cursor
    // leaves that row.
    EXPECT_EQ(settings, c.settings);
  }
}

TEST_F(MenuTest, SettingsConfirmWritesStateAndAppliesTheWindowModeCancelDoesNot) {
  WriteInts("state.dat", {1, 1, 0, 1, 0});  // effects off: this screen sounds anyway
  auto menu = Build(MenuKind::Settings);
  Step(*menu, {kLeft});  // full screen
  Tap(*menu, kDown, 4);
  Step(*menu, {kEnter});
  EXPECT_EQ(ReadInts("state.dat"), (std::vector<int>{0, 1, 0, 1, 0}));
  auto modes = det::CallsNamed("ChangeWindowMode");
  ASSERT_FALSE(modes.empty());
  EXPECT_EQ(modes.back().args.at(0), FALSE);
  // Four moves down from row 0 to row 4; the edit with Left makes no cursor sound.
  EXPECT_EQ(PlaysOf(cursorSound), 4);
  EXPECT_EQ(PlaysOf(decideSound), 1);
  EXPECT_EQ(menu->GetKind(), MenuKind::Title);
  EXPECT_EQ(menu->GetNextScene(), 0);

  det::ClearCalls();
  auto cancelled = Build(MenuKind::Settings);
  Step(*cancelled, {kRight});  // window: an edit that cancel drops
  Tap(*cancelled, kDown, 4);
  // Right on the last row chooses cancel, so the Enter that follows drops the edit.
  Step(*cancelled, {kRight});
  Step(*cancelled, {kEnter});
  EXPECT_EQ(ReadInts("state.dat"), (std::vector<int>{0, 1, 0, 1, 0}));
  // The log was cleared before this menu was built, so opening the screen must not set the window
  // mode either.
  EXPECT_TRUE(det::CallsNamed("ChangeWindowMode").empty());
  EXPECT_EQ(cancelled->GetNextScene(), 0);
}

// The window's own keys (F11, Alt+Enter) switch it without writing state.dat.
TEST_F(MenuTest, SettingsShowTheWindowsModeAndConfirmingItSwitchesNothing) {
  for (int windowed : {TRUE, FALSE}) {
    SCOPED_TRACE(windowed);
    // TRUE is 1 and FALSE 0, so 1 - windowed is the opposite mode. A screen that trusted the file
    // would fail the check on GetSetting.
    WriteInts("state.dat", {1 - windowed, 1, 0, 0, 0});  // the file says the other mode
    ChangeWindowMode(windowed);
    auto menu = Build(MenuKind::Settings);
    EXPECT_EQ(menu->GetSetting(0), windowed);
    Tap(*menu, kDown, 4);
    // Drops the ChangeWindowMode call that the test itself made above, so the single call counted
    // below comes from the confirm.
    det::ClearCalls();
    Step(*menu, {kEnter});
    EXPECT_EQ(ReadInts("state.dat").at(0), windowed);
    auto modes = det::CallsNamed("ChangeWindowMode");
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0].args.at(0), windowed);
    EXPECT_EQ(GetWindowMode(), windowed);
  }
}

TEST_F(MenuTest, SettingsWriteErrorKeepsTheScreenAndItsEdits) {
  std::filesystem::remove("state.dat");
  std::filesystem::create_directories("state.dat/blocked");  // cannot be replaced by a file
  auto menu = Build(MenuKind::Settings);
  Step(*menu, {kLeft});
  Tap(*menu, kDown, 4);
  det::ClearCalls();
  EXPECT_EQ(Step(*menu, {kEnter}), 0);
  EXPECT_TRUE(Printed("write error\n"));
  EXPECT_TRUE(det::CallsNamed("ChangeWindowMode").empty());
  // A confirm that succeeds sets the next scene to 0 and goes back to the title; here neither
  // happens.
  EXPECT_EQ(menu->GetNextScene(), 1);
  EXPECT_EQ(menu->GetKind(), MenuKind::Settings);
  // The edit made with Left is still on the screen although nothing was written.
  EXPECT_EQ(menu->GetSetting(0), 0);
}

TEST_F(MenuTest, SettingsDrawMarksEachRowsOption) {
  struct Case {
    const char* name;
    std::vector<int> file;
    int windowed;  // row 0 shows the window's mode, as the file does when it is in step
    std::vector<int> highlightX;  // rows 0..3
  };
  // A 0 puts the highlight at x 575 and any other value at 647, so -1 and 2 look like 1. Row 0
  // takes its place from the window mode, which is why each case sets that too.
  for (const Case& c : {Case{"zeros and ones", {0, 1, 1, 0, 0}, FALSE, {575, 647, 647, 575}},
                        Case{"stray values read as 1", {2147483647, -1, 2, 0, 0}, TRUE, {647, 647, 647, 575}}}) {
    SCOPED_TRACE(c.name);
    WriteInts("state.dat", c.file);
    ChangeWindowMode(c.windowed);
    auto menu = Build(MenuKind::Settings);
    det::ClearCalls();
    menu->Draw(0);
    // Starts at -1 so that a row without a highlight fails the comparison.
    std::vector<int> xs(4, -1);
    for (const det::Call& call : DrawsOf("DrawGraph", "設定/光.png")) {
      // Rows are 124 apart from y 138 on: a highlight at y 386 is on row 2.
      const int row = (static_cast<int>(call.args.at(1)) - 138) / 124;
      ASSERT_GE(row, 0);
      ASSERT_LT(row, 4);
      xs[row] = static_cast<int>(call.args.at(0));
    }
    EXPECT_EQ(xs, c.highlightX);
  }
  // With cancel chosen, the star must stand on the last row and the cancel picture must be drawn
  // once, at its own x.
  auto menu = Build(MenuKind::Settings);
  Tap(*menu, kDown, 4);
  Step(*menu, {kRight});
  det::ClearCalls();
  menu->Draw(0);
  auto stars = DrawsOf("DrawRotaGraph", "タイトル/star.png");
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_EQ(stars[0].args.at(1), 660);
  auto cancel = DrawsOf("DrawGraph", "キャンセル.png");
  ASSERT_EQ(cancel.size(), 1u);
  EXPECT_EQ(cancel[0].args.at(0), 513);
}

// ---- stage select

TEST_F(MenuTest, StageSelectDownRepeatsEvery8AndRightEvery10) {
  auto down = Build(MenuKind::StageSelect, 100);
  // From frame 30 on, Down moves when the count of held frames divides by 8, so the first repeat
  // comes at 32, not 30. Right uses 10 and repeats at 30, 40 and 50.
  EXPECT_EQ(SoundFramesOfHold(*down, kDown, 50), (std::vector<int>{1, 32, 40, 48}));
  EXPECT_EQ(down->GetStage(), 5);
  auto right = Build(MenuKind::StageSelect, 100);
  EXPECT_EQ(SoundFramesOfHold(*right, kRight, 50), (std::vector<int>{1, 30, 40, 50}));
  // Four moves of ten stages each from stage 1.
  EXPECT_EQ(right->GetStage(), 41);
}

// Right adds ten and stops at 50, Left takes ten off and stops at 1. On the last page, stages 46
// to 50, the row follows the stage, so 48 is on row 2. Going left from 23 puts 13 on the top row.
TEST_F(MenuTest, StageSelectPageMoves) {
  struct Case {
    int from, code, stage, cursor;
  };
  for (Case c : {Case{36, kRight, 46, 0}, Case{38, kRight, 48, 2}, Case{45, kRight, 50, 4},
                 Case{5, kLeft, 1, 0}, Case{23, kLeft, 13, 0}}) {
    SCOPED_TRACE(c.from);
    auto menu = Build(MenuKind::StageSelect, 100);
    // The screen opens on stage 1, so from - 1 taps reach the wanted stage.
    Tap(*menu, kDown, c.from - 1);
    ASSERT_EQ(menu->GetStage(), c.from);
    Step(*menu, {c.code});
    EXPECT_EQ(menu->GetStage(), c.stage);
    EXPECT_EQ(menu->GetCursor(), c.cursor);
  }
}

TEST_F(MenuTest, StageSelectDownOnTheLastStageIsSilentAndUpTakesOver) {
  auto menu = Build(MenuKind::StageSelect, 100);
  // The moves reach 11, 21, 31 and 41, and the fifth stops at 50 instead of 51.
  Tap(*menu, kRight, 5);
  ASSERT_EQ(menu->GetStage(), 50);
  const int before = PlaysOf(cursorSound);
  Tap(*menu, kDown);
  EXPECT_EQ(menu->GetStage(), 50);
  EXPECT_EQ(PlaysOf(cursorSound), before);
  // Down wins over Up on the title, but on the last stage it has nothing to do and Up is obeyed.
  Step(*menu, {kDown, kUp});
  EXPECT_EQ(menu->GetStage(), 49);
  EXPECT_EQ(menu->GetCursor(), 3);
}

TEST_F(MenuTest, StageSelectTrianglesShowWhereThePageCanGo) {
  const float pi = 3.1415925f;
  struct Case {
    int downTaps, rightTaps;
    std::set<std::pair<int, int>> shown;
  };
  // Stage 1 can go down and right, stage 50 up and left, and stage 25, in the middle, all four
  // ways.
  for (const Case& c : {Case{0, 0, {{505, 750}, {995, 450}}}, Case{0, 5, {{505, 160}, {22, 450}}},
                        Case{24, 0, {{505, 160}, {505, 750}, {22, 450}, {995, 450}}}}) {
    auto menu = Build(MenuKind::StageSelect, 100);
    Tap(*menu, kDown, c.downTaps);
    Tap(*menu, kRight, c.rightTaps);
    det::ClearCalls();
    menu->Draw(0);
    std::set<std::pair<int, int>> shown;
    for (const det::Call& call : DrawsOf("DrawRotaGraph", "三角.png")) {
      const std::pair<int, int> at{static_cast<int>(call.args.at(0)), static_cast<int>(call.args.at(1))};
      shown.insert(at);
      // The picture points up at angle 0 and is turned for the other three edges. A triangle at an
      // unknown place would be taken for the right one here, but the comparison of the whole set
      // below catches it.
      const double angle = at == std::pair{505, 160}   ? 0.0
                           : at == std::pair{505, 750} ? pi
                           : at == std::pair{22, 450}  ? -pi / 2
                                                       : pi / 2;
      EXPECT_FLOAT_EQ(static_cast<float>(call.args.at(3)), static_cast<float>(angle));
    }
    EXPECT_EQ(shown, c.shown) << "stage " << menu->GetStage();
  }
}

TEST_F(MenuTest, StageSelectShowsClearsOfTheSlotAndStartsTheStage) {
  WriteSave(3, 0, {{0, 1}, {1, 2}, {2, 1}, {49, 1}});
  auto menu = Build(MenuKind::StageSelect, 103);
  EXPECT_EQ(menu->IsLastStageCleared(), 1);
  EXPECT_EQ(menu->IsAllCleared(), 0);
  // Stages 1, 3 and 50 count. Stage 2 holds the value 2, which is not a clear.
  EXPECT_EQ(menu->GetClearCount(), 3);
  menu->Draw(1);
  std::set<std::string> screenshots;
  for (const det::Call& call : DrawsOf("DrawGraph", ".jpg")) {
    if (call.file.find("通常") != std::string::npos) screenshots.insert(call.file);
  }
  EXPECT_EQ(screenshots, (std::set<std::string>{"data/スクリーンショット/通常/1.jpg",
                                                "data/スクリーンショット/通常/3.jpg"}));
  EXPECT_EQ(DrawsOf("DrawGraph", "クリア印.png").size(), 2u);
  EXPECT_EQ(DrawsOf("DrawGraph", "のーいめーじ.png").size(), 3u);

  Tap(*menu, kDown, 11);
  // The result again names the slot, 100 + 3, while the chosen stage is read through GetStage.
  EXPECT_EQ(Step(*menu, {kEnter}), 103);
  EXPECT_EQ(menu->GetStage(), 12);
  EXPECT_EQ(menu->GetNextScene(), 2);
}

TEST_F(MenuTest, StageSelectDrawsBestTimesOfClearedStagesAfterItsOwnDrawing) {
  WriteSave(0, 2);
  for (const char* name : {"数字", "ベスト", "新記録", "リプレイ", "ゴースト"}) {
    WritePicture(std::string("data/記録/") + name + ".png", 216, 26);
  }
  const auto drawn = [&](bool withTimes) {
    auto menu = Build(MenuKind::StageSelect, 100);
    if (withTimes) {
      // Times are in frames, 60 to the second: 451 / 60 is 7.51, shown with one decimal.
      menu->SetBestTime(1, 451);  // 7.5 s
      menu->SetBestTime(3, 600);  // kept, but stage 3 is not cleared in this slot
    }
    det::ClearCalls();
    menu->Draw(0);
    return det::Calls();
  };
  const std::vector<det::Call> plain = drawn(false);
  const std::vector<det::Call> timed = drawn(true);
  // Also keeps the loop below within the longer list.
  ASSERT_GT(timed.size(), plain.size());
  // The same calls of the same pictures at the same places (handles differ by menu).
  for (std::size_t i = 0; i < plain.size(); ++i) {
    ASSERT_EQ(timed[i].name + timed[i].file, plain[i].name + plain[i].file) << "call " << i;
    ASSERT_EQ(timed[i].cell, plain[i].cell) << "call " << i;
    ASSERT_EQ(std::vector<double>(timed[i].args.begin(), timed[i].args.begin() + 2),
              std::vector<double>(plain[i].args.begin(), plain[i].args.begin() + 2)) << "call " << i;
  }
  std::vector<int> cells;
  std::vector<double> xs;
  for (std::size_t i = plain.size(); i < timed.size(); ++i) {
    const det::Call& call = timed[i];
    // Calls other than DrawGraph are judged by their text instead of their file. Both must lie in
    // one of the two folders named below, so that the times bring in no other pictures.
    const std::string& file = call.name == "DrawGraph" ? call.file : call.text;
    const bool record = file.find("記録/") != std::string::npos;
    EXPECT_TRUE(record || file.find("操作/") != std::string::npos) << call.name << " " << file;
    if (call.name != "DrawGraph" || !record) continue;
    if (file.find("数字.png") != std::string::npos) {
      cells.push_back(call.cell);
      xs.push_back(call.args[0]);
    }
  }
  // Digits use the cell of their own value, 10 is the point and 11 the s.
  EXPECT_EQ(cells, (std::vector<int>{7, 10, 5, 11}));  // "7.5s" on stage 1's row only
  // A digit takes 15 pixels and the point 7, hence 364, 379, 386 and 401.
  EXPECT_EQ(xs, (std::vector<double>{364, 379, 386, 401}));
  // Stage 1 is chosen and has a run to watch: W, or the pad's north button.
  det::ClearCalls();
  auto menu = Build(MenuKind::StageSelect, 100);
  menu->SetBestTime(1, 451);
  menu->Draw(0);
  EXPECT_EQ(SpelledHints().text, "W:watchbestrun");
  EXPECT_EQ(SpelledHints().x, 600);
  // The same menu is drawn again after the switch, so the hint has to look up the device at each
  // draw and not when the menu is built.
  det::UsePad(PAD_FAMILY_SHAPES);
  det::ClearCalls();
  menu->Draw(0);
  EXPECT_EQ(SpelledHints().text, "[27]:watchbestrun");  // the third family's north button
}

// A stage with only an assisted run shows its time marked as such; a normal
// best time stands alone.
TEST_F(MenuTest, StageSelectShowsAnAssistedTimeOnlyWhereNoNormalOneIs) {
  WriteSave(0, 2);
  WritePicture("data/記録/ベスト.png", 64, 26);
  struct Case {
    int best, assisted;
    std::string spelled;  // the hint letters drawn
    std::size_t bestLabels;
  } cases[] = {{0, 555, "assisted9.2s", 0}, {451, 555, "W:watchbestrun", 1}, {0, 0, "", 0}};
  // 555 frames are 9.25 seconds and show as 9.2. Once a normal best time exists, the assisted time
  // gives way to it and the hint to watch the run appears; an assisted run alone offers nothing to
  // watch.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spelled);
    auto menu = Build(MenuKind::StageSelect, 100);
    menu->SetBestTime(1, c.best);
    menu->SetAssistedTime(1, c.assisted);
    menu->SetAssistedTime(3, 300);  // stage 3 is not cleared in this slot
    det::ClearCalls();
    menu->Draw(0);
    EXPECT_EQ(SpelledHints().text, c.spelled);
    EXPECT_EQ(DrawsOf("DrawGraph", "ベスト.png").size(), c.bestLabels);
  }
}

// X (the slow key) takes the selection to the stage the slot played last,
// shown by a hint under the key line; the screen still opens on stage 1.
TEST_F(MenuTest, StageSelectSlowKeyGoesBackToTheStageLastPlayedInTheSlot) {
  // One line per slot, from slot 0 on; a 0 stands for no stage.
  WriteFile("lastplayed.txt", "0\n38\n2\n49\n1\n");
  struct Case {
    int slot;
    int stage, cursor;  // after X; stage 1 on row 0 when there is no way back
  } cases[] = {{1, 38, 2}, {2, 2, 1}, {3, 49, 3}, {0, 1, 0}, {4, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    auto menu = Build(MenuKind::StageSelect, 100 + c.slot);
    EXPECT_EQ(menu->GetStage(), 1);
    det::ClearCalls();
    menu->Draw(0);
    // Slot 0 has no stage on record and slot 4 was last on stage 1, where the screen opens anyway,
    // so both go without hint, sound and move.
    const bool wayBack = c.stage != 1;
    EXPECT_EQ(SpelledHints().text, wayBack ? "X:backtostage" + std::to_string(c.stage) : "");
    const int sounds = PlaysOf(cursorSound);
    EXPECT_EQ(Step(*menu, {KEY_INPUT_X}), 0);
    EXPECT_EQ(menu->GetStage(), c.stage);
    // Pages hold five stages: 38 is the third on the page from 36, hence row 2.
    EXPECT_EQ(menu->GetCursor(), c.cursor);
    EXPECT_EQ(PlaysOf(cursorSound), sounds + (wayBack ? 1 : 0));
    det::ClearCalls();
    menu->Draw(0);
    EXPECT_EQ(SpelledHints().text, "");  // there already
  }
}

// The way back names the slow move's key as bound now, or its pad button
// while the pad was used last.
TEST_F(MenuTest, StageSelectWayBackNamesTheSlowKeyOfTheDeviceUsedLast) {
  WriteFile("lastplayed.txt", "38\n");
  const int c = KeyFromName("C");
  struct Case {
    const char* name;
    int key;          // bound to the slow move, 0: as it was, -1: none
    int padButtons;   // the same for the pad
    int family;       // the pad used last, PAD_FAMILY_NONE: the keyboard
    // Cells in brackets lie twelve apart from one pad family to the next, so north, 27 in the
    // third family, would be 15 in the second.
    std::string hint;
  } cases[] = {
      {"keyboard", 0, 0, PAD_FAMILY_NONE, "X:backtostage38"},
      {"rebound key", c, 0, PAD_FAMILY_NONE, "C:backtostage38"},
      {"lettered pad", 0, 0, PAD_FAMILY_LETTERS, "[14]:backtostage38"},   // west, second family
      {"rebound button", 0, PAD_BUTTON_LEFT_SHOULDER, PAD_FAMILY_SWAPPED_LETTERS, "[42]:backtostage38"},
      {"no button bound", c, -1, PAD_FAMILY_LETTERS, "C:backtostage38"},  // the key stands in
      {"no key bound", -1, 0, PAD_FAMILY_NONE, "-:backtostage38"},         // as the options screen says
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    int defaultKeys[4];
    const int defaultKeyCount = GetDefaultInputKeys(5, defaultKeys, 4);
    // Bindings outlive a menu, so the defaults of input 5, the slow move, are put back before a
    // case changes them.
    SetInputKeys(5, defaultKeys, defaultKeyCount);
    SetInputPadButtons(5, GetDefaultInputPadButtons(5));
    // A count of 0 takes all keys away from the input.
    if (k.key != 0) SetInputKeys(5, &k.key, k.key < 0 ? 0 : 1);
    if (k.padButtons != 0) SetInputPadButtons(5, k.padButtons < 0 ? 0 : k.padButtons);
    det::UsePad(k.family);
    auto menu = Build(MenuKind::StageSelect, 100);
    det::ClearCalls();
    menu->Draw(0);
    EXPECT_EQ(SpelledHints().text, k.hint);
    // The hint starts at the same x whether a letter or a button picture comes first.
    EXPECT_EQ(SpelledHints().x, 104);
  }
}

// On a frame with a move or Enter the screen does what it always did.
TEST_F(MenuTest, StageSelectSlowKeyYieldsToTheScreensOwnKeys) {
  WriteFile("lastplayed.txt", "38\n");
  auto moved = Build(MenuKind::StageSelect, 100);
  // Down moves from stage 1 to 2, and X does not carry the selection on to 38.
  Step(*moved, {KEY_INPUT_X, kDown});
  EXPECT_EQ(moved->GetStage(), 2);
  auto started = Build(MenuKind::StageSelect, 100);
  // Enter starts stage 1, the one shown as chosen, and not the stage X would have gone to.
  EXPECT_EQ(Step(*started, {KEY_INPUT_X, kEnter}), 100);
  EXPECT_EQ(started->GetStage(), 1);
}

TEST_F(MenuTest, StageSelectMissingOrShortSaveCountsAsNotCleared) {
  struct Case {
    const char* name;
    int previousResult;
    int writtenEntries;  // -1: no file
    int clears;
    bool readError;
  };
  // A short save is accepted quietly, with the entries it lacks taken as not cleared, whereas a
  // short state.dat is reported as a read error.
  for (const Case& c : {Case{"missing", 100, -1, 0, true}, Case{"short", 100, 25, 25, false},
                        Case{"slot out of range", 107, 50, 0, true}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("save1.dat");
    // The case with slot 7 writes a full save for slot 0 as well, so a menu that fell back to the
    // first slot would count 50 clears instead of 0.
    if (c.writtenEntries >= 0) WriteInts("save1.dat", std::vector<int>(c.writtenEntries, 1));
    det::ClearCalls();
    auto menu = Build(MenuKind::StageSelect, c.previousResult);
    EXPECT_EQ(menu->GetClearCount(), c.clears);
    EXPECT_EQ(Printed("read error\n"), c.readError);
    menu->Draw(0);
    EXPECT_EQ(DrawsOf("DrawGraph", "ステージ選択.jpg").size(), 1u);
  }
}

TEST_F(MenuTest, StageSelectFaceRunsTheLongerCycleOnceStage50IsCleared) {
  struct Case {
    // The counts lie on both sides of a change of cell. With stage 50 open, 34 draws take the
    // timer from 5 to 39 and 35 take it to 40, where cell 1 begins; the cycle starts over at 152
    // draws. Once it is cleared, cell 1 begins at 25 draws and the cycle lasts until 227. Cell 0
    // is drawn at x 810, and cells 1 and 3 at 830.
    int lastCleared, draws, cell, x;
  };
  // faceTimer starts at 5 and counts one per draw
  for (Case c : {Case{0, 34, 0, 810}, Case{0, 35, 1, 830}, Case{0, 151, 3, 830}, Case{0, 152, 0, 810},
                 Case{1, 24, 0, 810}, Case{1, 25, 1, 830}, Case{1, 140, 0, 810}, Case{1, 226, 3, 830},
                 Case{1, 227, 0, 810}}) {
    SCOPED_TRACE(testing::Message() << c.lastCleared << " " << c.draws);
    auto menu = Build(MenuKind::StageSelect, 100);
    for (int d = 0; d < c.draws; d++) {
      // Cleared before each draw, so just the last one is left to check.
      det::ClearCalls();
      menu->Draw(c.lastCleared);
    }
    auto faces = DrawsOf("DrawGraph", "ロード/顔.png");
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0].cell, c.cell);
    EXPECT_EQ(faces[0].args.at(0), c.x);
  }
}

// ---- handles

TEST_F(MenuTest, AThousandScreenChangesLeaveNoHandlesBehind) {
  for (int slot = 0; slot < 5; slot++) WriteSave(slot, 10 * slot);
  // Taken after SetUp, so the handles that the fixture holds are part of the starting count.
  const int graphs = det::LiveGraphCount();
  const int sounds = det::LiveSoundCount();
  const int kinds[] = {MenuKind::Title, MenuKind::LoadScreen, MenuKind::StageSelect, MenuKind::Settings};
  for (int i = 0; i < 1000; i++) {
    auto menu = Build(kinds[i % 4], 100);
    // Over the first round, one menu of each kind, the count must rise; otherwise the final
    // comparison would also pass if nothing were loaded.
    if (i < 4) {
      EXPECT_GT(det::LiveGraphCount(), graphs);
    }
    Step(*menu, {});
    menu->Draw(0);
    // Keeps the log from growing through a thousand rounds.
    det::ClearCalls();
  }
  EXPECT_EQ(det::LiveGraphCount(), graphs);
  EXPECT_EQ(det::LiveSoundCount(), sounds);
}

}  // namespace
