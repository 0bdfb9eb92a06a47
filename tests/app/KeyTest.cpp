/*
 * Checks how Key counts the frames an input is held and merges keyboard and pad into logical
 * inputs. A test sets the simulated keys or pad bits, runs Frame to take them in, then passes the
 * index from a getter such as GetZPad to CheckStatePad to read the hold count.
 */
#include "AppFixture.h"
#include "app/Key.h"

class KeyTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_EQ(DxLib_Init(), 0);
    key.Initialize();
  }
  // Counts grow once per update, so each call stands for exactly one frame; both devices must be
  // updated for the merged count to be current.
  void Frame() {
    key.UpdateKeyboard();
    key.UpdatePad();
  }
  Key key;
};

TEST_F(KeyTest, HoldCountsGrowPerFrameAndDropToZeroOnRelease) {
  det::SetKey(KEY_INPUT_Z, true);
  for (int expected = 1; expected <= 3; ++expected) {
    Frame();
    EXPECT_EQ(key.GetKey(KEY_INPUT_Z), expected);
    EXPECT_EQ(key.CheckStatePad(key.GetZPad()), expected);
  }
  // Adding 256 leaves the low byte unchanged, so this reads the same key.
  EXPECT_EQ(key.GetKey(KEY_INPUT_Z + 256), 3);  // codes are masked to a byte
  det::SetKey(KEY_INPUT_Z, false);
  Frame();
  EXPECT_EQ(key.GetKey(KEY_INPUT_Z), 0);
  EXPECT_EQ(key.CheckStatePad(key.GetZPad()), 0);
}

TEST_F(KeyTest, KeyboardAndPadMergeAsTheLongerHoldNotTheSum) {
  det::SetKey(KEY_INPUT_RETURN, true);
  Frame();
  Frame();
  det::SetPad(1 << 7);
  Frame();
  EXPECT_EQ(key.CheckStatePad(key.GetEnterPad()), 3);  // key 3 frames, pad 1
  det::SetKey(KEY_INPUT_RETURN, false);
  Frame();
  // The pad itself has been down for just two frames; 4 shows that the merged count goes on from 3
  // instead of falling back.
  EXPECT_EQ(key.CheckStatePad(key.GetEnterPad()), 4);  // the pad carries the hold on
}

// Each pad bit (0 down, 1 left, 2 right, 3 up, buttons from bit 4) reaches the
// logical input of the same meaning, and so does its keyboard key.
TEST_F(KeyTest, PadBitsAndKeysReachTheirOwnLogicalInputs) {
  struct Case {
    const char* input;
    int (Key::*getter)();
    int padBit;
    int keyCode;
  } cases[] = {
      {"right", &Key::GetRightPad, 2, KEY_INPUT_RIGHT}, {"left", &Key::GetLeftPad, 1, KEY_INPUT_LEFT},
      {"up", &Key::GetUpPad, 3, KEY_INPUT_UP},          {"down", &Key::GetDownPad, 0, KEY_INPUT_DOWN},
      {"Z", &Key::GetZPad, 4, KEY_INPUT_Z},             {"X", &Key::GetXPad, 5, KEY_INPUT_X},
      {"Escape", &Key::GetEscapePad, 6, KEY_INPUT_ESCAPE},
      {"Enter", &Key::GetEnterPad, 7, KEY_INPUT_RETURN},
  };
  for (const Case& c : cases) {
    for (bool byPad : {true, false}) {
      det::ReleaseAllKeys();
      // This frame with nothing held brings the counts back to zero, so the next press reads
      // exactly 1.
      Frame();
      if (byPad) {
        det::SetPad(1 << c.padBit);
      } else {
        det::SetKey(c.keyCode, true);
      }
      Frame();
      // All eight inputs are read after each press: the matching one must give 1 and the others 0,
      // which exposes swapped or doubled mappings.
      for (const Case& other : cases) {
        EXPECT_EQ(key.CheckStatePad((key.*other.getter)()), &other == &c ? 1 : 0)
            << c.input << (byPad ? " on the pad" : " on the keyboard") << " read as " << other.input;
      }
    }
  }
}

TEST_F(KeyTest, BadPadIndexReportsAndGivesMinusOne) {
  // 16 and -1 lie just outside the valid range, 1 << 30 far beyond it.
  for (int index : {16, -1, 1 << 30}) {
    det::ClearCalls();
    EXPECT_EQ(key.CheckStatePad(index), -1) << index;
    auto prints = det::CallsNamed("printfDx");
    ASSERT_EQ(prints.size(), 1u) << index;
    EXPECT_EQ(prints[0].text, "CheckStatePadに渡した値が不正です\n");
  }
  // 15 is the highest valid index and reads 0 because nothing is held.
  EXPECT_EQ(key.CheckStatePad(15), 0);
}
