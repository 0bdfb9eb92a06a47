/*
 * Writes a float by adding digits until strtof gives the same value back, and reads one only when
 * strtof uses up the whole word.
 */
#include "replay/FloatText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

std::string FloatText(float value) {
  char text[32];
  // Nine significant digits are enough to tell any two floats apart; 0.1f already stops at one
  // digit.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  return text;
}

bool ReadFloat(const std::string& text, float& value) {
  if (text.empty() || text[0] == '+' || text.find_first_of(" \t\n\v\f\rxX") != std::string::npos) return false;
  char* stop = nullptr;
  errno = 0;
  const float read = std::strtof(text.c_str(), &stop);
  if (stop != text.c_str() + text.size() || errno == ERANGE) return false;
  value = read;
  return true;
}
