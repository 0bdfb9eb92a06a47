#pragma once
// What the play screen adds so the player always knows what happened: a
// banner over a cleared stage with the way on, and after a miss a burst at
// the spot of the hit (or, when the clock ran out, a banner saying so) and
// the UFO's return home. It reads the game's state
// and changes none of it, uses no random numbers, and draws after the rest
// of the frame.

#include "game/Options.h"
#include "game/TextLine.h"

class PlayFeedback {
 public:
  // How one frame of play looks to the feedback, in world pixels.
  struct View {
    int stage = 0;
    float scrollX = 0;
    float scrollY = 0;
    float ufoX = 0;  // the UFO's top-left corner
    float ufoY = 0;
    int result = 0;            // 1 while the stage is cleared
    bool enterLeadsOn = false;  // the next press of Enter leaves the cleared stage
    int tick = 0;              // frames since the stage started or was retried
  };

  static constexpr int kRetryWait = 30;     // frames the UFO waits at home after a miss
  static constexpr int kBurstCells = 6;     // cells of the burst picture, shown in turn
  static constexpr int kBurstCellFrames = 3;
  static constexpr int kBurstSize = 64;
  static constexpr int kHomeRingSize = 48;
  static constexpr int kUfoSize = 16;

  PlayFeedback() = default;
  PlayFeedback(const PlayFeedback&) = delete;
  PlayFeedback& operator=(const PlayFeedback&) = delete;
  ~PlayFeedback();

  void Load();
  void Release();
  // Fewer flashes: the hit burst at half its size, or none.
  void SetFlashes(Options::Flashes value) { flashes = value; }
  // The pictures the way on is named with when the pad is in use.
  void SetText(const TextLine* value) { text = value; }
  // The UFO's top-left corner when it missed, before it goes home; `byTime`
  // when the clock ran out.
  void NoteMiss(float x, float y, bool byTime = false);
  // A new stage: no miss to show.
  void Forget();
  void Draw(const View& view) const;
  // The centre height of the clear banner in `view`.
  static int BannerCentreY(const View& view);

 private:
  void DrawClear(const View& view) const;
  void DrawMiss(const View& view) const;
  void DrawTimeUp(const View& view) const;

  int bannerImage = -1;
  int nextPromptImage = -1;
  int endingPromptImage = -1;
  int burstImages[kBurstCells] = {-1, -1, -1, -1, -1, -1};
  int homeRingImage = -1;
  int timeUpImage = -1;
  Options::Flashes flashes = Options::Flashes::Full;
  const TextLine* text = nullptr;
  bool missNoted = false;
  bool timeUp = false;
  float missX = 0;
  float missY = 0;
};
