#pragma once
// Holds the main loop at 60 frames per second in groups of 60 frames and
// measures the rate reached, which Draw shows in the lower left corner.

class Fps {
 public:
  Fps();
  virtual ~Fps();
  virtual int Initialize();
  virtual int LoadGraphics();
  virtual int Wait();
  virtual int Draw();

  double GetRate() const;  // frames per second over the last complete group

  // Forgets the previous frame's time, as in a fresh process; runners that play
  // several runs in one process call it so that no run inherits another's clock.
  static void ForgetLastFrame();

 private:
  int frameIndex;      // 0..59 within the group
  int groupStart;      // clock at the end of the group's frame 0
  int durations[60];   // ms of each frame of the group
  double rate;         // 0 until the first group completes
  int labelImage;
  int digitImages[10];
  int pointImage;

  static int lastFrameTime;  // clock at the end of the previous frame, 0 before the first
};
