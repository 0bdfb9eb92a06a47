#pragma once
// The game's command line. Every option is one row of the table in
// CommandLine.cpp: its name, the name of its value (if it takes one), a line of
// help, and how it sets its field here.

#include <string>

struct CommandLine {
  bool help = false;
  bool version = false;
  bool verbose = false;
  bool ghost = false;      // --ghost: race the ghost of each stage's best run
  std::string dataFolder;  // --data DIR; empty: search the usual places
  long frames = 0;         // --frames N; 0: run until the player quits
  std::string replayFile;  // --replay FILE; empty: play the game
  std::string checkClear;  // --check-clear FILE: only check that the replay still clears
  std::string error;       // why the line was refused; empty when it was understood
};

// Reads argv[1] .. argv[argc - 1]. Options take their value as the next word
// or after '=' ("--data DIR" or "--data=DIR"). On a bad line `error` is set.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// "usage: lumivane [OPTION]..." with every option, for errors and --help.
std::string UsageLine();

// The usage line followed by one line per option, for --help.
std::string HelpText();

// "lumivane VERSION".
std::string VersionText();
