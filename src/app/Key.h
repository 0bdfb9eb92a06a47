#pragma once
// The input of the current frame as hold counts: for every key and every joypad
// bit, the number of consecutive frames it has been down (0 when up). The eight
// logical inputs read keyboard and joypad alike through CheckStatePad.

class Key {
 public:
  Key();
  virtual ~Key();
  virtual int Initialize();
  virtual int UpdateKeyboard();
  virtual int GetKey(int code);
  virtual int MergeMax(int* counter, int value);
  virtual int UpdatePad();
  virtual int CheckStatePad(int index);
  virtual int GetRightPad();
  virtual int GetLeftPad();
  virtual int GetUpPad();
  virtual int GetDownPad();
  virtual int GetZPad();
  virtual int GetXPad();
  virtual int GetEscapePad();
  virtual int GetEnterPad();
  // The key `code` has been held `frames` frames so far (a replay that starts
  // with a key down); the next UpdateKeyboard counts on from there if it still is.
  virtual int SetHeld(int code, int frames);

  // Whether an input held for `holdCount` frames acts this frame: on its first
  // frame, then from its 30th frame on every `step` frames (menus and the pause).
  static constexpr bool Repeats(int holdCount, int step) {
    return holdCount == 1 || (holdCount >= 30 && holdCount % step == 0);
  }

 private:
  int padIndex[8];      // joypad bit of right, left, up, down, Z, X, Escape, Enter
  int keyCount[256];    // hold count per key code
  int padCount[16];     // hold count per joypad bit, keyboard merged in
};
