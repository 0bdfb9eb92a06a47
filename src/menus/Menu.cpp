#include "menus/Menu.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "app/Key.h"
#include "app/Scene.h"
#include "game/LastPlayed.h"
#include "game/SaveFile.h"
#include "menus/StateFile.h"
#include "platform/Platform.h"
#include "stage/Geometry.h"

namespace {

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// A clear time as the best times read: seconds with one decimal and "s".
std::string TimeText(int frames) {
  const int tenths = RecordMarks::TenthsOf(std::max(frames, 0));
  std::string text = std::to_string(tenths / 10);
  text += '.';
  text += std::to_string(tenths % 10);
  text += 's';
  return text;
}

// The option a setting shows: 0 (left), or 1 (right) for any other value.
int OptionOf(int value) { return value != 0 ? 1 : 0; }

// "Another game is running on this player folder", in the title's top right corner.
constexpr const char* kSharedNoticePicture = "data/メッセージ/二重起動.png";
constexpr int kSharedNoticeX = 484;
constexpr int kSharedNoticeY = 16;

// Handles start at 1; 0 and -1 hold no picture.
void ReleaseGraph(int& handle) {
  if (handle > 0) DeleteGraph(handle);
  // The reset lets the same handle be released again, as when the destructor follows an earlier
  // release.
  handle = -1;
}

template <std::size_t N>
void ReleaseGraphs(int (&handles)[N]) {
  for (int& handle : handles) ReleaseGraph(handle);
}

int CountClears(const int clears[Menu::kStageCount]) {
  // Only the exact value 1 counts as cleared, the same test DrawStageRow uses for the clear mark.
  return static_cast<int>(std::count(clears, clears + Menu::kStageCount, 1));
}

}  // namespace

// The handle arrays have no initial value in the class. ReleasePictures runs before the first
// load, so without these fills it would pass stray numbers to DeleteGraph.
Menu::Menu(int kind) : kind(kind) {
  std::fill(std::begin(titleItems), std::end(titleItems), -1);
  std::fill(std::begin(loadDigits), std::end(loadDigits), -1);
  std::fill(std::begin(faces), std::end(faces), -1);
  std::fill(std::begin(slotLabels), std::end(slotLabels), -1);
  std::fill(std::begin(difficultyCells), std::end(difficultyCells), -1);
  std::fill(std::begin(rowDigits), std::end(rowDigits), -1);
  std::fill(std::begin(screenshots), std::end(screenshots), -1);
  std::fill(std::begin(highlightDigits), std::end(highlightDigits), -1);
}

Menu::~Menu() { ReleasePictures(); }

// ---- life cycle

int Menu::Initialize(int previousResult) {
  // This has to come before LoadResources, which reads the save of `selectedSlot`; a result
  // without a slot leaves the slot as it is, 0 at first.
  if (MenuResult::CarriesSlot(previousResult)) selectedSlot = MenuResult::SlotOf(previousResult);
  // 0 means "no screenshot" to the drawing.
  if (kind == MenuKind::StageSelect) std::fill(std::begin(screenshots), std::end(screenshots), 0);
  LoadResources();
  if (kind == MenuKind::LoadScreen) {
    for (int k = 0; k < kSlotCount; k++) slotClearCounts[k] = CountClears(slotClears[k]);
  } else if (kind == MenuKind::StageSelect) {
    clearCount = CountClears(stageClears);
    allCleared = clearCount == kStageCount ? 1 : 0;
    lastStageCleared = stageClears[kStageCount - 1] == 1 ? 1 : 0;
  }
  // Until this line `pi` is 0, which would leave the star and the triangles unturned.
  pi = geo::kPi;
  return 0;
}

int Menu::LoadResources() {
  // Frees the pictures of an earlier load, whose handles the loads below would overwrite.
  ReleasePictures();
  // A missing or short state.dat still leaves a working screen on the defaults.
  if (StateFile::Read(settings) != 0) printfDx("read error\n");
  switch (kind) {
    case MenuKind::Title: LoadTitle(); break;
    case MenuKind::LoadScreen: LoadLoadScreen(); break;
    case MenuKind::Settings: LoadSettings(); break;
    case MenuKind::StageSelect: LoadStageSelect(); break;
    default: break;
  }
  return 0;
}

