// Platform layer: file places.
#pragma once
// Reads a file that comes from outside the game, such as a replay a player
// shared: only a regular file, never more than a given size, and without
// blocking on a pipe or a device that the path may name instead.

#include <cstddef>
#include <string>

namespace platform {

// True with the whole file in `text`; false with one line in `error` saying
// why (missing, not a regular file, larger than `limit` bytes, a failed read).
// `missing`, when given, tells a file that is not there from one that failed.
bool ReadOutsideFile(const std::string& path, std::size_t limit, std::string& text, std::string& error,
                     bool* missing = nullptr);

}  // namespace platform
