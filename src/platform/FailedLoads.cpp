// Platform layer: facade.
#include "platform/FailedLoads.h"

#include <cstdio>

namespace platform {

void FailedLoads::Note(const char* what, const char* path, bool deterministic) {
  const std::string name = path == nullptr ? "(no path)" : path;
  if (deterministic) {
    paths.push_back(name);
    return;
  }
  // Only the path is the key, so one that fails first as a picture and then as a sound is printed
  // once, until Clear.
  if (told.insert(name).second) std::fprintf(stderr, "lumivane: cannot load %s %s\n", what, name.c_str());
}

void FailedLoads::Clear() {
  paths.clear();
  told.clear();
}

}  // namespace platform
