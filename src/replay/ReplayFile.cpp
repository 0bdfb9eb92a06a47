#include "replay/ReplayFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "replay/StageFingerprint.h"
#include "stage/Geometry.h"

namespace {

constexpr int kFormatVersion = 1;
constexpr char kKeyLetters[] = "RLUDZXEN";  // same order as the ReplayKey bits

bool Fail(std::string& error, int line, const std::string& why) {
  error = "line " + std::to_string(line) + ": " + why;
  return false;
}

template <typename Number>
bool ToNumber(const std::string& text, Number& value, int base = 10) {
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value, base);
  return failure == std::errc() && stop == end;
}

// Plain decimal only (as from_chars reads it: no blanks, leading '+' or hex), through
// strtof, since not every standard library reads and writes floats with from_chars.
bool ToNumber(const std::string& text, float& value) {
  if (text.empty() || text[0] == '+' || text.find_first_of(" \t\n\v\f\rxX") != std::string::npos) return false;
  char* stop = nullptr;
  errno = 0;
  const float read = std::strtof(text.c_str(), &stop);
  if (stop != text.c_str() + text.size() || errno == ERANGE) return false;
  value = read;
  return true;
}

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
  char text[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  return text;
}

// "3 5 7-9" gives 3, 5, 7, 8, 9.
bool ParseNumberList(std::istringstream& words, std::vector<int>& values) {
  values.clear();
  std::string word;
  while (words >> word) {
    const auto dash = word.find('-', 1);
    int first = 0;
    int last = 0;
    if (dash == std::string::npos) {
      if (!ToNumber(word, first)) return false;
      last = first;
    } else if (!ToNumber(word.substr(0, dash), first) || !ToNumber(word.substr(dash + 1), last)) {
      return false;
    }
    if (last < first || last - first > 100000) return false;
    for (int v = first; v <= last; ++v) values.push_back(v);
  }
  return true;
}

bool ParseOutcome(std::istringstream& words, Replay& replay) {
  std::string what;
  words >> what >> replay.outcomeFrame;
  if (!words || replay.outcomeFrame < 0) return false;
  if (what == "cleared") replay.outcome = Replay::Outcome::Cleared;
  else if (what == "not-cleared") replay.outcome = Replay::Outcome::NotCleared;
  else if (what == "ends") replay.outcome = Replay::Outcome::Ends;
  else return false;
  return true;
}

// A whole replay holds at most this many frames (about 46 hours), so that a
// shared file cannot make the runner take gigabytes, however many lines it has.
constexpr long kMaxFrames = 10000000;

bool ParseInputRun(std::istringstream& words, Replay& replay) {
  long count = 0;
  std::string keys;
  words >> count >> keys;
  std::uint8_t input = 0;
  const long room = kMaxFrames - static_cast<long>(replay.inputs.size());
  if (!words || count < 1 || count > room || !ParseInput(keys, input)) return false;
  replay.inputs.insert(replay.inputs.end(), static_cast<std::size_t>(count), input);
  return true;
}

bool ParseHeaderLine(const std::string& head, std::istringstream& words, Replay& replay) {
  if (head == "start") {
    std::string where;
    words >> where;
    if (where == "title") {
      replay.start = Replay::Start::Title;
      return true;
    }
    replay.start = Replay::Start::Stage;
    return where == "stage" && static_cast<bool>(words >> replay.stage) && replay.stage >= 0 &&
           replay.stage <= geo::kStageCount;
  }
  if (head == "slot") return (words >> replay.slot) && replay.slot >= 0 && replay.slot <= 4;
  if (head == "seed") {
    long long seed = 0;
    if (!(words >> seed) || seed < 0) return false;
    replay.seed = static_cast<std::uint32_t>(seed);
    return true;
  }
  if (head == "settings") return ParseNumberList(words, replay.settings) && replay.settings.size() == 5;
  if (head == "cleared") return ParseNumberList(words, replay.clearedStages);
  if (head == "expect") return ParseOutcome(words, replay);
  if (head == "data") {
    int stage = 0;
    std::string hex;
    std::uint32_t sum = 0;
    if (!(words >> stage >> hex) || stage < 1 || stage > geo::kStageCount || !ToNumber(hex, sum, 16)) return false;
    replay.stageData.emplace_back(stage, sum);
    return words.eof() || !(words >> hex);
  }
  if (head == "onward") {
    std::string clock;
    replay.onward = true;
    return (words >> replay.onwardPauseCursor >> clock) && replay.onwardPauseCursor >= 0 &&
           replay.onwardPauseCursor <= 2 && ToNumber(clock, replay.onwardClock) && words.eof();
  }
  if (head == "clock") {
    ReplayClock clock;
    int reading = 0;
    if (!(words >> clock.frame) || clock.frame < 0) return false;
    if (!replay.clocks.empty() && clock.frame <= replay.clocks.back().frame) return false;
    while (words >> reading) clock.readings.push_back(reading);
    if (!words.eof() || clock.readings.empty()) return false;
    replay.clocks.push_back(std::move(clock));
    return true;
  }
  if (head == "check") {
    ReplayCheck check;
    std::string hex;
    if (!(words >> check.frame >> hex) || !ToNumber(hex, check.sum, 16)) return false;
    replay.checks.push_back(check);
    return true;
  }
  return false;
}

}  // namespace

