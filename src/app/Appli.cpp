#include "app/Appli.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "replay/BestRunWatch.h"
#include "replay/ReplayDriver.h"
#include "replay/ReplayMark.h"
#include "replay/BestRuns.h"
#include "replay/GhostPath.h"
#include "platform/files/FilePath.h"
#include "app/Fps.h"
#include "app/Key.h"
#include "app/Scene.h"
#include "ending/Ending.h"
#include "game/Game.h"
#include "game/NumberListFile.h"
#include "game/SaveFile.h"
#include "menus/Menu.h"
#include "menus/OptionsScreen.h"
#include "menus/StateFile.h"
#include "platform/Platform.h"
#include "stage/Geometry.h"

namespace {

constexpr int kStages = geo::kStageCount;
constexpr int kSettings = Setting::kCount;
constexpr int kOptionsKey = 0x18;  // O
constexpr int kKeyLineY = 736;     // the top of the key line the menu screens carry
constexpr int kSelectLineX = 104;  // the stage select's, at its top left
constexpr int kSelectLineY = 122;

}  // namespace

Appli::Appli()
    : previousKind(0), scene(0), kind(0), stage(0), paused(0), quit(0), lastMenuResult(0),
      musicPlaying(0), songNumbers{}, difficulties{}, settings{}, lastStageCleared(0),
      stageNameImages{}, songNameImages{}, titleMusic(0), selectMusic(0), cursorSound(0),
      decideSound(0), menu(nullptr), game(nullptr), ending(nullptr), key(nullptr), fps(nullptr) {}

Appli::~Appli() {
  delete watch;
  delete optionsScreen;
  delete menu;
  delete game;
  delete ending;
  delete key;
  delete fps;
  DxLib_End();
}

int Appli::Initialize() {
  SetMainWindowText("Lumivane体験版");
  ChangeWindowMode(TRUE);
  SetGraphMode(1024, 768, 32, 60);
  SetWindowIconID(103);
  if (DxLib_Init() == -1) return -1;
  if (SetDrawScreen(-2) != 0) return -1;
  // A write cut off by a kill or power cut may have left its temporary behind.
  SaveFile::RemoveStaleTemporaries();
  StateFile::RemoveStaleTemporaries();
  key = new Key();
  key->Initialize();
  fps = new Fps();
  fps->Initialize();
  LoadResources();
  // The player's own controls and comfort options, beside state.dat.
  std::vector<std::string> messages;
  options = Options::Load(messages);
  for (const std::string& message : messages) printfDx("%s\n", message.c_str());
  options.Apply();
  text.Load();
  return 0;
}

int Appli::LoadResources() {
  ReadSongNumbers();
  ReadDifficulties();
  // The sheet is cut into 2 columns by 25 rows of 370 by 45 pixels, so it yields 50 handles; the
  // array must have room for kStages of them.
  LoadDivGraph("data/ステージ選択/ステージ名リスト.png", kStages, 2, 25, 370, 45, stageNameImages, 0);
  LoadDivGraph("data/ステージ選択/曲名リスト.png", kStages, 2, 25, 270, 30, songNameImages, 0);
  cursorSound = LoadSoundMem("data/効果音/botan.mp3", 3, -1);
  decideSound = LoadSoundMem("data/効果音/botan2.mp3", 3, -1);
  return 0;
}

int Appli::ReadSongNumbers() {
  return ReadIntegerCsv("data/ステージ選択/曲番号.csv", songNumbers, kStages);
}

int Appli::ReadDifficulties() {
  return ReadIntegerCsv("data/ステージ選択/難易度.csv", difficulties, kStages);
}

int Appli::ReadIntegerCsv(const char* path, int* table, int count) {
  // A failed read is only reported on screen. The result is 0 either way, so startup carries on.
  if (NumberListFile::Read(path, table, count) < 0) printfDx("read error\n");
  return 0;
}

int Appli::BeginFrame() {
  if (ProcessMessage() != 0) return -1;
  if (ClearDrawScreen() != 0) return -1;
  key->UpdateKeyboard();
  key->UpdatePad();
  pad.Update();
  return 0;
}

int Appli::Run() {
  for (;;) {
    int result = Step();
    if (result == kEnded) return 0;
    if (result == kBadScene) return 1;
  }
}

