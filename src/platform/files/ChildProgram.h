// Platform layer: file places.
#pragma once
// Work handed to another run of this same program (a replay checked headless,
// say), so the window's frames go on meanwhile; and the stamp that tells
// whether a file changed since it was last looked at.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Starts this program again with `arguments` (after its own name), its output
// thrown away; returns the child's id, or -1 when it could not start.
int StartThisProgram(const std::vector<std::string>& arguments);

// For work done on the side: this run yields the processor to the game's frames.
void YieldToOthers();

// -1 while the child runs; else its exit code (128 + the signal that ended it).
int ChildExitCode(int child);

// A file's size and time of last change; equal stamps mean an unchanged file.
struct FileStamp {
  bool exists = false;
  std::int64_t size = 0;
  std::int64_t changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);

}  // namespace platform
