// The play screen: backdrop, stars, frame, display, markers, UFO, enemies,
// blocks, the overlays of single stages, the pause panel and the character.
#include <algorithm>

#include "enemies/Enemy.h"
#include "game/Game.h"
#include "game/Spotlight.h"
#include "stage/StageRules.h"
#include "game/TimeDigits.h"
#include "objects/Block.h"
#include "objects/Player.h"
#include "platform/Platform.h"
#include "stage/Geometry.h"
#include "stage/Stage.h"

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kDrawFrameWrap = 10000000;
constexpr int kShootingCycle = 3000;
constexpr int kPauseHintY = 500;  // just below the pause panel

// A digit picture of ten, or no picture when the value is not a single digit.
int Digit(const int* images, int value) { return value >= 0 && value <= 9 ? images[value] : -1; }

// The tables hold pointers to handles kept elsewhere; an entry not set yet is null and gives -1,
// no picture.
int Behind(int* const* table, int index) {
  return index >= 0 && index < Game::kStageCount && table[index] ? *table[index] : -1;
}

}  // namespace

int Game::Draw(int paused) {
  drawBright = paused == 1 ? 50 : 255;
  if (paused == 1) SetDrawBright(50, 50, 50);
  DrawBackdrop();
  const bool test = stage == kTestStage;  // the test stage's frame fills the screen
  DrawGraph(test ? 0 : geo::kPlayLeft, test ? 0 : geo::kPlayTop, frameImage, TRUE);
  DrawStars();
  if (Rules().holes) DrawHoles();
  if (test) {
    if (player) player->Draw();
    return 0;
  }
  DrawHud(timeDigitImages);
  if (stageData) stageData->DrawMarkers();
  if (player) player->Draw();
  DrawEnemies();
  DrawBlocks();
  if (Rules().spotlight && !wholeField) DrawSpotlight();
  if (paused >= 1) DrawPausePanel();
  DrawCharacter();
  if (paused == 0) DrawGhost();  // under the frame drawn again, so it stays in the play area
  RestoreFrame(paused);
  if (paused == 0) DrawFeedback();
  if (paused >= 1) DrawPauseHint();
  return 0;
}

// Below the pause panel: what to press, as the device used last names it.
void Game::DrawPauseHint() {
  using Press = Hint::Press;
  std::vector<Hint::Part> parts = {{Press::Move, "choose"}, {Press::Confirm, "confirm"}};
  if (Hint::PadShown()) {
    parts.push_back({Press::Pause, "resume"});
    parts.push_back({Press::Back, "stage select"});
  }
  Hint::DrawPlated(hintText, 512, kPauseHintY, parts);
}

// The kept best run's UFO at the same frame of play, or where it ended.
int Game::DrawGhost() {
  if (ghostOf != stage || ghost.size() < 2 || player == nullptr || playFrames < 1) return 0;
  const std::size_t point = std::min(static_cast<std::size_t>(playFrames - 1), ghost.size() / 2 - 1);
  const float x = ghost[2 * point] - player->GetScrollX();
  const float y = ghost[2 * point + 1] - player->GetScrollY();
  records.DrawGhost(static_cast<int>(x), static_cast<int>(y));
  return 0;
}

// Over the finished frame: the margins, the frame's edge and the display again,
// so nothing of the world shows outside the play area; the clock's digits warn
// in its last seconds. The character, who may stand past the edge beside the
// UFO, then goes back on top.
int Game::RestoreFrame(int paused) {
  if (paused == 1) SetDrawBright(50, 50, 50);
  frameRestore.Draw(frameImage);
  DrawHud(clockWarning.Digits(remaining, timeDigitImages));
  if (paused == 1) SetDrawBright(255, 255, 255);
  if (CharacterReachesPastEdge()) DrawCharacter();
  return 0;
}

bool Game::CharacterReachesPastEdge() const {
  if (player == nullptr || (countdown >= 70 && result != 1)) return false;
  int width = 0;
  int height = 0;
  const auto widen = [&](int image) {
    int w = 0;
    int h = 0;
    if (GetGraphSize(image, &w, &h) != 0) return;
    width = std::max(width, w);
    height = std::max(height, h);
  };
  if (countdown < 70) {
    for (int image : startImages) widen(image);
    widen(flashImage);
  } else {
    for (int image : clearImages) widen(image);
  }
  constexpr int kHighestJump = 30;
  const float x = player->GetX() - player->GetScrollX() + 10;
  const float y = player->GetY() - player->GetScrollY();
  return x - width / 2.0f < geo::kPlayLeft || x + width / 2.0f > geo::kPlayRight ||
         y - kHighestJump - height / 2.0f < geo::kPlayTop || y + height / 2.0f > geo::kPlayBottom;
}

