#pragma once
// The first start in a player's folder: the game expects the five save slots
// and the settings file to be there, so the missing ones are made, as empty
// slots and the default settings. Files already there are never touched.

#include <string>
#include <vector>

// Creates the missing files in the working folder. Returns the names created;
// names that could not be written go to `failed`.
std::vector<std::string> CreateMissingPlayerFiles(std::vector<std::string>& failed);
