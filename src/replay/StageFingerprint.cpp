/*
 * Hashes the bytes of a stage's four files and its entry in three tables into one 32-bit sum. The
 * order of files and tables is part of the result, so changing it would make the fingerprints kept
 * in existing replays disagree.
 */
#include "replay/StageFingerprint.h"

#include <vector>

#include "game/NumberListFile.h"
#include "platform/Platform.h"
#include "stage/Geometry.h"

namespace {

// The largest stage file there is, with room to spare.
constexpr std::size_t kMostBytes = 1 << 22;

class Fnv {
 public:
  void Add(const unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      sum ^= bytes[i];
      sum *= 16777619u;
    }
  }
  // Fed low byte first whatever the machine's byte order: 300 goes in as 44, 1, 0, 0.
  void Add(int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                    static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    Add(bytes, 4);
  }
  std::uint32_t sum = 2166136261u;
};

}  // namespace

std::uint32_t StageFingerprint(int stage, const std::string& dataDir) {
  Fnv fnv;
  std::vector<unsigned char> bytes(kMostBytes);
  for (const char* part : {"start", "goal", "enemy", "block"}) {
    const std::string path = dataDir + "/ステージ情報/" + part + "/stage" + std::to_string(stage) + ".csv";
    const int size = ReadSmallFile(path.c_str(), bytes.data(), bytes.size());
    // The size goes in ahead of the bytes, so contents moved from one file to the next change the
    // sum even when the joined bytes are the same.
    fnv.Add(size);  // -1 for a missing file
    if (size > 0) fnv.Add(bytes.data(), static_cast<std::size_t>(size));
  }
  for (const char* table : {"ステージ選択/曲番号.csv", "ステージ選択/難易度.csv", "ステージ情報/time.csv"}) {
    int rows[geo::kStageCount] = {};
    NumberListFile::Read((dataDir + "/" + table).c_str(), rows, geo::kStageCount);
    // Only this stage's row counts; a stage outside the table adds 0.
    fnv.Add(stage >= 1 && stage <= geo::kStageCount ? rows[stage - 1] : 0);
  }
  return fnv.sum;
}
