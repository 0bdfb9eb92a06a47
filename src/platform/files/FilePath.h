// Platform layer: file places.
#pragma once
// File names: the repository keeps Japanese names as UTF-8, while a data
// folder copied from another system may keep them as code page 932 bytes. A
// name that is not found as given is tried once more in that encoding.

#include <string>

namespace platform {

// Where names under "data/" are read from: `folder` takes the place of the
// working folder's "data". Empty (the start) reads "data/" as given.
void SetDataFolder(const std::string& folder);
// The folder "data/" names are read from: the one set, else "data".
std::string DataFolderInUse();
// `path` from the root, taken from the working folder when it is relative.
std::string AbsolutePath(const std::string& path);

// The name as the file system sees it: "data/..." under the data folder set
// above, anything else unchanged.
std::string MapDataPath(const char* path);

// The path to open: `path` (mapped as above) itself when it exists, else its code page 932 form
// when that exists, else `path` unchanged (so the caller's open fails plainly).
std::string ResolvePath(const char* path);

// `text` converted from UTF-8 to code page 932; "" when it cannot be converted.
std::string ToCodePage932(const std::string& text);

}  // namespace platform
