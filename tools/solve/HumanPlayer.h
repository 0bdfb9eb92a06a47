#pragma once
// A human-like player for measuring how hard a stage is: it plays the real game
// but sees the balls as they stood a reaction delay ago (and guesses where they
// went since from how they were moving), steers towards the goal along the
// path map while keeping a margin from where it expects the balls, and now and
// then presses a neighbouring direction by mistake.

#include <cstdint>
#include <string>

struct HumanOptions {
  std::string dataDir;
  int stage = 1;
  std::uint32_t seed = 1;   // the game's random seed and the player's own
  int reaction = 12;        // frames between what it sees and what it does
  double slip = 0.08;       // chance per frame that the input lands one direction off
  double margin = 6;        // pixels it keeps from a ball's expected hit circle
  int lookahead = 10;       // frames a move is tried ahead before it is chosen
  int window = 10;          // frames a stand-still spot must stay safe to count as roomy
};

struct HumanRun {
  // Stuck: the run came no nearer the goal for a long while (it is given up then,
  // or the clock ran out on it). Rival: the racing ball reached its line first.
  enum class End { Cleared, Hit, OutOfTime, Stuck, Rival, NotStarted };
  End end = End::NotStarted;
  int frames = 0;            // frames played up to the clear or the end
  int playFrame = 0;         // frames of play (after the start sequence) at the end
  float endX = 0;            // where the UFO was when the run ended (on a hit, the spot it was hit on)
  float endY = 0;
  int spareFrames = 0;       // frames left on the stage clock at the clear
  double closest = 1.0e9;    // pixels between the UFO's hit circle and the nearest harmful ball's
  int unwarned = 0;          // balls that came into view and onto the UFO's spot within the reaction delay
  int shortestWindow = 0;    // shortest safe stretch (capped at `window`) of a spot the UFO stood on
};

HumanRun PlayLikeHuman(const HumanOptions& options);

const char* EndName(HumanRun::End end);
