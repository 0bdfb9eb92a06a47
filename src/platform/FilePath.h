#pragma once
// File names: the repository keeps Japanese names as UTF-8, while a data
// folder copied from another system may keep them as code page 932 bytes. A
// name that is not found as given is tried once more in that encoding.

#include <string>

namespace platform {

// The path to open: `path` itself when it exists, else its code page 932 form
// when that exists, else `path` unchanged (so the caller's open fails plainly).
std::string ResolvePath(const char* path);

// `text` converted from UTF-8 to code page 932; "" when it cannot be converted.
std::string ToCodePage932(const std::string& text);

}  // namespace platform