// A result of 0 can still mean a change of screen: the title and the settings screen announce it
// through `nextScene` and `kind`.
int Menu::Update() {
  SampleInput();
  switch (kind) {
    case MenuKind::Title: return UpdateTitle();
    case MenuKind::LoadScreen: return UpdateLoadScreen();
    case MenuKind::Settings: return UpdateSettings();
    case MenuKind::StageSelect: return UpdateStageSelect();
    default: return 0;
  }
}

int Menu::Draw(int lastCleared) {
  switch (kind) {
    case MenuKind::Title: DrawTitle(); break;
    case MenuKind::LoadScreen: DrawLoadScreen(); break;
    case MenuKind::Settings: DrawSettings(); break;
    case MenuKind::StageSelect: DrawStageSelect(lastCleared); break;
    default: break;
  }
  return 0;
}

// ---- set-up

int Menu::SetKey(Key* k) {
  key = k;
  return 0;
}

int Menu::SetKind(int k) {
  kind = k;
  return 0;
}

int Menu::SetDifficulty(int index, int difficulty) {
  if (index >= 0 && index < kStageCount) difficulties[index] = difficulty;
  return 0;
}

int Menu::SetStageNameImage(int* handles, int index) {
  // Keeps the address of the caller's element, not the handle in it, so the array must outlive
  // this Menu and a handle changed later is the one drawn.
  if (handles != nullptr && index >= 0 && index < kStageCount) stageNameImages[index] = &handles[index];
  return 0;
}

int Menu::SetSongNameImage(int* handles, int index) {
  if (handles != nullptr && index >= 0 && index < kStageCount) songNameImages[index] = &handles[index];
  return 0;
}

int Menu::SetSounds(int* cursor, int* decide) {
  cursorSound = cursor;
  decideSound = decide;
  return 0;
}

// ---- queries

int Menu::GetSetting(int index) { return index >= 0 && index < kSettingCount ? settings[index] : 0; }
int Menu::IsAllCleared() { return allCleared; }
int Menu::IsLastStageCleared() { return lastStageCleared; }
// Stays Scene::RunMenu until a screen is left for another; quitting from the title keeps it so and
// is told by Update's result.
int Menu::GetNextScene() { return nextScene; }
int Menu::GetKind() { return kind; }
int Menu::GetStage() { return stage; }

// ---- shared by the screens

void Menu::SampleInput() {
  if (key == nullptr) {
    downCount = upCount = rightCount = leftCount = enterCount = slowCount = 0;
    return;
  }
  downCount = key->CheckStatePad(key->GetDownPad());
  upCount = key->CheckStatePad(key->GetUpPad());
  rightCount = key->CheckStatePad(key->GetRightPad());
  leftCount = key->CheckStatePad(key->GetLeftPad());
  enterCount = key->CheckStatePad(key->GetEnterPad());
  slowCount = key->CheckStatePad(key->GetXPad());
}

void Menu::PlayCursorSound(bool always) {
  if (cursorSound != nullptr && (always || settings[Setting::kEffectsOff] == 0))
    PlaySoundMem(*cursorSound, DX_PLAYTYPE_BACK, TRUE);
}

void Menu::PlayDecideSound(bool always) {
  if (decideSound != nullptr && (always || settings[Setting::kEffectsOff] == 0))
    PlaySoundMem(*decideSound, DX_PLAYTYPE_BACK, TRUE);
}

// Down before Up; the sound plays even when the clamp then undoes the move.
void Menu::MoveCursorVertically(bool soundAlways) {
  if (Key::Repeats(downCount, 10)) {
    cursor++;
    PlayCursorSound(soundAlways);
  } else if (Key::Repeats(upCount, 10)) {
    cursor--;
    PlayCursorSound(soundAlways);
  }
}

void Menu::DrawStar(int x, int y, bool wrap) {
  // The star turns one degree per call, so its speed follows the frame rate; the wrap at 360 lands
  // on the same angle as 0.
  DrawRotaGraph(x, y, 1.0, spin * pi / 180, star, TRUE, FALSE);
  spin++;
  if (wrap && spin >= 360) spin = 0;
}

