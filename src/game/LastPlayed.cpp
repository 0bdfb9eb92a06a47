#include "game/LastPlayed.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Platform.h"
#include "stage/Geometry.h"

namespace {

// Five lines of at most two digits fit many times over; anything longer is not ours.
constexpr int kMostBytes = 128;

bool ValidSlot(int slot) { return slot >= 0 && slot < LastPlayed::kSlotCount; }

void ReadAll(int (&stages)[LastPlayed::kSlotCount]) {
  char text[kMostBytes] = {};
  const int got = ReadSmallFile(LastPlayed::kPath, text, sizeof text);
  LastPlayed::Parse(text, got, stages);
}

}  // namespace

void LastPlayed::Parse(const char* text, int size, int (&stages)[kSlotCount]) {
  for (int& stage : stages) stage = 0;
  if (text == nullptr || size <= 0) return;
  const std::string all(text, static_cast<std::size_t>(size));
  std::size_t at = 0;
  for (int slot = 0; slot < kSlotCount && at < all.size(); ++slot) {
    const std::size_t end = all.find('\n', at);
    const std::string line = all.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? all.size() : end + 1;
    char* rest = nullptr;
    const long value = std::strtol(line.c_str(), &rest, 10);
    while (*rest == ' ' || *rest == '\t' || *rest == '\r') ++rest;  // an edited file may end lines so
    const bool number = rest != line.c_str() && *rest == '\0';
    stages[slot] = number && value >= 1 && value <= geo::kStageCount ? static_cast<int>(value) : 0;
  }
}

int LastPlayed::Read(int slot) {
  if (!ValidSlot(slot)) return 0;
  int stages[kSlotCount];
  ReadAll(stages);
  return stages[slot];
}

bool LastPlayed::Write(int slot, int stage) {
  if (!ValidSlot(slot) || stage < 1 || stage > geo::kStageCount) return false;
  const PlayerFilesLock lock;  // another game on the folder keeps its slots' stages
  if (!lock.MayWrite()) return false;
  int stages[kSlotCount];
  ReadAll(stages);
  if (stages[slot] == stage) return true;
  stages[slot] = stage;
  std::string text;
  for (int value : stages) text += std::to_string(value) + "\n";
  // Written but not yet synced still counts: the stage is noted.
  return WriteFileAtomically(kPath, text.data(), text.size()) != -1;
}
