// Platform layer: SDL2 backend.
#pragma once
// Reads a picture's size from its PNG or JPEG header without decoding it.

#include <string>

namespace platform {

// The largest picture the game loads: a larger header is refused before any
// pixel is allocated, so a damaged or crafted file cannot exhaust memory.
constexpr int kMaxPictureSide = 8192;
constexpr long long kMaxPictureBytes = 64LL << 20;  // decoded, four bytes a pixel

// True and the size when `path` starts like a PNG or JPEG with a readable size.
bool ReadImageSize(const std::string& path, int* width, int* height);

// True when a picture of that size stays within both limits.
bool FitsPictureLimits(int width, int height);

}  // namespace platform