void Menu::ReleasePictures() {
  ReleaseGraph(titleBackground);
  ReleaseGraph(star);
  ReleaseGraphs(titleItems);
  ReleaseGraph(sharedFolderNotice);
  ReleaseGraph(loadBackground);
  ReleaseGraphs(loadDigits);
  ReleaseGraphs(faces);
  ReleaseGraphs(slotLabels);
  ReleaseGraph(settingsBackground);
  ReleaseGraph(highlight);
  ReleaseGraph(confirmImage);
  ReleaseGraph(cancelImage);
  ReleaseGraph(selectBackground);
  ReleaseGraph(clearMark);
  ReleaseGraphs(difficultyCells);
  ReleaseGraphs(rowDigits);
  ReleaseGraph(noImage);
  ReleaseGraph(triangle);
  ReleaseGraphs(screenshots);
  ReleaseGraph(rowHighlight);
  ReleaseGraphs(highlightDigits);
}

// ---- title

void Menu::LoadTitle() {
  titleBackground = LoadGraph("data/タイトル/title.jpg", 0);
  // The numbers are cell count, columns, rows, cell width and cell height; the count must not
  // exceed the array that receives the handles.
  LoadDivGraph("data/タイトル/項目2.png", 4, 1, 4, 270, 55, titleItems, 0);
  star = LoadGraph("data/タイトル/star.png", 0);
}

int Menu::UpdateTitle() {
  MoveCursorVertically(false);
  // Up on the first item gives -1, which without the clamp would reach the default case below and
  // quit.
  cursor = Clamp(cursor, 0, 3);
  // Enter counts on its first frame only, so holding it down confirms once.
  if (enterCount != 1) return 0;
  PlayDecideSound(false);
  switch (cursor) {
    case 0:
      kind = MenuKind::LoadScreen;
      nextScene = Scene::BuildMenu;
      break;
    case 1:
      // Stage select keeps `stage` in 1..50, so 0 sets this start apart from a chosen stage.
      stage = 0;
      nextScene = Scene::BuildGame;
      break;
    case 2:
      kind = MenuKind::Settings;
      nextScene = Scene::BuildMenu;
      break;
    default: return MenuResult::Quit;
  }
  return 0;
}

void Menu::DrawTitle() {
  DrawGraph(0, 0, titleBackground, FALSE);
  DrawStar(68, 467 + 57 * cursor, true);
  DrawGraph(89, 439 + 57 * cursor, titleItems[Clamp(cursor, 0, 3)], TRUE);
  if (sharedFolderNotice > 0) DrawGraph(kSharedNoticeX, kSharedNoticeY, sharedFolderNotice, TRUE);
}

void Menu::ShowSharedFolderNotice() {
  if (kind == MenuKind::Title && sharedFolderNotice <= 0) sharedFolderNotice = LoadGraph(kSharedNoticePicture, 0);
}

// ---- load screen

void Menu::LoadLoadScreen() {
  loadBackground = LoadGraph("data/ロード/ロード.jpg", 0);
  LoadDivGraph("data/ロード/数字.png", 50, 10, 5, 45, 70, loadDigits, 0);
  star = LoadGraph("data/ロード/star2.png", 0);
  LoadDivGraph("data/ロード/顔.png", 4, 2, 2, 194, 149, faces, 0);
  LoadDivGraph("data/ロード/でーた.png", 5, 1, 5, 261, 69, slotLabels, 0);
  for (int k = 0; k < kSlotCount; k++) {
    // A failed read leaves the slot's entries at their initial zeros, so a slot without a file
    // shows 0 clears.
    if (SaveFile::ReadClears(k, slotClears[k]) != 0) printfDx("read error\n");
  }
}

int Menu::UpdateLoadScreen() {
  MoveCursorVertically(false);
  cursor = Clamp(cursor, 0, kSlotCount - 1);
  if (enterCount != 1) return 0;
  PlayDecideSound(false);
  selectedSlot = cursor;
  kind = MenuKind::StageSelect;
  nextScene = Scene::BuildMenu;
  // Initialize can read the slot back out of such a value, which is how the choice reaches the
  // stage select.
  return MenuResult::ForSlot(selectedSlot);
}

