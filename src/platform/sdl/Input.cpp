// Platform layer: SDL2 backend.
#include "platform/sdl/Input.h"

#include <algorithm>
#include <cstring>

#include "platform/Platform.h"

namespace platform {

namespace {

// Roughly half of the axis range of 32767, so a stick resting slightly off centre reads as no
// direction.
constexpr Sint16 kStickThreshold = 16000;

struct ButtonBit {
  SDL_GameControllerButton button;
  int bit;
};

// The pad's own buttons by where they sit.
constexpr ButtonBit kNamedButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, 0},         {SDL_CONTROLLER_BUTTON_B, 1},
    {SDL_CONTROLLER_BUTTON_X, 2},         {SDL_CONTROLLER_BUTTON_Y, 3},
    {SDL_CONTROLLER_BUTTON_BACK, 4},      {SDL_CONTROLLER_BUTTON_START, 5},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 6}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 7},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 8},   {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 9},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 10}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 11},
};

}  // namespace

// Codes outside the 256-entry table are ignored. The value is written directly, without touching
// scanDown, so a later key event for the same code recomputes it.
void Input::SetKey(int code, bool down) {
  if (code >= 0 && code < 256) keys[code] = down ? 1 : 0;
}

void Input::ReleaseAll() {
  std::memset(keys, 0, sizeof keys);
  // The physical keys must be forgotten as well, or RefreshKeyCode would turn a code back on from
  // a key recorded as held.
  std::memset(scanDown, 0, sizeof scanDown);
  std::memset(tapped, 0, sizeof tapped);
  padBits = 0;
  padButtons = 0;
  unplugged = false;
}

void Input::SetPad(int bits) { padBits = bits; }

void Input::FillKeyStates(char* states) const {
  if (states == nullptr) return;
  // Adding the taps lets a key pressed and released within one round of events still read as 1.
  for (int i = 0; i < 256; ++i) states[i] = static_cast<char>(keys[i] | tapped[i]);
}

// Joins the bits set directly by SetPad with those that buttons and stick produce through the
// bindings.
int Input::PadBits() const { return padBits | ControllerBits(); }

int Input::PadButtons() const { return padButtons | ControllerButtons(); }

void Input::SetPadButtons(int buttons) { padButtons = buttons; }

// Reading clears the flag, so one loss of the pad is reported to one caller.
bool Input::TakeUnplugged() {
  const bool was = unplugged;
  unplugged = false;
  return was;
}

void Input::NoteUnplugged() { unplugged = true; }

int Input::ControllerButtons() const {
  if (controller == nullptr) return 0;
  int buttons = 0;
  for (const ButtonBit& pair : kNamedButtons) {
    if (SDL_GameControllerGetButton(controller, pair.button)) buttons |= 1 << pair.bit;
  }
  return buttons;
}

int Input::ControllerBits() const {
  // Buttons set by SetPadButtons pass through the bindings even when no controller is open.
  if (controller == nullptr) return bindings.PadBits(padButtons);
  int bits = bindings.PadBits(padButtons | ControllerButtons());
  Sint16 x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
  Sint16 y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
  // SDL's vertical axis grows downwards, so a positive y is down. The stick sets the direction
  // bits itself, whatever the bindings say, and a diagonal sets two of them.
  if (y > kStickThreshold) bits |= 1 << 0;
  if (x < -kStickThreshold) bits |= 1 << 1;
  if (x > kStickThreshold) bits |= 1 << 2;
  if (y < -kStickThreshold) bits |= 1 << 3;
  return bits;
}

// Full-screen shortcuts are filtered out first, then the key's physical state is stored, and last
// the game code it stands for is refreshed. Only a first press, not a repeat, can toggle.
Input::Action Input::HandleKey(const SDL_KeyboardEvent& key, bool down) {
  SDL_Scancode scancode = key.keysym.scancode;
  bool isReturn = scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
  if (down && key.repeat == 0) {
    if (scancode == SDL_SCANCODE_F11) return Action::ToggleFullScreen;
    if (isReturn && (key.keysym.mod & KMOD_ALT) != 0) {
      // Remembered until Return is released, because its repeats and its release still arrive,
      // possibly after Alt has gone up.
      swallowReturn = true;
      return Action::ToggleFullScreen;
    }
  }
  if (isReturn && swallowReturn) {
    if (!down) swallowReturn = false;
    return Action::None;
  }
  if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return Action::None;
  scanDown[scancode] = down;
  // Repeats and releases are not new presses, so they change neither the last key nor the last
  // device.
  if (down && key.repeat == 0) {
    pressedKey = scancode;
    padUsedLast = false;
  }
  const int code = bindings.KeyCode(scancode);
  if (code < 0) return Action::None;
  // Recomputed rather than copied from `down`: with two keys bound to one input, releasing one
  // must leave the code down while the other is held.
  RefreshKeyCode(code);
  // Stays set after the release, until ForgetTaps clears it.
  if (down) tapped[code] = 1;
  return Action::None;
}

