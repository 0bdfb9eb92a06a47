// Entry point: reads the command line, gets the player's folders ready, then
// one Appli runs the whole program. Exit codes: 0 after a run, --help or
// --version; 1 when the game cannot start (no data); 2 for a bad command line.

#include <cstdio>

#include "app/Appli.h"
#include "app/CommandLine.h"
#include "app/Startup.h"

namespace {

constexpr int kCannotStart = 1;
constexpr int kBadCommandLine = 2;

// The main loop, or only its first `frames` frames when that is not 0.
void RunFor(Appli& appli, long frames) {
  if (frames == 0) {
    appli.Run();
    return;
  }
  for (long frame = 0; frame < frames && appli.Step() == Appli::kRunning; ++frame) {
  }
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
  if (!PrepareForPlayer(line)) return kCannotStart;
  Appli* appli = new Appli();
  if (appli->Initialize() != -1) RunFor(*appli, line.frames);
  delete appli;  // also after a bad scene, so the window and sound device close
  return 0;
}
