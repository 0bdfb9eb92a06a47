// Platform layer: file places.
#pragma once
// The player's own folder, where the save slots and the settings live:
// "${XDG_DATA_HOME:-$HOME/.local/share}/lumivane". The game reads and writes
// them by their bare names, so the program runs inside this folder.

#include <string>

namespace platform {

// The folder for these variables; XDG_DATA_HOME counts only when absolute.
// Empty when neither gives an absolute folder.
std::string PlayerFolderFor(const char* xdgDataHome, const char* home);

// The folder for this process's environment.
std::string PlayerFolder();

// Creates `folder` with its parents and makes it the working folder. On
// failure returns false and sets `error` to a message naming the folder.
bool EnterFolder(const std::string& folder, std::string& error);

// True when something exists at `path` (a file that cannot be read still exists).
bool PathExists(const char* path);

}  // namespace platform