int Appli::Step() {
  const bool watched = watch != nullptr;  // a watch begun in this frame counts from the next
  if (watched) watch->Feed();
  if (BeginFrame() == -1) return kEnded;
  int escape = key->GetKey(KEY_INPUT_ESCAPE);
  switch (scene) {
    case Scene::BuildMenu: BuildMenu(); break;
    case Scene::RunMenu: RunMenu(escape); break;
    case Scene::BuildGame: BuildGame(); break;
    case Scene::RunGame: RunGame(escape); break;
    case Scene::BuildEnding: BuildEnding(); break;
    case Scene::RunEnding: RunEnding(); break;
    default: return kBadScene;
  }
  if (quit == 1 && watch != nullptr) {
    quit = 0;  // the watched run chose to end the game: the watch ends instead
    FinishWatch();
  }
  if (quit == 1) return kEnded;  // the frame just drawn is not shown
  if (watched && watch != nullptr) watch->DrawMarks(game);
  if (replayMark != nullptr) replayMark->Draw(game);
  fps->Wait();
  ScreenFlip();
  if (watched && watch != nullptr) {
    if (!watch->FrameDone(game)) FinishWatch();
  } else if (hook != nullptr && watch == nullptr) {
    hook->FrameEnded(State());
  }
  return kRunning;
}

void Appli::NoteNewBest(int keptStage, int frames) {
  if (bestRuns != nullptr) bestRuns->NoteKept(keptStage, frames);
  if (game != nullptr && game->GetStageNumber() == keptStage) game->ShowNewBest(frames);
}

// The stage select's best times, as far as the checks of the kept runs have come.
void Appli::ShowBestTimes() {
  if (bestRuns == nullptr || menu == nullptr || kind != MenuKind::StageSelect) return;
  bestRuns->Poll();
  for (int s = 1; s <= kStages; ++s) menu->SetBestTime(s, bestRuns->ClearFrame(s));
  if (assistedRuns == nullptr || bestRuns->Busy()) return;  // one check at a time, the normal runs first
  assistedRuns->Poll();
  for (int s = 1; s <= kStages; ++s) menu->SetAssistedTime(s, assistedRuns->ClearFrame(s));
}

int Appli::GetSetting(int index) const {
  return index >= 0 && index < kSettings ? settings[index] : 0;
}

// ---- the menus

void Appli::BuildMenu() {
  menu = new Menu(kind);
  menu->SetKey(key);
  menu->Initialize(lastMenuResult);
  for (int i = 0; i < kStages; ++i) {
    menu->SetDifficulty(i, difficulties[i]);
    menu->SetStageNameImage(stageNameImages, i);
    menu->SetSongNameImage(songNameImages, i);
  }
  for (int j = 0; j < kSettings; ++j) settings[j] = menu->GetSetting(j);
  StartMenuMusic();
  menu->SetSounds(&cursorSound, &decideSound);
  menu->SetText(&text);
  if (sharedFolder) menu->ShowSharedFolderNotice();
  scene = Scene::RunMenu;
  if (bestRuns != nullptr && kind == MenuKind::StageSelect) {
    bestRuns->Refresh();
    if (assistedRuns != nullptr) assistedRuns->Refresh();
    ShowBestTimes();
  }
  if (selectAfterWatch) {
    selectAfterWatch = false;
    menu->Select(beforeWatch.stage, beforeWatch.row);
  }
}

// The ghost of the game's stage: the way the UFO took in its kept best run,
// when that run still clears and the way belongs to it.
void Appli::GiveGhost() {
  if (!(ghosts || options.ghost) || bestRuns == nullptr || game == nullptr) return;
  const int stageNumber = game->GetStage();
  const int frames = bestRuns->ClearFrame(stageNumber);
  GhostPath ghost;
  if (frames > 0 && LoadGhost(GhostPathFor(bestRuns->PathOf(stageNumber)), ghost) && ghost.stage == stageNumber &&
      ghost.clearFrame == frames) {
    game->SetGhost(stageNumber, std::move(ghost.xy));
  }
}

// ---- watching a best run

