// Platform layer: SDL2 backend.
#include "platform/sdl/ImageSize.h"

#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// Takes the most significant byte first: 0x01, 0x02 gives 258. More than four bytes would push the
// first ones out of the value.
unsigned BigEndian(const unsigned char* p, int bytes) {
  unsigned value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
  return value;
}

bool PngSize(std::FILE* file, int* width, int* height) {
  unsigned char head[24];
  // 24 bytes cover the 8-byte signature, the chunk length and type, and the width and height at
  // offsets 16 and 20.
  if (std::fread(head, 1, sizeof head, file) != sizeof head) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  // PNG sizes reach 2^31 - 1; anything beyond cannot be a PNG.
  const unsigned pngWidth = BigEndian(head + 16, 4);
  const unsigned pngHeight = BigEndian(head + 20, 4);
  constexpr unsigned kPngMaxSide = 0x7FFFFFFFu;
  // Checked while still unsigned, since a larger value would not fit the int it is cast to.
  if (pngWidth > kPngMaxSide || pngHeight > kPngMaxSide) return false;
  *width = static_cast<int>(pngWidth);
  *height = static_cast<int>(pngHeight);
  return *width > 0 && *height > 0;
}

// Walks the JPEG segments up to the first start-of-frame marker.
bool JpegSize(std::FILE* file, int* width, int* height) {
  unsigned char head[2];
  if (std::fread(head, 1, 2, file) != 2 || head[0] != 0xFF || head[1] != 0xD8) return false;
  for (;;) {
    // Skips to the next 0xFF and past any further fill bytes, so that c ends on the marker code
    // itself.
    int c = std::fgetc(file);
    while (c != EOF && c != 0xFF) c = std::fgetc(file);
    while (c == 0xFF) c = std::fgetc(file);
    if (c == EOF) return false;
    int marker = c;
    // These markers stand alone with no length field; reading one would take the following bytes
    // for a length.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    unsigned char lengthBytes[2];
    if (std::fread(lengthBytes, 1, 2, file) != 2) return false;
    long length = static_cast<long>(BigEndian(lengthBytes, 2));
    // The length counts its own two bytes, so less than 2 is malformed and the seek below skips
    // length - 2.
    if (length < 2) return false;
    // C4, C8 and CC lie in the same range but do not start a frame.
    bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                        marker != 0xCC;
    if (startOfFrame) {
      unsigned char frame[5];
      // One byte of sample precision comes first, then the height, then the width.
      if (std::fread(frame, 1, 5, file) != 5) return false;
      *height = static_cast<int>(BigEndian(frame + 1, 2));
      *width = static_cast<int>(BigEndian(frame + 3, 2));
      return *width > 0 && *height > 0;
    }
    if (std::fseek(file, length - 2, SEEK_CUR) != 0) return false;
  }
}

}  // namespace

bool FitsPictureLimits(int width, int height) {
  constexpr long long kBytesPerPixel = 4;
  // The long long factor comes first so the whole product is computed wide. 4096 x 4096 takes
  // exactly 64 MB and passes; 8192 x 8192 is within the side limit but takes 256 MB and fails.
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         kBytesPerPixel * width * height <= kMaxPictureBytes;
}

bool ReadImageSize(const std::string& path, int* width, int* height) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  bool found = PngSize(file, width, height);
  if (!found) {
    // The PNG attempt has already consumed bytes, and the JPEG check must start at the first one.
    std::rewind(file);
    found = JpegSize(file, width, height);
  }
  std::fclose(file);
  return found;
}

}  // namespace platform
