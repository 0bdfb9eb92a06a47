// Platform layer: SDL2 backend.
#include "platform/sdl/Input.h"

#include <cstring>

#include "platform/sdl/KeyMap.h"

namespace platform {

namespace {

constexpr Sint16 kStickThreshold = 16000;

struct ButtonBit {
  SDL_GameControllerButton button;
  int bit;
};

// Directions in bits 0 down, 1 left, 2 right, 3 up; then boost, slow, pause, confirm.
constexpr ButtonBit kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0},     {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 2},    {SDL_CONTROLLER_BUTTON_DPAD_UP, 3},
    {SDL_CONTROLLER_BUTTON_B, 4},             {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 4},
    {SDL_CONTROLLER_BUTTON_X, 5},             {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 5},
    {SDL_CONTROLLER_BUTTON_START, 6},         {SDL_CONTROLLER_BUTTON_BACK, 6},
    {SDL_CONTROLLER_BUTTON_A, 7},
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

void Input::SetKey(int code, bool down) {
  if (code >= 0 && code < 256) keys[code] = down ? 1 : 0;
}

void Input::ReleaseAll() {
  std::memset(keys, 0, sizeof keys);
  std::memset(tapped, 0, sizeof tapped);
  padBits = 0;
  padButtons = 0;
  unplugged = false;
}

void Input::SetPad(int bits) { padBits = bits; }

void Input::FillKeyStates(char* states) const {
  if (states == nullptr) return;
  for (int i = 0; i < 256; ++i) states[i] = static_cast<char>(keys[i] | tapped[i]);
}

int Input::PadBits() const { return padBits | ControllerBits(); }

int Input::PadButtons() const { return padButtons | ControllerButtons(); }

void Input::SetPadButtons(int buttons) { padButtons = buttons; }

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
  if (controller == nullptr) return 0;
  int bits = 0;
  for (const ButtonBit& pair : kButtons) {
    if (SDL_GameControllerGetButton(controller, pair.button)) bits |= 1 << pair.bit;
  }
  Sint16 x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
  Sint16 y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
  if (y > kStickThreshold) bits |= 1 << 0;
  if (x < -kStickThreshold) bits |= 1 << 1;
  if (x > kStickThreshold) bits |= 1 << 2;
  if (y < -kStickThreshold) bits |= 1 << 3;
  return bits;
}

Input::Action Input::HandleKey(const SDL_KeyboardEvent& key, bool down) {
  SDL_Scancode scancode = key.keysym.scancode;
  bool isReturn = scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
  if (down && key.repeat == 0) {
    if (scancode == SDL_SCANCODE_F11) return Action::ToggleFullScreen;
    if (isReturn && (key.keysym.mod & KMOD_ALT) != 0) {
      swallowReturn = true;
      return Action::ToggleFullScreen;
    }
  }
  if (isReturn && swallowReturn) {
    if (!down) swallowReturn = false;
    return Action::None;
  }
  int code = KeyCodeOf(scancode);
  if (code < 0) return Action::None;
  keys[code] = down ? 1 : 0;
  if (down) tapped[code] = 1;
  return Action::None;
}

Input::Action Input::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return HandleKey(event.key, true);
    case SDL_KEYUP:
      return HandleKey(event.key, false);
    case SDL_CONTROLLERDEVICEADDED:
      if (controller == nullptr) OpenFirstController();
      return Action::None;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (controller != nullptr && event.cdevice.which == controllerId) {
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
  for (int i = 0; i < SDL_NumJoysticks() && controller == nullptr; ++i) {
    if (!SDL_IsGameController(i)) continue;
    controller = SDL_GameControllerOpen(i);
    if (controller != nullptr) {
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
