#include "game/FrameRestore.h"

#include <algorithm>

#include "platform/Platform.h"

void FrameRestore::NoteBackdrop(int image, int offset, bool plain) {
  backdropImage = image;
  backdropOffset = offset;
  rightCopyPlain = plain;
}

void FrameRestore::Draw(int frameImage) const {
  for (const Strip& strip : kMargins) DrawBackdropStrip(strip);
  DrawFrameEdge(frameImage);
}

// Each copy of the backdrop gives the part of the strip it lies under; the
// mirrored copy shows column width - 1 - c of its picture at its column c.
void FrameRestore::DrawBackdropStrip(const Strip& strip) const {
  const int height = strip.bottom - strip.top;
  const struct {
    int at;
    bool plain;
  } copies[2] = {{backdropOffset, rightCopyPlain}, {backdropOffset - kScreenWidth, !rightCopyPlain}};
  for (const auto& copy : copies) {
    const int left = std::max(strip.left, copy.at);
    const int right = std::min(strip.right, copy.at + kScreenWidth);
    if (right <= left) continue;
    const int srcX = copy.plain ? left - copy.at : kScreenWidth - (right - copy.at);
    DrawRectGraph(left, strip.top, srcX, strip.top, right - left, height, backdropImage, FALSE,
                  copy.plain ? FALSE : TRUE);
  }
}

// The play area's picture is drawn at the play area's corner, so its edge
// rows and columns go back where they were.
void FrameRestore::DrawFrameEdge(int frameImage) const {
  constexpr int w = geo::kPlayRight - geo::kPlayLeft;
  constexpr int h = geo::kPlayBottom - geo::kPlayTop;
  constexpr int e = kFrameEdge;
  const Strip edges[4] = {{0, 0, w, e}, {0, h - e, w, h}, {0, e, e, h - e}, {w - e, e, w, h - e}};
  for (const Strip& edge : edges) {
    DrawRectGraph(geo::kPlayLeft + edge.left, geo::kPlayTop + edge.top, edge.left, edge.top,
                  edge.right - edge.left, edge.bottom - edge.top, frameImage, TRUE);
  }
}
