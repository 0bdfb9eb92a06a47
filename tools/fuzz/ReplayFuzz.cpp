// Fuzz target for the replay file parser, which reads files that players keep
// and share. Whatever it accepts must write back to a file that reads the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Replay replay;
  std::string error;
  if (!ParseReplay(text, replay, error)) return 0;
  const std::string written = FormatReplay(replay);
  Replay again;
  if (!ParseReplay(written, again, error) || FormatReplay(again) != written) std::abort();
  return 0;
}
