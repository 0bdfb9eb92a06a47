#pragma once
// What the application loop tells an onlooker (the attempt recorder, a replay
// being played): a game is being built, and a frame has ended. The loop owns
// everything the state points at; it stays valid only during the call.

class Game;
class Key;
class Menu;

// The program at the end of a frame, as onlookers read it.
struct LoopState {
  int scene = 0;
  int kind = 0;
  const Menu* menu = nullptr;  // the menu being shown, if any
  const Game* game = nullptr;  // the game being played, if any
  Key* key = nullptr;          // the input as the frame read it
  // What the pad's own buttons did to the pause screen this frame.
  enum class PadPause { None, Opened, Resumed, Left };
  PadPause padPause = PadPause::None;
};

class LoopHook {
 public:
  // A game is being built for `stage` in save slot `slot` with the five
  // `settings`; `onward` when the game goes on to it after a clear.
  virtual void GameBuilding(int stage, int slot, const int* settings, bool onward) = 0;
  // The frame has been shown.
  virtual void FrameEnded(const LoopState& state) = 0;

 protected:
  ~LoopHook() = default;
};
