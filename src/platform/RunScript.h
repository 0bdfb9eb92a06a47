// Platform layer: facade.
#pragma once
// What it takes to play a run again exactly, in either mode: every reading of
// the clock the program made, and the seed of its random numbers.

#include <cstdint>
#include <vector>

namespace runscript {

// Starts (clearing the log) or stops logging every GetNowCount reading.
void LogClock(bool on);
// The readings logged since the last take, oldest first.
std::vector<int> TakeClockLog();

// GetNowCount returns `readings` in order, then the last of them again, until
// the next feed or StopClockFeed.
void FeedClock(std::vector<int> readings);
void StopClockFeed();

// Seeds the random numbers afresh and returns the seed: from the machine in the
// SDL mode, from the generator itself otherwise (so tests stay repeatable).
std::uint32_t FreshSeed();

// A replay watched inside the running game: the clock, the input and the
// random numbers (seeded with `seed`) come from the script, the window shows
// the frames at 60 a second, and Escape or the pad's back asks to stop the
// watch. Ending it gives the game back its own clock, input and chance.
void BeginWatching(std::uint32_t seed);
void EndWatching();
bool WatchStopRequested();

// Makes the folder `path` (its parent must exist) unless it is there; 0 or -1.
int MakeFolder(const char* path);

}  // namespace runscript