// A game key code is down while any key that stands for it is.
void Input::RefreshKeyCode(int code) {
  // Starts from up and looks through all held keys; `code` must index the 256-entry table.
  keys[code] = 0;
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    if (scanDown[scancode] && bindings.KeyCode(static_cast<SDL_Scancode>(scancode)) == code) keys[code] = 1;
  }
}

void Input::HandleButton(const SDL_ControllerButtonEvent& button) {
  // Only the opened controller counts; events from any other pad are dropped.
  if (controller == nullptr || button.which != controllerId) return;
  for (const ButtonBit& pair : kNamedButtons) {
    if (pair.button == button.button) pressedPadButton = 1 << pair.bit;
  }
  // Also reached for a button missing from kNamedButtons, which marks the pad as used without
  // recording a press.
  padUsedLast = true;
}

void Input::HandleAxis(const SDL_ControllerAxisEvent& axis) {
  if (controller == nullptr || axis.which != controllerId) return;
  // Small stick drift must not make the pad look like the device in use.
  if (axis.value > kStickThreshold || axis.value < -kStickThreshold) padUsedLast = true;
}

int Input::TakePressedKey() {
  const int key = pressedKey;
  pressedKey = -1;
  return key;
}

int Input::TakePressedPadButton() {
  const int button = pressedPadButton;
  pressedPadButton = 0;
  return button;
}

void Input::UsePad(int family) {
  // PadFamily returns this value only while no controller is open; an open one answers by its own
  // type.
  setFamily = family;
  padUsedLast = family != PAD_FAMILY_NONE;
}

int Input::PadFamily() const {
  if (controller == nullptr) return setFamily;
  switch (SDL_GameControllerGetType(controller)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE: return PAD_FAMILY_LETTERS;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5: return PAD_FAMILY_SHAPES;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return PAD_FAMILY_SWAPPED_LETTERS;
    default: return PAD_FAMILY_GENERIC;
  }
}

void Input::Rumble(int strength, int ms) {
  if (controller == nullptr || strength <= 0 || ms <= 0) return;
  // Clamped before narrowing to 16 bits: 70000 becomes 65535 instead of wrapping to 4464. Both
  // motors get the same level.
  const Uint16 level = static_cast<Uint16>(std::min(strength, 0xFFFF));
  SDL_GameControllerRumble(controller, level, level, static_cast<Uint32>(ms));
}

Input::Action Input::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return HandleKey(event.key, true);
    case SDL_KEYUP:
      return HandleKey(event.key, false);
    case SDL_CONTROLLERBUTTONDOWN:
      HandleButton(event.cbutton);
      return Action::None;
    case SDL_CONTROLLERAXISMOTION:
      HandleAxis(event.caxis);
      return Action::None;
    case SDL_CONTROLLERDEVICEADDED:
      // A pad plugged in while another is in use is left alone.
      if (controller == nullptr) OpenFirstController();
      return Action::None;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (controller != nullptr && event.cdevice.which == controllerId) {
        // Closing comes first because OpenFirstController does nothing while a controller is set.
        // The loss is noted even if another pad takes over at once.
        CloseController();
        unplugged = true;
        OpenFirstController();
      }
      return Action::None;
    default:
      return Action::None;
  }
}

void Input::ForgetTaps() { std::memset(tapped, 0, sizeof tapped); }

void Input::OpenFirstController() {
  // Stops at the first controller that opens; one that fails to open is passed over for the next.
  for (int i = 0; i < SDL_NumJoysticks() && controller == nullptr; ++i) {
    if (!SDL_IsGameController(i)) continue;
    controller = SDL_GameControllerOpen(i);
    if (controller != nullptr) {
      // Events name a pad by its instance ID, not by the device index i, so this is what the
      // handlers compare.
      controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    }
  }
}

void Input::CloseController() {
  if (controller != nullptr) SDL_GameControllerClose(controller);
  controller = nullptr;
  controllerId = -1;
}

}  // namespace platform