int Game::DrawBackdrop() {
  const int s = backgroundScroll;
  frameRestore.NoteBackdrop(backgroundImage, s, backgroundMirror == 1);
  if (backgroundMirror == 1) {
    DrawGraph(s, 0, backgroundImage, FALSE);
    DrawTurnGraph(s - kScreenWidth, 0, backgroundImage, FALSE);
  } else {
    DrawTurnGraph(s, 0, backgroundImage, FALSE);
    DrawGraph(s - kScreenWidth, 0, backgroundImage, FALSE);
  }
  backgroundScroll += 1;
  if (backgroundScroll >= kScreenWidth) {
    backgroundScroll = 0;
    backgroundMirror = -backgroundMirror;
  }
  return 0;
}

int Game::DrawStars() {
  if (drawFrame >= kDrawFrameWrap) drawFrame = 0;
  const int d = drawFrame;
  if (d % 10 == 0) {
    for (int i = 0; i < 3; ++i) {
      starX[i] = GetRand(900) + 60;
      starY[i] = GetRand(600) + 100;
    }
  }
  // Fewer flashes: the twinkling stars dimmer, or not at all (their places are drawn all the same).
  if (flashes == Options::Flashes::Soft) SetDrawBright(drawBright / 3, drawBright / 3, drawBright / 3);
  if (flashes != Options::Flashes::Off) {
    for (int i = 0; i < 3; ++i) DrawGraph(starX[i], starY[i], star1Image, TRUE);
  }
  if (d % 100 == 0) {
    starX[3] = GetRand(880) + 70;
    starY[3] = GetRand(580) + 110;
  }
  if (flashes != Options::Flashes::Off) DrawRotaGraph(starX[3], starY[3], (d % 100) / 100.0, 0, star2Image, TRUE);
  if (flashes == Options::Flashes::Soft) SetDrawBright(drawBright, drawBright, drawBright);
  if (d % kShootingCycle == 0) {
    starX[4] = GetRand(1);
    starY[4] = GetRand(600);
    for (int i = 0; i < 6; ++i) {
      shootOffsetX[i] = GetRand(100);
      shootOffsetY[i] = GetRand(100);
    }
  }
  if (d >= kShootingCycle && d % kShootingCycle <= 1000) DrawShootingStars();
  drawFrame += 1;
  return 0;
}

// The path hangs on the backdrop's scroll, not on a counter of its own, so it starts over when the
// scroll does. At scroll 100, going left with an offset of 40, x is 40 + 2 * 400 = 840. Stars that
// start above 300 sink by a quarter pixel a step, the others rise.
int Game::DrawShootingStars() {
  const int s = backgroundScroll;
  for (int i = 0; i < 6; ++i) {
    const int x = starX[4] == 0 ? shootOffsetX[i] + 2 * s : shootOffsetX[i] + 2 * (500 - s);
    const double y = starY[4] < 300 ? starY[4] + 0.25 * s + shootOffsetY[i]
                                    : starY[4] - 0.25 * s + shootOffsetY[i];
    if (x < geo::kPlayLeft || x > geo::kPlayRight || y < geo::kPlayTop || y > geo::kPlayBottom) continue;
    // Sizes run from 0.5 for the first to about 0.92 for the last, and each later star spins
    // faster, in radians.
    DrawRotaGraph(x, static_cast<int>(y), 0.5 + 0.5 * i / 6, (i + 1) * s / 60.0,
                  shootingStarImages[i], TRUE);
  }
  return 0;
}

int Game::DrawHoles() {
  if (player == nullptr) return 0;
  const float sx = player->GetScrollX();
  const float sy = player->GetScrollY();
  // The stored positions are centres on the field: 25 leads to the picture's corner and the scroll
  // to the screen.
  for (int i = 0; i < 20; ++i)
    DrawGraph(static_cast<int>(blackHoleX[i] - 25 - sx), static_cast<int>(blackHoleY[i] - 25 - sy),
              blackHoleImage, TRUE);
  for (int i = 0; i < 10; ++i)
    DrawGraph(static_cast<int>(whiteHoleX[i] - 25 - sx), static_cast<int>(whiteHoleY[i] - 25 - sy),
              whiteHoleImage, TRUE);
  return 0;
}

