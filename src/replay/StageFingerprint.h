#pragma once
// A short fingerprint of the stage data a replay plays: the stage's four
// files and its rows of the song, difficulty and time-limit tables. A replay
// keeps the one it was made with, so that other stage data is told apart
// from a run that went wrong; a change to one stage leaves the others' alone.

#include <cstdint>
#include <string>

// Of stage 1..50 in the data folder `dataDir`.
std::uint32_t StageFingerprint(int stage, const std::string& dataDir);
