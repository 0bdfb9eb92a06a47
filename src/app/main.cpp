// Entry point: reads the command line, gets the player's folders ready, then
// one Appli runs the whole program and keeps the player's best clear of each
// stage as a replay in "replays/"; with --replay FILE it plays that replay in
// the window instead. Exit codes: 0 after a run, a replay, --help or
// --version; 1 when the game cannot start (no data); 2 for a bad command line
// or an unreadable replay.

#include <cstdio>

#include "app/Appli.h"
#include "replay/AttemptRecorder.h"
#include "replay/BestRuns.h"
#include "app/ClearCheck.h"
#include "replay/GhostPath.h"
#include "app/CommandLine.h"
#include "app/ReplayWatch.h"
#include "app/Startup.h"
#include "platform/files/DataSearch.h"
#include "platform/files/ChildProgram.h"
#include "platform/files/FilePath.h"
#include "platform/Host.h"
#include "platform/Platform.h"

namespace {

constexpr int kCannotStart = 1;
constexpr int kBadCommandLine = 2;

// The player's own play: every attempt is recorded, and a run kept as a
// stage's best shows at once.
class KeptRunsHook final : public LoopHook {
 public:
  explicit KeptRunsHook(Appli& appli) : appli(appli) {}
  void GameBuilding(int stage, int slot, const int* settings, bool onward) override {
    recorder.GameBuilding(stage, slot, settings, onward);
  }
  void FrameEnded(const LoopState& state) override {
    recorder.FrameEnded(state);
    int keptStage = 0;
    if (const int frames = recorder.TakeNewBest(keptStage); frames != 0) appli.NoteNewBest(keptStage, frames);
  }

 private:
  AttemptRecorder recorder{"replays"};
  Appli& appli;
};

// Everything a player's game holds for its whole run, released together.
struct PlayerGame {
  BestRuns bestRuns{"replays", platform::DataFolderInUse()};
  BestRuns assistedRuns{"replays", platform::DataFolderInUse(), true};
  Appli appli;
  KeptRunsHook hook{appli};  // released first, before the game it listens to
};

// The main loop, or only its first `frames` frames when that is not 0; then
// the game closes. The host may return before the loop has ended (a browser
// page runs it from its animation frames), so the loop owns the game.
void RunFor(PlayerGame* game, long frames) {
  long left = frames;
  platform::host::RunFrames(
      [game, frames, left]() mutable {
        if (frames != 0 && left-- == 0) return false;
        return game->appli.Step() == Appli::kRunning;
      },
      [game] { delete game; });  // also after a bad scene, so the window and sound device close
}

// --replay FILE: with the data found as for a game, in a scratch folder of its own.
int Watch(const CommandLine& line) {
  const platform::DataSearch search = platform::SearchDataForThisProgram(line.dataFolder);
  if (search.folder.empty()) {
    std::fputs(platform::NoDataMessage(search).c_str(), stderr);
    return kCannotStart;
  }
  return WatchReplay(line.replayFile, search.folder);
}

// --check-clear FILE: headless, for the stage select's look at a kept best run.
int CheckKeptClear(const CommandLine& line) {
  const platform::DataSearch search = platform::SearchDataForThisProgram(line.dataFolder);
  if (search.folder.empty()) return kCannotStart;
  platform::YieldToOthers();  // the game that asked goes on drawing its frames
  Replay replay;
  std::string error;
  if (!LoadReplay(line.checkClear, replay, error)) {
    std::fprintf(stderr, "lumivane: %s: %s\n", line.checkClear.c_str(), error.c_str());
    return kBadCommandLine;
  }
  // The ghost is written beside the file, named before the check leaves this folder.
  const std::string ghostFile = platform::AbsolutePath(GhostPathFor(line.checkClear));
  GhostPath ghost;
  ghost.stage = replay.stage;
  ghost.clearFrame = CheckClear(replay, search.folder, &ghost);
  if (ghost.clearFrame == 0) return 1;
  SaveGhost(ghostFile, ghost);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(argc, argv);
  if (!line.error.empty()) {
    std::fprintf(stderr, "lumivane: %s\n%s\n", line.error.c_str(), UsageLine().c_str());
    return kBadCommandLine;
  }
  if (line.help || line.version) {
    std::fputs((line.help ? HelpText() : VersionText() + "\n").c_str(), stdout);
    return 0;
  }
  if (!line.replayFile.empty()) return Watch(line);
  if (!line.checkClear.empty()) return CheckKeptClear(line);
  if (!PrepareForPlayer(line)) return kCannotStart;
  auto* game = new PlayerGame();
  Appli& appli = game->appli;
  appli.SetLoopHook(&game->hook);
  appli.SetBestRuns(&game->bestRuns);
  appli.SetAssistedRuns(&game->assistedRuns);
  appli.SetGhosts(line.ghost);
  // A second game on the folder may go on: the lock around each write keeps both games' clears.
  appli.SetSharedFolder(!ClaimPlayerFolder());
  if (appli.Initialize() == -1) {
    delete game;
    return 0;
  }
  RunFor(game, line.frames);
  return 0;
}