int Game::DrawHud(const int* clockDigits) {
  DrawGraph(20, 10, stageLabelImage, TRUE);
  if (stage < 10) {
    DrawGraph(232, 10, Digit(stageDigitImages, stage), TRUE);
  } else {
    DrawGraph(232, 10, Digit(stageDigitImages, stage / 10), TRUE);
    DrawGraph(275, 10, Digit(stageDigitImages, stage % 10), TRUE);
  }
  DrawGraph(350, 35, Behind(stageNameImages, stage - 1), TRUE);
  DrawGraph(740, 724, noteImage, TRUE);
  DrawGraph(760, 724, Behind(songNameImages, stage - 1), TRUE);
  if (GetTimeLimit(stage) <= 0) return 0;
  DrawGraph(718, 27, clockImage, TRUE);
  const TimeDigits t = TimeDigits::Of(remaining);
  DrawGraph(775, 17, Digit(clockDigits, t.hundreds), TRUE);
  DrawGraph(820, 17, Digit(clockDigits, t.tens), TRUE);
  DrawGraph(865, 17, Digit(clockDigits, t.units), TRUE);
  DrawGraph(912, 67, pointImage, TRUE);
  DrawGraph(930, 17, Digit(clockDigits, t.tenths), TRUE);
  return 0;
}

// Each frame's list of the balls near the screen holds every ball that draws, in slot order.
int Game::DrawEnemies() {
  const auto drawBall = [this](Enemy* enemy) {
    if (enemy == nullptr || (enemy->PlainVisible() != 1 && enemy->PlainDimmed() != 1)) return;
    if (contrastBalls && enemy->PlainVisible() != 1) return DrawHarmless(*enemy);
    if (!enemy->DrawsNothing()) enemy->Draw();
  };
  if (nearBalls.Known()) {
    for (Enemy* enemy : nearBalls) drawBall(enemy);
  } else {
    for (int j = 0; j < enemyCount; ++j) drawBall(enemies[j]);
  }
  return 0;
}

// High contrast: a ball that cannot hit yet (shown dimmed before it comes)
// is a hollow ring, never the filled, spiked look of a ball that can.
void Game::DrawHarmless(const Enemy& enemy) {
  if (!enemy.ShownInPlayArea()) return;
  DrawRotaGraph(static_cast<int>(enemy.ScreenCentreX()), static_cast<int>(enemy.ScreenCentreY()),
                enemy.PlainScale(), 0.0, harmlessRing, TRUE);
}

int Game::DrawBlocks() {
  int first = 0;
  int end = 0;
  ColumnWindow(&first, &end);
  const int half = Rules().columnWindow;
  if (half > 0 && player) {
    const int c = geo::ColumnOf(player->GetX());
    // The end is exclusive: with the UFO in column 10 and a half width of 8 it is 19, so column 18
    // is the last drawn. The limit to cols keeps it inside the grid.
    end = c + half + 1 < cols ? c + half + 1 : cols;  // the drawing takes one column more
  }
  ForEachBlock(first, end, [](int, int, Block* block) {
    if (!block->DrawsNothing()) block->Draw();
  });
  return 0;
}

int Game::DrawSpotlight() {
  if (player == nullptr) return 0;
  const double cx = player->GetX() + static_cast<double>(geo::kUfoCentre) - player->GetScrollX();
  const double cy = player->GetY() + static_cast<double>(geo::kUfoCentre) - player->GetScrollY();
  const Spotlight s = Spotlight::Around(cx, cy);
  // The previous frame's part goes before the next is cut.
  DeleteGraph(maskPartImage);
  // Stays -1 when nothing is left to cut, so the draw below never gets the deleted handle.
  maskPartImage = -1;
  if (s.width > 0 && s.height > 0)
    maskPartImage = DerivationGraph(s.cutLeft, s.cutTop, s.width, s.height, maskImage);
  DrawGraph(s.left, s.top, maskPartImage, TRUE);
  const int bottom = s.top + s.height;
  // Four boxes black out the play area around the cut part: the full width above and below it, and
  // only its own height at the left and right.
  DrawBox(geo::kPlayLeft, geo::kPlayTop, geo::kPlayRight, s.top, black, TRUE);
  DrawBox(geo::kPlayLeft, s.top, s.left, bottom, black, TRUE);
  DrawBox(s.left + s.width, s.top, geo::kPlayRight, bottom, black, TRUE);
  DrawBox(geo::kPlayLeft, bottom, geo::kPlayRight, geo::kPlayBottom, black, TRUE);
  return 0;
}