std::string FormatInput(std::uint8_t input) {
  std::string word;
  for (int bit = 0; bit < 8; ++bit) {
    if (input & (1 << bit)) word += kKeyLetters[bit];
  }
  return word.empty() ? "." : word;
}

bool ParseInput(const std::string& word, std::uint8_t& input) {
  input = 0;
  if (word == ".") return true;
  for (char letter : word) {
    const std::string letters = kKeyLetters;
    const auto bit = letters.find(letter);
    if (bit == std::string::npos) return false;
    input = static_cast<std::uint8_t>(input | (1 << bit));
  }
  return !word.empty();
}

bool ParseReplay(const std::string& text, Replay& replay, std::string& error) {
  replay = Replay{};
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  bool sawVersion = false;
  bool inFrames = false;
  while (std::getline(lines, line)) {
    ++number;
    const auto hash = line.find('#');
    if (hash != std::string::npos) {
      if (line.find_first_not_of(" \t") == hash) replay.notes.push_back(line.substr(hash));
      line.erase(hash);
    }
    std::istringstream words(line);
    std::string head;
    if (!(words >> head)) continue;
    if (!sawVersion) {
      int version = 0;
      if (head != "lumivane-replay" || !(words >> version)) return Fail(error, number, "not a replay");
      if (version != kFormatVersion) return Fail(error, number, "unknown replay version");
      sawVersion = true;
      continue;
    }
    if (head == "frames") {
      inFrames = true;
      continue;
    }
    if (head == "end") {
      inFrames = false;
      continue;
    }
    if (inFrames) {
      std::istringstream run(line);
      if (!ParseInputRun(run, replay)) return Fail(error, number, "bad input run");
      continue;
    }
    if (!ParseHeaderLine(head, words, replay)) return Fail(error, number, "cannot read '" + head + "'");
  }
  if (!sawVersion) return Fail(error, number, "empty file");
  if (replay.outcome == Replay::Outcome::None) return Fail(error, number, "no expected outcome");
  return true;
}

bool LoadReplay(const std::string& path, Replay& replay, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return ParseReplay(text.str(), replay, error);
}

std::string FormatReplay(const Replay& replay) {
  std::ostringstream out;
  for (const std::string& note : replay.notes) out << note << "\n";
  out << "lumivane-replay " << kFormatVersion << "\n";
  if (replay.start == Replay::Start::Title) out << "start title\n";
  else out << "start stage " << replay.stage << "\n";
  out << "slot " << replay.slot << "\nseed " << replay.seed << "\n";
  if (!replay.settings.empty()) {
    out << "settings";
    for (int v : replay.settings) out << ' ' << v;
    out << "\n";
  }
  if (!replay.clearedStages.empty()) {
    out << "cleared";
    for (int v : replay.clearedStages) out << ' ' << v;
    out << "\n";
  }
  if (replay.onward) out << "onward " << replay.onwardPauseCursor << ' ' << FloatText(replay.onwardClock) << "\n";
  for (const auto& [stage, sum] : replay.stageData) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", sum);
    out << "data " << stage << ' ' << hex << "\n";
  }
  static const char* const kOutcomes[] = {"", "cleared", "not-cleared", "ends"};
  out << "expect " << kOutcomes[static_cast<int>(replay.outcome)] << ' ' << replay.outcomeFrame << "\n";
  out << "frames\n";
  for (std::size_t i = 0; i < replay.inputs.size();) {
    std::size_t run = 1;
    while (i + run < replay.inputs.size() && replay.inputs[i + run] == replay.inputs[i]) ++run;
    out << run << ' ' << FormatInput(replay.inputs[i]) << "\n";
    i += run;
  }
  out << "end\n";
  for (const ReplayClock& clock : replay.clocks) {
    out << "clock " << clock.frame;
    for (int reading : clock.readings) out << ' ' << reading;
    out << "\n";
  }
  for (const ReplayCheck& check : replay.checks) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", check.sum);
    out << "check " << check.frame << ' ' << hex << "\n";
  }
  return out.str();
}

bool SaveReplay(const std::string& path, const Replay& replay) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << FormatReplay(replay);
  return static_cast<bool>(file);
}

std::array<int, Setting::kCount> SettingsOf(const Replay& replay) {
  std::array<int, Setting::kCount> settings;
  std::copy(std::begin(Setting::kDefaults), std::end(Setting::kDefaults), settings.begin());
  for (std::size_t j = 0; j < replay.settings.size() && j < settings.size(); ++j) settings[j] = replay.settings[j];
  return settings;
}

int StageDataDiffers(const Replay& replay, const std::string& dataDir) {
  for (const auto& [stage, sum] : replay.stageData) {
    if (StageFingerprint(stage, dataDir) != sum) return stage;
  }
  return 0;
}

std::string OtherStageDataMessage(int stage) {
  return "made with other stage data than this game's (stage " + std::to_string(stage) +
         " differs); not played";
}
