#pragma once
// What the program does before its window opens: find the data folder, enter
// the player's folder and make the files a first start lacks. Errors go to
// stderr; with --verbose the chosen folders go to stdout.

struct CommandLine;

// False when the game cannot run (no data, no usable player folder); the
// reason has been printed.
bool PrepareForPlayer(const CommandLine& line);