// W, or the pad's north button (Y on most pads), on the stage select.
bool Appli::WatchKeyPressed() {
  const bool down = key->GetKey(KEY_INPUT_W) > 0 || (GetPadButtons() & PAD_BUTTON_NORTH) != 0;
  watchKeyCount = down ? watchKeyCount + 1 : 0;
  return watchKeyCount == 1 && kind == MenuKind::StageSelect && bestRuns != nullptr && menu != nullptr &&
         menu->CanWatchChosen();
}

void Appli::StartWatch() {
  auto* starting = new BestRunWatch();
  if (!starting->Begin(bestRuns->PathOf(menu->GetStage()), platform::DataFolderInUse())) {
    delete starting;
    return;
  }
  watch = starting;
  beforeWatch.result = lastMenuResult = MenuResult::ForSlot(menu->GetSelectedSlot());
  beforeWatch.stage = menu->GetStage();
  beforeWatch.row = menu->GetCursor();
  for (int j = 0; j < kSettings; ++j) beforeWatch.settings[j] = settings[j];
  previousKind = kind;
  kind = MenuKind::Title;
  LeaveMenu();
  FreshInputAndPacer();
  // The player's own settings: music, sound and the frame rate as they chose.
  StartRun(watch->Run(), beforeWatch.settings);
}

void Appli::FinishWatch() {
  delete menu;
  delete game;
  delete ending;
  menu = nullptr;
  game = nullptr;
  ending = nullptr;
  delete watch;  // back in the player's folder, clock and input
  watch = nullptr;
  FreshInputAndPacer();
  for (int j = 0; j < kSettings; ++j) settings[j] = beforeWatch.settings[j];
  lastMenuResult = beforeWatch.result;
  paused = 0;
  musicPlaying = 0;
  scene = Scene::BuildMenu;
  kind = MenuKind::StageSelect;
  selectAfterWatch = true;
  watchKeyCount = 1;  // a W still held does not start the run again
}

// A run starts with nothing held and a pacer that has not counted a frame.
void Appli::FreshInputAndPacer() {
  delete key;
  key = new Key();
  key->Initialize();
  delete fps;
  Fps::ForgetLastFrame();
  fps = new Fps();
  fps->Initialize();
}

int Appli::LoadAndLoop(const char* path) {
  int handle = LoadSoundMem(path, 3, -1);
  PlaySoundMem(handle, DX_PLAYTYPE_LOOP, TRUE);
  musicPlaying = 1;
  return handle;
}

void Appli::StartMenuMusic() {
  bool musicOn = settings[Setting::kMusicOff] == 0;
  if (kind == MenuKind::Title && musicPlaying == 0 && musicOn) {
    DeleteSoundMem(titleMusic);  // a song stopped by the settings is loaded anew
    titleMusic = LoadAndLoop("data/曲/title.ogg");
  } else if (kind == MenuKind::Title && musicPlaying == 1 && !musicOn) {
    StopSoundMem(titleMusic);
    musicPlaying = 0;
  } else if (kind == MenuKind::LoadScreen && musicOn) {
    DeleteSoundMem(selectMusic);
    selectMusic = LoadAndLoop("data/曲/select.ogg");
  } else if (kind == MenuKind::StageSelect && musicOn) {
    lastStageCleared = menu->IsLastStageCleared();
    if (lastStageCleared == 1) {
      DeleteSoundMem(selectMusic);
      selectMusic = LoadAndLoop("data/曲/hp.ogg");
    } else if (musicPlaying == 0) {
      DeleteSoundMem(selectMusic);
      selectMusic = LoadAndLoop("data/曲/select.ogg");
    }
  }
}

void Appli::RunMenu(int escape) {
  if (optionsScreen != nullptr) {
    RunOptions(escape);
    return;
  }
  if (escape != 1 && kind == MenuKind::Settings && OpenOptions()) return;
  // The pad's back button leaves a screen as Escape does, but never the title.
  if (escape != 1 && pad.BackCount() == 1 && kind != MenuKind::Title) escape = 1;
  if (escape == 1 && kind != MenuKind::Title) {
    // The screen being left decides which song stops, even on its very first
    // frame, before any Update has noted its kind.
    previousKind = kind;
    scene = Scene::BuildMenu;
    kind = MenuKind::Title;
    LeaveMenu();
    return;
  }
  if (escape == 1) {
    quit = 1;
  } else if (WatchKeyPressed()) {
    StartWatch();
    return;
  } else {
    lastMenuResult = menu->Update();
    if (lastMenuResult == MenuResult::Quit) quit = 1;
    previousKind = kind;
    scene = menu->GetNextScene();
    kind = menu->GetKind();
    stage = menu->GetStage();
  }
  if (scene == Scene::RunMenu) {
    ShowBestTimes();
    menu->Draw(lastStageCleared);
    DrawMenuAdditions();
  } else {
    LeaveMenu();
  }
}

