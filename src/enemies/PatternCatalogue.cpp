/*
 * Maps a pattern number to the family of movement code that handles it, using one table of number
 * runs. At compile time the runs are counted, checked for order and expanded into a flat array,
 * which CataloguePatterns hands out as a view. FamilyOf searches the runs themselves, and
 * IsCataloguePattern reduces that search to yes or no.
 */
#include "enemies/PatternCatalogue.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// The catalogue as runs of consecutive numbers with the family that moves them.
struct Run {
  int first;
  int last;
  PatternFamily family;
};

constexpr auto S = PatternFamily::StraightOrCircle;
constexpr auto W = PatternFamily::WalkedPath;
constexpr auto C = PatternFamily::Curve;
constexpr auto T = PatternFamily::Timed;

// Gaps matter: 130, 160 and 180 are left out, and FindCircle in StraightCirclePatterns.cpp returns
// null for them too.
constexpr Run kRuns[] = {
    {1, 5, S},        {10, 10, S},      {100, 101, S},    {105, 105, S},    {108, 108, S},
    {110, 110, S},    {115, 115, S},    {120, 125, S},    {131, 145, S},    {161, 175, S},
    {181, 195, S},    {200, 200, W},    {210, 210, W},    {215, 215, W},    {220, 220, W},
    {230, 230, W},    {290, 290, S},    {300, 301, S},    {310, 311, S},    {320, 321, S},
    {410, 411, S},    {420, 421, S},    {430, 430, S},    {435, 435, S},    {500, 500, C},
    {510, 510, C},    {520, 520, C},    {525, 525, C},    {530, 530, C},    {535, 535, C},
    {540, 540, C},    {545, 545, C},    {550, 564, C},    {570, 570, C},    {575, 575, C},
    {580, 580, C},    {585, 585, C},    {600, 600, C},    {610, 621, C},    {661, 665, C},
    {700, 702, T},    {710, 710, T},    {715, 715, T},    {718, 718, T},    {720, 720, T},
    {730, 732, T},    {735, 735, T},    {750, 750, T},    {755, 755, T},    {758, 759, T},
    {760, 760, W},    {800, 800, T},    {810, 810, T},    {820, 820, T},    {830, 830, T},
    {850, 850, W},    {900, 900, T},    {910, 910, T},    {935, 935, T},    {950, 950, T},
    {955, 955, T},    {957, 957, T},    {961, 961, T},    {1000, 1000, C},  {1100, 1100, C},
    {1105, 1105, C},  {1201, 1208, S},  {1211, 1218, S},  {1221, 1228, S},  {1231, 1238, S},
    {1241, 1248, S},  {1251, 1258, S},  {1261, 1268, S},  {1271, 1278, S},  {1281, 1288, S},
    {1291, 1298, S},  {1500, 1500, C},  {1601, 1602, S},  {1611, 1612, S},
};

constexpr int CountNumbers() {
  int n = 0;
  for (const Run& r : kRuns) n += r.last - r.first + 1;
  return n;
}

// A number added to or removed from the runs stops the build until this total is changed to match.
constexpr int kCatalogueSize = 242;
static_assert(CountNumbers() == kCatalogueSize, "the catalogue lists 242 pattern numbers");

// The count check above makes i end exactly at the array's size, so no slot keeps its initial
// zero.
constexpr std::array<int, kCatalogueSize> Expand() {
  std::array<int, kCatalogueSize> numbers{};
  int i = 0;
  for (const Run& r : kRuns) {
    for (int p = r.first; p <= r.last; ++p) numbers[i++] = p;
  }
  return numbers;
}

// FamilyOf's binary search relies on this order.
constexpr bool RunsAscend() {
  for (std::size_t i = 0; i + 1 < std::size(kRuns); ++i) {
    if (kRuns[i].last < kRuns[i].first || kRuns[i + 1].first <= kRuns[i].last) return false;
  }
  return true;
}
static_assert(RunsAscend(), "runs are listed in ascending order without overlap");

constexpr std::array<int, kCatalogueSize> kNumbers = Expand();

}  // namespace

std::span<const int> CataloguePatterns() { return kNumbers; }

// For 563 the search finds run 570, steps back to 550-564 and answers Curve. For 130 it steps back
// to 120-125, which ends too early, and answers None.
PatternFamily FamilyOf(int pattern) {
  // The last run starting at or below the number.
  const Run* after = std::upper_bound(std::begin(kRuns), std::end(kRuns), pattern,
                                      [](int p, const Run& r) { return p < r.first; });
  // Numbers below 1 have no run to step back to.
  if (after == std::begin(kRuns)) return PatternFamily::None;
  const Run& run = *(after - 1);
  return pattern <= run.last ? run.family : PatternFamily::None;
}

bool IsCataloguePattern(int pattern) { return FamilyOf(pattern) != PatternFamily::None; }
