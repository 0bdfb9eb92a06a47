#pragma once
// The menu screens, as the plain integers the scenes pass around.

struct MenuKind {
  static constexpr int Title = 0;
  static constexpr int LoadScreen = 1;
  static constexpr int Settings = 3;
  static constexpr int StageSelect = 11;
};