void Menu::DrawLoadScreen() {
  DrawGraph(0, 0, loadBackground, FALSE);
  DrawStar(145, 240 + 110 * cursor, true);
  DrawGraph(185, 205 + 110 * cursor, slotLabels[Clamp(cursor, 0, kSlotCount - 1)], TRUE);
  // 156 is four cells of 39 frames, one full round.
  DrawFace(39, 156, 55, 75, 10);
  for (int k = 0; k < kSlotCount; k++) DrawClearCount(205 + 110 * k, slotClearCounts[k]);
}

// The digit sheet has one row per band of ten clears; 50 uses the last row.
void Menu::DrawClearCount(int y, int count) {
  const int c = Clamp(count, 0, kStageCount);
  if (c == kStageCount) {
    // A sixth row would start at cell 50, past the array, so 50 takes columns 5 and 0 of the last
    // row: cells 45 and 40.
    DrawGraph(735, y, loadDigits[45], TRUE);
    DrawGraph(770, y, loadDigits[40], TRUE);
    return;
  }
  DrawGraph(770, y, loadDigits[c], TRUE);
  // The tens digit lies in the same row as the units, at column c / 10. For 23 the units are cell
  // 23 and the tens cell 11 * 2 = 22.
  if (c >= 10) DrawGraph(735, y, loadDigits[11 * (c / 10)], TRUE);
}

// ---- settings screen

void Menu::LoadSettings() {
  // The window's own keys switch it without a word to state.dat: the screen
  // shows the mode the window is in, so confirming it switches nothing.
  settings[Setting::kWindowed] = GetWindowMode();
  settingsBackground = LoadGraph("data/設定/設定.jpg", 0);
  highlight = LoadGraph("data/設定/光.png", 0);
  confirmImage = LoadGraph("data/設定/決定.png", 0);
  cancelImage = LoadGraph("data/設定/キャンセル.png", 0);
  star = LoadGraph("data/タイトル/star.png", 0);
}

int Menu::UpdateSettings() {
  MoveCursorVertically(true);
  // Right and Left act on the moved cursor; a cursor past either end drops the change.
  const bool onRow = cursor >= 0 && cursor < kSettingCount;
  if (Key::Repeats(rightCount, 10)) {
    if (onRow) settings[cursor] = 1;
  } else if (Key::Repeats(leftCount, 10)) {
    if (onRow) settings[cursor] = 0;
  }
  cursor = Clamp(cursor, 0, kSettingCount - 1);
  if (cursor < Setting::kConfirm) settings[Setting::kConfirm] = 0;
  if (cursor != Setting::kConfirm || enterCount != 1) return 0;
  PlayDecideSound(true);
  if (settings[Setting::kConfirm] == 0) {
    // Settings whose folder could not be synced are in place: report it and go on.
    const int written = StateFile::Write(settings);
    if (written != 0) printfDx("write error\n");
    if (written == -1) return 0;
    ChangeWindowMode(settings[Setting::kWindowed] != 0 ? TRUE : FALSE);
  }
  kind = MenuKind::Title;
  nextScene = Scene::BuildMenu;
  cursor = 0;
  return 0;
}

void Menu::DrawSettings() {
  DrawGraph(0, 0, settingsBackground, FALSE);
  DrawStar(312, cursor < 4 ? 146 + 123 * cursor : 660, false);
  // A stray value from state.dat reads as 1, as everywhere else in the program.
  for (int row = 0; row < 4; row++) {
    DrawGraph(575 + 72 * OptionOf(settings[row]), 138 + 124 * row, highlight, TRUE);
  }
  const int confirm = settings[Setting::kConfirm];
  DrawGraph(426 + 87 * OptionOf(confirm), 640, confirm == 0 ? confirmImage : cancelImage, TRUE);
}

// ---- stage select

void Menu::LoadStageSelect() {
  selectBackground = LoadGraph("data/ステージ選択/ステージ選択.jpg", 0);
  star = LoadGraph("data/ロード/star2.png", 0);
  LoadDivGraph("data/ロード/顔.png", 4, 2, 2, 194, 149, faces, 0);
  clearMark = LoadGraph("data/ステージ選択/クリア印.png", 0);
  LoadDivGraph("data/ステージ選択/難易度.png", 7, 1, 7, 200, 25, difficultyCells, 0);
  LoadDivGraph("data/ステージ選択/数字.png", 10, 10, 1, 47, 57, rowDigits, 0);
  noImage = LoadGraph("data/ステージ選択/のーいめーじ.png", 0);
  triangle = LoadGraph("data/ステージ選択/三角.png", 0);
  rowHighlight = LoadGraph("data/ステージ選択/ステージハイライト.png", 0);
  LoadDivGraph("data/ステージ選択/数字ハイライト.png", 10, 10, 1, 65, 70, highlightDigits, 0);
  for (int n = 1; n <= kStageCount; n++) {
    char path[64];
    std::snprintf(path, sizeof path, "data/スクリーンショット/通常/%d.jpg", n);
    screenshots[n - 1] = LoadGraph(path, 0);
  }
  if (SaveFile::ReadClears(selectedSlot, stageClears) != 0) printfDx("read error\n");
  lastPlayed = LastPlayed::Read(selectedSlot);
}

