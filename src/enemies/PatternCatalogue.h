#pragma once
// The numbers of every motion pattern an enemy can run, and which family of
// pattern sources moves each one. Any other number leaves the enemy in place.

#include <span>

enum class PatternFamily {
  None,              // not in the catalogue: the enemy stays where it is
  StraightOrCircle,  // straight lines, random headings, circles, ellipses
  WalkedPath,        // walkers along legs
  Curve,             // closed curves, waves, spirals, hop, shake-and-drop, guard
  Timed,             // blinkers, clock-driven, pulsating, shuttles
};

// Every catalogue number, ascending.
std::span<const int> CataloguePatterns();

PatternFamily FamilyOf(int pattern);

bool IsCataloguePattern(int pattern);
