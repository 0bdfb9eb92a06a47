#pragma once
// The play area is a window onto the world. Whatever the world draws past its
// edge (objects drawn whole past the right and bottom edges while the view
// scrolls, holes that are drawn wherever they are) is covered again over the
// finished frame: the margins of the backdrop, as they were drawn this frame,
// and the frame's edge. The caller then puts the display back on top.

#include "stage/Geometry.h"

class FrameRestore {
 public:
  // The backdrop as drawn this frame: its picture's left copy sits at
  // offset - width, its right copy at offset; one of them is mirrored.
  void NoteBackdrop(int image, int offset, bool rightCopyPlain);
  // Draws the margins and the frame's edge (from `frameImage`, the play area's
  // picture drawn at the play area's corner).
  void Draw(int frameImage) const;

  // The margins: everything of the screen outside the play area.
  struct Strip {
    int left, top, right, bottom;
  };
  static constexpr int kScreenWidth = 1024;
  static constexpr int kScreenHeight = 768;
  static constexpr Strip kMargins[4] = {
      {0, 0, kScreenWidth, geo::kPlayTop},
      {0, geo::kPlayBottom, kScreenWidth, kScreenHeight},
      {0, geo::kPlayTop, geo::kPlayLeft, geo::kPlayBottom},
      {geo::kPlayRight, geo::kPlayTop, kScreenWidth, geo::kPlayBottom},
  };
  // The width of the bright edge line round the play area's picture.
  static constexpr int kFrameEdge = 2;

 private:
  void DrawBackdropStrip(const Strip& strip) const;
  void DrawFrameEdge(int frameImage) const;

  int backdropImage = -1;
  int backdropOffset = 0;
  bool rightCopyPlain = true;
};
