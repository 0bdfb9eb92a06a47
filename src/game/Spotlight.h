#pragma once
// The square window around the UFO that stays visible on the dark stage,
// clipped to the play area (60, 100)-(960, 700).

struct Spotlight {
  int cutLeft = 0;    // columns of the mask cut off at the left
  int cutTop = 0;     // rows of the mask cut off at the top
  int width = 0;      // visible part of the mask
  int height = 0;
  int left = 0;       // screen position of the visible part
  int top = 0;

  // (centreX, centreY): the UFO's centre on the screen.
  static Spotlight Around(double centreX, double centreY);
};
