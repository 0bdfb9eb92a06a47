#pragma once
// The way the UFO took in a kept best run, one point per frame of play, kept
// beside the run as "stageN-best.ghost" so the game can fly it as a faint
// ghost while the player plays that stage. Only drawn, never played.

#include <string>
#include <vector>

class Game;

struct GhostPath {
  int stage = 0;
  int clearFrame = 0;      // the kept run's clear frame, to tell its own run apart
  std::vector<float> xy;   // x, y of the UFO after each frame of play

  // After a frame of `game`: the UFO's place, once for each frame of play.
  void Note(const Game& game);
};

std::string FormatGhost(const GhostPath& ghost);
bool ParseGhost(const std::string& text, GhostPath& ghost);
bool SaveGhost(const std::string& path, const GhostPath& ghost);
bool LoadGhost(const std::string& path, GhostPath& ghost);
// "DIR/stageN-best.ghost" for "DIR/stageN-best.replay".
std::string GhostPathFor(const std::string& replayPath);