// ---- the options screen

// O on the keyboard, or the pad's north button, opens it from the settings screen.
bool Appli::OpenOptions() {
  if (key->GetKey(kOptionsKey) != 1 && pad.OptionsCount() != 1) return false;
  optionsScreen = new OptionsScreen(key, options);
  optionsScreen->Load();
  optionsScreen->Draw();
  return true;
}

void Appli::RunOptions(int escape) {
  const int back = escape == 1 || pad.BackCount() == 1 ? 1 : 0;
  const bool done = optionsScreen->Update(back);
  options = optionsScreen->Current();
  if (!done) {
    optionsScreen->Draw();
    return;
  }
  delete optionsScreen;
  optionsScreen = nullptr;
  menu->Draw(lastStageCleared);
  DrawMenuAdditions();
}

// After a screen's own drawing: the key to the options screen, and with the
// pad in use its own buttons over the key line baked into the screen.
void Appli::DrawMenuAdditions() {
  using Press = Hint::Press;
  if (kind == MenuKind::Settings) Hint::Draw(text, 512, 702, {{Press::Options, "controls and options"}});
  if (!Hint::PadShown()) return;
  if (kind == MenuKind::StageSelect) {
    // This screen's key line stands at its top left.
    const std::vector<Hint::Part> parts = {
        {Press::Move, "stage"}, {Press::Right, "ten stages"}, {Press::Confirm, "play"}, {Press::Back, "title"}};
    Hint::DrawPlated(text, kSelectLineX + Hint::Width(parts) / 2, kSelectLineY, parts);
    return;
  }
  std::vector<Hint::Part> parts;
  switch (kind) {
    case MenuKind::Title: parts = {{Press::Move, "choose"}, {Press::Confirm, "confirm"}}; break;
    case MenuKind::Settings:
      parts = {{Press::Move, "choose a row"}, {Press::Right, "change"}, {Press::Confirm, "on OK: save"},
               {Press::Back, "back"}};
      break;
    default: parts = {{Press::Move, "choose"}, {Press::Confirm, "confirm"}, {Press::Back, "back to title"}}; break;
  }
  Hint::DrawPlated(text, 512, kKeyLineY, parts, 0, 1024);
}

// Other changes of kind, such as title to title, leave the song and musicPlaying alone, so
// StartMenuMusic does not restart it.
void Appli::LeaveMenu() {
  if (previousKind == MenuKind::Title && kind == MenuKind::LoadScreen) {
    DeleteSoundMem(titleMusic);
    musicPlaying = 0;
  } else if ((previousKind == MenuKind::LoadScreen && kind == MenuKind::Title) ||
             previousKind == MenuKind::StageSelect) {
    DeleteSoundMem(selectMusic);
    musicPlaying = 0;
  }
  delete menu;
  menu = nullptr;
}

// ---- the game

void Appli::StartAtStage(int stageNumber, int slot, const int* startSettings) {
  delete menu;  // a run started over a live menu replaces it: one scene object at a time
  menu = nullptr;
  scene = Scene::BuildGame;
  stage = stageNumber;
  lastMenuResult = MenuResult::ForSlot(slot);
  for (int j = 0; j < kSettings; ++j) settings[j] = startSettings[j];
}

void Appli::StartOnward(int pauseCursor, float clock) { onward = {true, pauseCursor, clock}; }

// A recorded run from its stage: its inputs held as they were, and built as it began.
void Appli::StartRun(const Replay& run, const int* runSettings) {
  HoldBefore(*key, run);
  StartAtStage(run.stage, run.slot, runSettings);
  if (run.onward) StartOnward(run.onwardPauseCursor, run.onwardClock);
}

