// The whole program with a pad alone: SDL's virtual joystick stands in for a
// real pad, in the SDL mode with the dummy video and sound drivers.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "AppFixture.h"
#include "app/Appli.h"
#include "app/Key.h"
#include "game/Options.h"
#include "game/Game.h"
#include "app/Scene.h"

namespace {

// A virtual pad with every game-controller button and axis.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "Test pad";
    desc.userdata = this;
    desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
      static_cast<VirtualPad*>(self)->rumbles += low > 0 || high > 0 ? 1 : 0;
      return 0;
    };
    index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) joystick = SDL_JoystickOpen(index);
  }
  ~VirtualPad() { Unplug(); }
  bool Ok() const { return joystick != nullptr; }
  int rumbles = 0;
  void Hold(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
  }
  void Unplug() {
    if (joystick == nullptr) return;
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_JoystickDetachVirtual(index);
  }

 private:
  int index = -1;
  SDL_Joystick* joystick = nullptr;
};

}  // namespace

class PadTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy window never has the focus, without which SDL drops pad events.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    SetPlatformMode(PlatformMode::Sdl);
    appli = new Appli();
    ASSERT_EQ(appli->Initialize(), 0);
    pad = new VirtualPad();
    ASSERT_TRUE(pad->Ok()) << SDL_GetError();
    Frames(2);  // the pad is seen on the next frame
  }
  void TearDown() override {
    delete pad;
    delete appli;
    SetPlatformMode(PlatformMode::Deterministic);
    AppFixture::TearDown();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) ASSERT_EQ(appli->Step(), Appli::kRunning);
  }
  // One press: held for a frame, then let go for a frame.
  void Press(SDL_GameControllerButton button) {
    pad->Hold(button, true);
    Frames(1);
    pad->Hold(button, false);
    Frames(1);
  }
  void StartStageOne() {
    const int settings[5] = {1, 1, 1, 1, 0};
    appli->StartAtStage(1, 0, settings);
    Frames(2);
    ASSERT_EQ(appli->GetScene(), 3);
  }

  Appli* appli = nullptr;
  VirtualPad* pad = nullptr;
};

TEST_F(PadTest, StartPausesAndResumesAndBackLeavesTheStage) {
  StartStageOne();
  Press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(appli->GetPaused(), 1);
  Frames(3);
  EXPECT_EQ(appli->GetPaused(), 1);
  Press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(appli->GetPaused(), 0);
  EXPECT_EQ(appli->GetScene(), 3);

  Press(SDL_CONTROLLER_BUTTON_START);
  ASSERT_EQ(appli->GetPaused(), 1);
  pad->Hold(SDL_CONTROLLER_BUTTON_B, true);
  Frames(1);
  EXPECT_EQ(appli->GetPaused(), 0);
  EXPECT_EQ(appli->GetScene(), 0);
  EXPECT_EQ(appli->GetKind(), MenuKind::StageSelect);
  Frames(3);  // B still held: the stage select is not left by the same press
  EXPECT_EQ(appli->GetKind(), MenuKind::StageSelect);
  pad->Hold(SDL_CONTROLLER_BUTTON_B, false);
  Frames(1);

  Press(SDL_CONTROLLER_BUTTON_B);  // the stage select goes back to the title
  EXPECT_EQ(appli->GetKind(), MenuKind::Title);
  for (auto button : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START}) {
    Press(button);  // no single pad press ends the program
  }
  EXPECT_EQ(appli->GetScene(), 1);
}

TEST_F(PadTest, UnpluggingThePadDuringPlayOpensThePauseScreen) {
  StartStageOne();
  Frames(3);
  ASSERT_EQ(appli->GetPaused(), 0);
  pad->Unplug();
  Frames(1);
  EXPECT_EQ(appli->GetPaused(), 1);
  Frames(3);
  EXPECT_EQ(appli->GetPaused(), 1);
}

TEST_F(PadTest, StartOnTheTestStageGoesBackToTheTitle) {
  const int settings[5] = {1, 1, 1, 1, 0};
  appli->StartAtStage(0, 0, settings);
  Frames(2);
  ASSERT_EQ(appli->GetScene(), 3);
  Press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(appli->GetKind(), MenuKind::Title);
  EXPECT_NE(appli->GetScene(), 3);
}

namespace {

void PushKey(SDL_Scancode scancode, bool down) {
  SDL_Event event;
  SDL_zero(event);
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  SDL_PushEvent(&event);
}

}  // namespace

// options.cfg is read at every start: D moves right, the arrow no longer does.
TEST_F(PadTest, ABoundKeyChangesWhatItDoesAndSurvivesARestart) {
  Options options = Options::Defaults();
  options.keys[0] = {KeyFromName("D")};
  ASSERT_EQ(options.Save(), 0);
  delete pad;
  pad = nullptr;
  delete appli;
  appli = new Appli();
  ASSERT_EQ(appli->Initialize(), 0);
  Key* key = appli->GetKeyInput();
  struct Case {
    SDL_Scancode scancode;
    int right;
  } cases[] = {{SDL_SCANCODE_D, 1}, {SDL_SCANCODE_RIGHT, 0}, {SDL_SCANCODE_LEFT, 0}};
  for (const Case& c : cases) {
    PushKey(c.scancode, true);
    Frames(1);
    EXPECT_EQ(key->CheckStatePad(key->GetRightPad()), c.right) << SDL_GetScancodeName(c.scancode);
    PushKey(c.scancode, false);
    Frames(1);
  }
  Options::Defaults().Apply();
}

// The hints name the pad's own buttons while the pad was used last, the keys once a key is pressed.
TEST_F(PadTest, HintsFollowTheDeviceUsedLast) {
  EXPECT_EQ(IsPadUsedLast(), 0);
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(IsPadUsedLast(), 1);
  EXPECT_NE(GetPadFamily(), PAD_FAMILY_NONE);
  PushKey(SDL_SCANCODE_DOWN, true);
  Frames(1);
  PushKey(SDL_SCANCODE_DOWN, false);
  Frames(1);
  EXPECT_EQ(IsPadUsedLast(), 0);
}

// A block three cells right of the UFO's home: steered into it with the pad,
// the UFO misses, which shakes the pad only when the player asked for it.
TEST_F(PadTest, AMissRumblesThePadOnlyWithRumbleOn) {
  for (const char* kind : {"start", "goal", "block"}) std::filesystem::create_directories(std::string("data/ステージ情報/") + kind);
  WriteFile("data/ステージ情報/start/stage1.csv", "header\n5,5,1\n");
  WriteFile("data/ステージ情報/goal/stage1.csv", "header\n12,12,0\n");
  WriteFile("data/ステージ情報/block/stage1.csv", "header\n0,8,5,0,0,0,0,0,0,0,0,0,0,0\n");
  for (bool rumble : {false, true}) {
    SCOPED_TRACE(rumble);
    Options options = Options::Defaults();
    options.rumble = rumble;
    ASSERT_EQ(options.Save(), 0);
    delete pad;  // the pad goes with SDL when the program ends
    delete appli;
    appli = new Appli();
    ASSERT_EQ(appli->Initialize(), 0);
    pad = new VirtualPad();
    Frames(2);
    StartStageOne();
    pad->Hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    Frames(160);  // the start sequence, the wait, and the way into the block
    pad->Hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    if (rumble) EXPECT_GT(pad->rumbles, 0);
    else EXPECT_EQ(pad->rumbles, 0);
  }
  Options::Defaults().Apply();
}
