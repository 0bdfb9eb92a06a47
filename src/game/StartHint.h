#pragma once
// The key of a move a stage is the first to ask for, shown through that
// stage's start sequence: the fast move on the lane of runners, the slow move
// in the narrow crack, on a plate below the play area, named as the device
// used last names it. Drawn over the finished frame; it reads nothing of the
// game but the stage and the frame and changes nothing.

class TextLine;

class StartHint {
 public:
  static constexpr int kCentreX = 400;  // below the play area, left of the song's name
  static constexpr int kCentreY = 734;

  StartHint() = default;
  StartHint(const StartHint&) = delete;
  StartHint& operator=(const StartHint&) = delete;
  ~StartHint();

  void Load();
  void Release();
  // `starting`: the start sequence, or the wait (after it or after a miss)
  // before the UFO may move. The key is written with `text`.
  void Draw(int stage, bool starting, const TextLine& text) const;

 private:
  int plate = -1;
};
