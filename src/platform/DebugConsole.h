#pragma once
// The debug print: text goes to standard error and stays over the picture, top
// left, as the last lines of a small console.

#include <SDL.h>

#include <string>
#include <vector>

namespace platform {

class DebugConsole {
 public:
  DebugConsole() = default;
  DebugConsole(const DebugConsole&) = delete;
  DebugConsole& operator=(const DebugConsole&) = delete;
  ~DebugConsole();

  void Add(const std::string& text);
  void Clear();
  const std::vector<std::string>& Lines() const;
  // Draws the lines on `renderer` (needs the font, opened on first use).
  void Draw(SDL_Renderer* renderer);
  void CloseFont();

 private:
  std::vector<std::string> lines{""};
  void* font = nullptr;  // the text renderer's font, opened lazily
  bool fontTried = false;
};

}  // namespace platform