// Only the first of Down, Up, Right, Left that acts and is allowed is carried out.
int Menu::UpdateStageSelect() {
  bool moved = true;
  if (Key::Repeats(downCount, 8) && stage < kStageCount) {
    cursor++;
    stage++;
  } else if (Key::Repeats(upCount, 8) && stage > 1) {
    cursor--;
    stage--;
  } else if (Key::Repeats(rightCount, 10) && stage < kStageCount) {
    stage = std::min(stage + 10, kStageCount);
    cursor = stage > 46 ? stage - 46 : 0;
  } else if (Key::Repeats(leftCount, 10) && stage > 1) {
    stage = std::max(stage - 10, 1);
    cursor = 0;
  } else {
    moved = false;
  }
  if (moved) PlayCursorSound(false);
  stage = Clamp(stage, 1, kStageCount);
  cursor = Clamp(cursor, 0, 4);
  if (!moved && enterCount != 1) BackToLastPlayed();
  if (enterCount != 1) return 0;
  PlayDecideSound(false);
  nextScene = Scene::BuildGame;
  kind = MenuKind::Title;
  return MenuResult::ForSlot(selectedSlot);
}

void Menu::DrawStageSelect(int lastCleared) {
  const int top = stage - cursor;
  DrawGraph(0, 0, selectBackground, FALSE);
  DrawTriangles(top);
  for (int i = 0; i < 5; i++) DrawStageRow(i, top + i);
  DrawStar(70, 230 + 108 * cursor, true);
  DrawGraph(102, 191 + 108 * cursor, rowHighlight, TRUE);
  DrawNumber(stage, 310, 356, 193 + 108 * cursor, highlightDigits);
  // A slot that has cleared stage 50 runs the face over a longer, double cycle.
  if (lastCleared == 1) {
    DrawFace(29, 231, 810, 830, 2);
  } else {
    DrawFace(39, 156, 810, 830, 2);
  }
  DrawBestTimes(top);
  DrawBackHint();
}

// Over the finished screen: each cleared row's best time beside its clear mark,
// and the watch key's hint while the chosen stage has a run to watch.
void Menu::DrawBestTimes(int top) {
  for (int i = 0; i < 5; i++) {
    const int s = top + i;
    if (s < 1 || s > kStageCount || stageClears[s - 1] != 1) continue;
    if (bestFrames[s - 1] > 0) {
      records.DrawBest(300, 268 + 108 * i, bestFrames[s - 1]);
    } else if (assistedFrames[s - 1] > 0 && text != nullptr) {
      text->Draw(300, 269 + 108 * i, "assisted " + TimeText(assistedFrames[s - 1]));
    }
  }
  if (CanWatchChosen() && text != nullptr) Hint::DrawFrom(*text, 600, 152, {{Hint::Press::Watch, "watch best run"}});
}

// The slow key (X, or the pad's west button) on a frame without any other
// choice takes the selection to the stage this slot played last, on the
// page's middle row where the page allows.
void Menu::BackToLastPlayed() {
  if (slowCount != 1 || !HasWayBack()) return;
  Select(lastPlayed, 2);
  PlayCursorSound(false);
}

bool Menu::HasWayBack() const { return lastPlayed >= 1 && lastPlayed <= kStageCount && lastPlayed != stage; }

// Over the finished screen, under the key line: where the slow key leads.
void Menu::DrawBackHint() {
  if (!HasWayBack() || text == nullptr) return;
  Hint::DrawFrom(*text, 104, 152, {{Hint::Press::Slow, "back to stage " + std::to_string(lastPlayed)}});
}

