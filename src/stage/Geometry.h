#pragma once
// The fixed measures of the play world: the cell grid, where it sits on the
// screen, the play area, the number of stages, and the game's value of pi.

namespace geo {

// A stage is a grid of square cells, 30 pixels a side.
inline constexpr int kCell = 30;

// World pixel of the corner of cell (row 0, column 0). World and screen share
// their origin, so an unscrolled stage shows its first cell here on screen.
inline constexpr float kFieldLeft = 60.0f;
inline constexpr float kFieldTop = 100.0f;

// The play area on the screen, 30 x 20 cells from the field origin; the frame
// and the display fill the rest.
inline constexpr int kPlayLeft = 60;
inline constexpr int kPlayTop = 100;
inline constexpr int kPlayRight = 960;
inline constexpr int kPlayBottom = 700;

inline constexpr int kStageCount = 50;
// The practice stage started from the title: no clock, display or save.
inline constexpr int kTestStage = 0;

// World corner of a cell, and the cell under a world point (the fraction cut
// toward zero before the division, as every hit test does).
constexpr float CellLeft(int col) { return kCell * static_cast<float>(col) + kFieldLeft; }
constexpr float CellTop(int row) { return kCell * static_cast<float>(row) + kFieldTop; }
constexpr int ColumnOf(float x) { return static_cast<int>(x - kFieldLeft) / kCell; }
constexpr int RowOf(float y) { return static_cast<int>(y - kFieldTop) / kCell; }

// Where the UFO stands in a cell it is put on (its home after a miss, the far
// end of a warp): 4 pixels right and 7 down of the cell's corner, the spot
// every stage's routes were laid out and recorded from.
inline constexpr float kUfoSpawnX = 4.0f;
inline constexpr float kUfoSpawnY = 7.0f;

// The middle of the UFO's 16-pixel square counted from its corner: its pixels
// run 0 to 15, so the middle is 7.5. Hit circles, hole pull and spotlight
// are all taken around it.
inline constexpr float kUfoCentre = 7.5f;

// Pi as every angle of the game is computed: the float one step below the
// float nearest pi. The balls' paths (and the replays pinning them) were made
// with this value; the nearest float would shift them by a hair.
inline constexpr float kPi = 3.1415925f;

}  // namespace geo
