#pragma once
// Reads a picture's size from its PNG or JPEG header without decoding it.

#include <string>

namespace platform {

// True and the size when `path` starts like a PNG or JPEG with a readable size.
bool ReadImageSize(const std::string& path, int* width, int* height);

}  // namespace platform