void Menu::SetBestTime(int stageNumber, int frames) {
  if (stageNumber >= 1 && stageNumber <= kStageCount) bestFrames[stageNumber - 1] = frames;
}

void Menu::SetAssistedTime(int stageNumber, int frames) {
  if (stageNumber >= 1 && stageNumber <= kStageCount) assistedFrames[stageNumber - 1] = frames;
}

int Menu::GetBestTime(int stageNumber) const {
  return stageNumber >= 1 && stageNumber <= kStageCount ? bestFrames[stageNumber - 1] : 0;
}

void Menu::Select(int stageNumber, int row) {
  stage = Clamp(stageNumber, 1, kStageCount);
  cursor = Clamp(row, 0, 4);
  // The page's first stage stays within 1..46.
  cursor = Clamp(cursor, stage - 46, stage - 1);
}

void Menu::DrawTriangles(int top) {
  // The same picture is turned for the four directions. The upper and lower ones show while at
  // least one stage is hidden that way.
  if (top > 1) DrawRotaGraph(505, 160, 1.0, 0.0, triangle, TRUE, FALSE);
  if (top < 46) DrawRotaGraph(505, 750, 1.0, pi, triangle, TRUE, FALSE);
  // The side ones need five hidden stages: a list starting at 6 hides 1 to 5, and one starting at
  // 41 hides 46 to 50.
  if (top > 5) DrawRotaGraph(22, 450, 1.0, -pi / 2, triangle, TRUE, FALSE);
  if (top < 42) DrawRotaGraph(995, 450, 1.0, pi / 2, triangle, TRUE, FALSE);
}

void Menu::DrawStageRow(int row, int s) {
  if (s < 1 || s > kStageCount) return;
  // The three baselines have different row pitches, 108, 105 and 112, so one cannot be derived
  // from another by a fixed offset.
  const int y1 = 206 + 108 * row;
  const int y2 = 256 + 105 * row;
  const int y3 = 220 + 112 * row;
  DrawNumber(s, 320, 365, y1 - 6, rowDigits);
  if (stageClears[s - 1] == 1) {
    DrawGraph(130, y1 + 54, clearMark, TRUE);
    if (screenshots[s - 1] != 0) DrawGraph(797, y3 - 41, screenshots[s - 1], FALSE);
  } else {
    DrawGraph(802, y3, noImage, TRUE);
  }
  if (stageNameImages[s - 1] != nullptr) DrawGraph(430, y1 - 1, *stageNameImages[s - 1], TRUE);
  const int difficulty = difficulties[s - 1];
  // The range test guards the seven cells; a stage whose difficulty was not set has 0 and shows
  // none.
  if (difficulty >= 1 && difficulty <= 7) DrawGraph(535, y2 + 32, difficultyCells[difficulty - 1], TRUE);
  if (songNameImages[s - 1] != nullptr) DrawGraph(535, y2, *songNameImages[s - 1], TRUE);
}

// A stage number of one or two digits: units alone, or tens at `x1` and units at `x2`.
void Menu::DrawNumber(int number, int x1, int x2, int y, const int (&digits)[10]) {
  // The clamp keeps both digit indexes in 0..9.
  const int n = Clamp(number, 0, 99);
  if (n < 10) {
    DrawGraph(x1, y, digits[n], TRUE);
  } else {
    DrawGraph(x1, y, digits[n / 10], TRUE);
    DrawGraph(x2, y, digits[n % 10], TRUE);
  }
}

// Face cells 0 to 3 in turn, `step` frames each, over and over until `end`;
// even cells stand at `evenX`, odd ones at `oddX`.
void Menu::DrawFace(int step, int end, int evenX, int oddX, int y) {
  if (faceTimer >= 0 && faceTimer < end) {
    // With a step of 39, frame 100 gives 100 / 39 = 2, so cell 2 is drawn at `evenX`.
    const int cell = (faceTimer / step) % 4;
    DrawGraph(cell % 2 == 0 ? evenX : oddX, y, faces[cell], TRUE);
  }
  // The timer advances per call, so a second call in one frame would double the speed. If `end`
  // shrinks below the timer, one frame shows no face and the cycle restarts at 0.
  faceTimer++;
  if (faceTimer >= end) faceTimer = 0;
}
