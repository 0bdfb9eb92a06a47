/*
 * Collects the player's position for each frame of play and keeps it as text: a header line, a
 * line with the stage and clear frame, then one x and y pair per line. Note fills the path during
 * play, and SaveGhost and LoadGhost pass it through FormatGhost and ParseGhost. Since x and y
 * alternate in `xy`, its size is twice the number of points.
 */
#include "replay/GhostPath.h"

#include <sstream>

#include "game/Game.h"
#include "objects/Player.h"
#include "platform/Platform.h"
#include "replay/FloatText.h"

namespace {

constexpr char kHeader[] = "lumivane-ghost 1";
constexpr std::size_t kMostPoints = 2 * 60 * 60 * 20;  // x and y of twenty minutes of play
// Allows 12 bytes for each of 144,000 numbers and 64 for the head lines, 1,728,064 in all.
constexpr std::size_t kMostBytes = 12 * kMostPoints + 64;

}  // namespace

void GhostPath::Note(const Game& game) {
  const Player* player = game.GetPlayer();
  if (player == nullptr || xy.size() >= kMostPoints) return;
  // Adds nothing while the play frame count stands still. If the count goes from 10 to 12 between
  // calls, the current place is added twice, so later points still match their frame.
  while (static_cast<int>(xy.size() / 2) < game.GetPlayFrames()) {
    xy.push_back(player->GetX());
    xy.push_back(player->GetY());
  }
}

std::string FormatGhost(const GhostPath& ghost) {
  std::string text = std::string(kHeader) + "\n" + std::to_string(ghost.stage) + " " +
                     std::to_string(ghost.clearFrame) + "\n";
  for (std::size_t i = 0; i + 1 < ghost.xy.size(); i += 2) {
    text += FloatText(ghost.xy[i]) + " " + FloatText(ghost.xy[i + 1]) + "\n";
  }
  return text;
}

bool ParseGhost(const std::string& text, GhostPath& ghost) {
  ghost = GhostPath{};
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != kHeader) return false;
  if (!(lines >> ghost.stage >> ghost.clearFrame)) return false;
  std::string x;
  std::string y;
  // Points beyond the limit are left unread, not refused.
  while (lines >> x >> y && ghost.xy.size() < kMostPoints) {
    float fx = 0;
    float fy = 0;
    if (!ReadFloat(x, fx) || !ReadFloat(y, fy)) return false;
    ghost.xy.push_back(fx);
    ghost.xy.push_back(fy);
  }
  return !ghost.xy.empty();
}

bool SaveGhost(const std::string& path, const GhostPath& ghost) {
  const std::string text = FormatGhost(ghost);
  return WriteFileAtomically(path.c_str(), text.data(), text.size()) == 0;
}

bool LoadGhost(const std::string& path, GhostPath& ghost) {
  std::string text(kMostBytes, '\0');
  const int size = ReadSmallFile(path.c_str(), text.data(), text.size());
  if (size <= 0) return false;
  // Cuts off the unused zero bytes of the buffer before the text is parsed.
  text.resize(static_cast<std::size_t>(size));
  return ParseGhost(text, ghost);
}

std::string GhostPathFor(const std::string& replayPath) {
  const std::string ending = ".replay";
  const bool replay = replayPath.size() > ending.size() &&
                      replayPath.compare(replayPath.size() - ending.size(), ending.size(), ending) == 0;
  // A path without that ending keeps its whole name: "a.txt" gives "a.txt.ghost".
  return (replay ? replayPath.substr(0, replayPath.size() - ending.size()) : replayPath) + ".ghost";
}
