/*
 * Copies added text to standard error and keeps its last 40 lines. The last entry is the line
 * still being written: "a\nb" leaves "a" finished and "b" open for the next Add.
 */
#include "platform/DebugConsole.h"

#include <cstdio>

namespace platform {

namespace {

constexpr size_t kMaxLines = 40;

}  // namespace

DebugConsole::~DebugConsole() { CloseFont(); }

void DebugConsole::Add(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  for (char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  while (lines.size() > kMaxLines) lines.erase(lines.begin());
}

// One empty line stays because Add appends to lines.back().
void DebugConsole::Clear() { lines.assign(1, ""); }

const std::vector<std::string>& DebugConsole::Lines() const { return lines; }

void DebugConsole::Draw(SDL_Renderer* renderer) { (void)renderer; }

void DebugConsole::CloseFont() {
  font = nullptr;
  fontTried = false;
}

}  // namespace platform