int Game::DrawPausePanel() {
  // Ends the darkening that Draw set, for the panel and for all that is drawn after it.
  SetDrawBright(255, 255, 255);
  DrawGraph(320, 250, pauseImage, TRUE);
  // The three choices are 50 pixels apart, at 332, 382 and 432. The spin is kept in degrees and
  // turned into radians here.
  DrawRotaGraph(385, 50 * pauseCursor + 332, 1, pi * cursorSpin / 180, cursorImage, TRUE);
  cursorSpin += 1;
  if (cursorSpin >= 360) cursorSpin = 0;
  if (pauseCursor >= 0 && pauseCursor <= 2)
    DrawGraph(410, 50 * pauseCursor + 310, highlightImages[pauseCursor], TRUE);
  return 0;
}

int Game::DrawCharacter() {
  if (player == nullptr) return 0;
  const int x = static_cast<int>(player->GetX() - player->GetScrollX() + 10);
  const int y = static_cast<int>(player->GetY() - player->GetScrollY());
  // The start sequence is asked first, so a clear shows its character only once the countdown has
  // reached 70.
  if (countdown < 70) return DrawStartCharacter(x, y);
  if (result == 1) return DrawClearCharacter(x, y);
  return 0;
}

int Game::DrawStartCharacter(int x, int y) {
  const int c = countdown;
  if (c < 30) return DrawRotaGraph(x, y, 1, 0, startImages[0], TRUE);
  // From the grid's first column the character looks right, from its last
  // column left (mirrored); anywhere else it keeps facing the player.
  const int turned = c < 35 ? startImages[1] : startImages[2];
  int image = startImages[0];
  int mirror = FALSE;
  if (player->GetX() < 90) {
    image = turned;
  } else if (player->GetX() > (cols + 1) * 30) {
    image = turned;
    mirror = TRUE;
  }
  const double scale = c < 50 ? 1.0 : 1.0 - (c - 50) / 20.0;
  DrawRotaGraph(x, y, scale, 0, image, TRUE, mirror);
  // Fewer flashes: the start flash at half its size, or none.
  if (c >= 50 && flashes != Options::Flashes::Off) {
    DrawRotaGraph(x, y, flashes == Options::Flashes::Soft ? scale / 2 : scale, 0, flashImage, TRUE);
  }
  return 0;
}

int Game::DrawClearCharacter(int x, int y) {
  const int k = clearFrames;
  // Grows in over the first 20 frames, at half size in frame 10.
  if (k < 20) return DrawRotaGraph(x, y, k / 20.0, 0, clearImages[0], TRUE);
  if (clearVariant == 1) return DrawRotaGraph(x, y, 1, 0, clearImages[k < 60 ? 0 : 3], TRUE);
  const int jump = clearVariant == 0 ? clearImages[2] : clearImages[4];
  // Two double hops, then a rest, every 150 frames. From 30 the character is 15 up, from 40 it is
  // 30 up, from 50 15 again, and from 60 it stands for 10 frames before the same hop from 70 to
  // 99.
  const int m = k % 150;
  int image = clearImages[0];
  int raise = 0;
  if ((m >= 30 && m < 40) || (m >= 50 && m < 60) || (m >= 70 && m < 80) || (m >= 90 && m < 100)) {
    image = clearImages[1];
    raise = 15;
  } else if ((m >= 40 && m < 50) || (m >= 80 && m < 90)) {
    image = jump;
    raise = 30;
  }
  return DrawRotaGraph(x, y - raise, 1, 0, image, TRUE);
}

int Game::DrawFeedback() {
  if (player == nullptr) return 0;
  PlayFeedback::View view;
  view.stage = stage;
  view.scrollX = player->GetScrollX();
  view.scrollY = player->GetScrollY();
  view.ufoX = player->GetX();
  view.ufoY = player->GetY();
  view.result = result;
  view.enterLeadsOn = clearFrames >= kClearWait && !watched;
  view.tick = tick;
  feedback.Draw(view);
  startHint.Draw(stage, countdown < kStartFrames || tick < Rules().ufoWait, hintText);
  if (result == 1 && newBestFrames > 0) {
    records.DrawNewBest(365, PlayFeedback::BannerCentreY(view) - 92, newBestFrames);
  }
  return 0;
}
