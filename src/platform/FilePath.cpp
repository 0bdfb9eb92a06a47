/*
 * Finds the name under which a file exists by trying the given bytes and then their code page 932
 * form. A failed conversion comes back as an empty string, which ResolvePath takes as having no
 * second name to try.
 */
#include "platform/FilePath.h"

#include <iconv.h>
#include <unistd.h>

#include <vector>

namespace platform {

namespace {

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

bool IsAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

}  // namespace

std::string ToCodePage932(const std::string& text) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "";
  // Code page 932 needs at most two bytes a character, so this room suffices: 3 bytes of input get
  // 10.
  std::vector<char> out(text.size() * 2 + 4);
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1) || inLeft != 0) return "";
  return std::string(out.data(), out.size() - outLeft);
}

std::string ResolvePath(const char* path) {
  if (path == nullptr) return "";
  std::string given(path);
  // An ASCII name gains nothing from conversion, so it is returned even when missing.
  if (Exists(given) || IsAscii(given)) return given;
  std::string legacy = ToCodePage932(given);
  if (!legacy.empty() && Exists(legacy)) return legacy;
  return given;
}

}  // namespace platform