bool Appli::StartReplay(ReplayDriver& driver) {
  SetLoopHook(&driver);
  driver.FeedFirstClock();
  if (Initialize() == -1) return false;
  const Replay& replay = driver.Played();
  if (replay.start == Replay::Start::Stage) {
    StartRun(replay, SettingsOf(replay).data());
  } else {
    HoldBefore(*key, replay);
  }
  driver.Feed(1);
  return true;
}

LoopState Appli::State() const { return {scene, kind, menu, game, key, padPause}; }

void Appli::BuildGame() {
  const bool hooked = hook != nullptr && watch == nullptr;  // a watched run is not the player's
  if (hooked) hook->GameBuilding(stage, MenuResult::SlotOf(lastMenuResult), settings, false);
  game = new Game(stage);
  game->SetKey(key);
  game->LoadResources();
  game->StartStage();
  game->SetSaveSlot(MenuResult::SlotOf(lastMenuResult));
  for (int i = 0; i < kStages; ++i) {
    game->SetSongNumber(i, songNumbers[i]);
    game->SetDifficulty(i, difficulties[i]);
    game->SetStageNameImage(stageNameImages, i);
    game->SetSongNameImage(songNameImages, i);
  }
  game->SetSounds(&cursorSound, &decideSound);
  game->SetWatched(watch != nullptr || replayMark != nullptr);
  for (int j = 0; j < kSettings; ++j) game->SetSetting(settings[j], j);
  game->SetComfort(options);
  scene = Scene::RunGame;
  if (watch == nullptr) GiveGhost();
  if (hooked || ((ghosts || options.ghost) && watch == nullptr)) {
    game->SetOnwardHook([this, hooked] {
      if (hooked) hook->GameBuilding(game->GetStage(), MenuResult::SlotOf(lastMenuResult), settings, true);
      GiveGhost();
    });
  }
  if (onward.pending) {
    // The step onward builds the stage inside a frame of play and draws it.
    onward.pending = false;
    game->CarryOver(onward.pauseCursor, onward.clock);
    game->Draw(0);
    if (settings[Setting::kFrameRateHidden] == 0 && stage >= 1) fps->Draw();
  }
}

void Appli::RunGame(int escape) {
  // Start on the pad, or the pad going away, opens the pause screen as Escape does.
  const bool padOpens = pad.PauseCount() == 1 || pad.Unplugged();
  padPause = PadPause::None;
  if (escape > 0 || paused == 1 || padOpens) {
    const bool wasPaused = paused == 1;
    if (!wasPaused && escape == 0) padPause = PadPause::Opened;
    paused = 1;
    quit = PauseStep(wasPaused);
  } else {
    game->Update();
  }
  if (quit == PauseResult::Leaving) {
    paused = 0;
    quit = 0;
  }
  scene = game->GetNextScene();
  kind = game->GetNextKind();
  stage = game->GetStage();
  if (scene == Scene::RunGame) {
    game->Draw(paused);
  } else {
    delete game;
    game = nullptr;
  }
  if (settings[Setting::kFrameRateHidden] == 0 && stage >= 1) fps->Draw();
}

// On the pause screen the pad's Start resumes and its back button leaves for
// the stage select; anything else is the pause screen's own step.
int Appli::PauseStep(bool wasPaused) {
  if (wasPaused && pad.StartCount() == 1) {
    padPause = PadPause::Resumed;
    return game->ChoosePauseItem(0);
  }
  if (wasPaused && pad.BackCount() == 1) {
    padPause = PadPause::Left;
    return game->ChoosePauseItem(1);
  }
  return game->Pause();
}

// ---- the staff roll

void Appli::BuildEnding() {
  ending = new Ending();
  ending->SetKey(key);
  ending->SetSaveSlot(MenuResult::SlotOf(lastMenuResult));
  ending->LoadResources();
  ending->Start();
  scene = Scene::RunEnding;
}

// The ending is drawn on its last frame too, before it is deleted. It leaves kind untouched, so
// the next menu has the kind the game set last.
void Appli::RunEnding() {
  ending->Update();
  ending->Draw();
  scene = ending->GetNextScene();
  if (scene == Scene::BuildMenu) {
    delete ending;
    ending = nullptr;
  }
}
