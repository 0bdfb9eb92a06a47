#pragma once
// A command line read by a table: each row is an option's name, the name of
// its value (if it takes one), a line of help, and how it sets its field of a
// program's own settings. The game and every tool read theirs this way.

#include <cerrno>
#include <cstdlib>
#include <span>
#include <string>

template <typename Target>
struct OptionRow {
  const char* name;
  const char* valueName;  // nullptr: the option takes no value
  const char* help;
  // Sets the field from the value (nullptr for an option without one); false
  // when the value is not acceptable.
  bool (*apply)(Target& target, const char* value);
};

// "--name VALUE" for usage lines and messages.
template <typename Target>
std::string Describe(const OptionRow<Target>& row) {
  std::string text = row.name;
  if (row.valueName != nullptr) text += std::string(" ") + row.valueName;
  return text;
}

// " [--name VALUE]" for every row, to follow a program's name in its usage line.
template <typename Target>
std::string OptionsUsage(std::span<const OptionRow<Target>> rows) {
  std::string text;
  for (const OptionRow<Target>& row : rows) text += " [" + Describe(row) + "]";
  return text;
}

// Reads argv[1] .. argv[argc - 1] into `target`. Options take their value as
// the next word or after '=' ("--data DIR" or "--data=DIR"); any other word
// goes to `word`, which refuses it by returning false. Returns "" or why the
// line was refused.
template <typename Target, typename Word>
std::string ReadOptions(std::span<const OptionRow<Target>> rows, int argc, const char* const* argv,
                        Target& target, Word word) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const OptionRow<Target>* row = nullptr;
    for (const OptionRow<Target>& candidate : rows) {
      if (arg.rfind("--", 0) == 0 && name == candidate.name) row = &candidate;
    }
    if (row == nullptr) {
      if (word(target, arg)) continue;
      return (arg.rfind("-", 0) == 0 ? "unknown option '" : "unexpected argument '") + arg + "'";
    }
    const bool inlineValue = equals != std::string::npos;
    if (row->valueName == nullptr) {
      if (inlineValue) return std::string(row->name) + " takes no value";
      row->apply(target, nullptr);
      continue;
    }
    const bool hasNext = i + 1 < argc;
    const std::string value = inlineValue ? arg.substr(equals + 1) : (hasNext ? argv[i + 1] : "");
    if ((!inlineValue && !hasNext) || !row->apply(target, value.c_str())) {
      return "option " + Describe(*row) + " needs a valid " + row->valueName;
    }
    if (!inlineValue) ++i;
  }
  return "";
}

// A whole number from `low` to `high` written in full, for the rows' apply.
template <typename Number>
bool ReadWholeNumber(const char* text, long long low, long long high, Number& number) {
  if (text == nullptr || *text == '\0') return false;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0' || value < low || value > high) return false;
  number = static_cast<Number>(value);
  return true;
}
