/*
 * Translates a Replay to and from a text of one item per line, and answers a few questions about a
 * loaded one. ParseReplay cuts comments off each line and picks a parser by its first word, while
 * lines between "frames" and "end" are read as input runs. The parsers take their words through
 * Words and add to the same Replay, several of them comparing with what earlier lines stored. The
 * first line that cannot be read stops the parsing with an error giving its number. FormatReplay
 * writes the same kinds of line.
 */
#include "replay/ReplayFile.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/files/OutsideFile.h"
#include "replay/FloatText.h"
#include "replay/StageFingerprint.h"
#include "stage/Geometry.h"

namespace {

constexpr int kFormatVersion = 1;
constexpr char kKeyLetters[] = "RLUDZXEN";  // same order as the ReplayKey bits
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Newline is not listed because NextLine splits on it; '\r' is, so the end of a CRLF line is
// skipped like a blank.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Returns false so that a caller can set the error and leave in one statement.
bool Fail(std::string& error, int line, const std::string& why) {
  error = "line " + std::to_string(line) + ": " + why;
  return false;
}

// The whole word must be the number: "12x" stops at the 'x' and is refused. from_chars also fails
// on an empty word, a leading '+' and a value too large for Number.
template <typename Number>
bool ToNumber(std::string_view text, Number& value, int base = 10) {
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value, base);
  return failure == std::errc() && stop == end;
}

bool ToFloat(std::string_view word, float& value) { return ReadFloat(std::string(word), value); }

// `value` is overwritten even when the number lies outside low..high, so it means nothing after a
// false result.
template <typename Number>
bool InRange(std::string_view text, Number low, Number high, Number& value) {
  return ToNumber(text, value) && value >= low && value <= high;
}

// The words of one line, taken one at a time, without copying it.
class Words {
 public:
  // The words handed out are views into the line's own text, which must outlive them.
  explicit Words(std::string_view line) : rest(line) {}
  bool Next(std::string_view& word) {
    std::size_t begin = 0;
    while (begin < rest.size() && IsSpace(rest[begin])) ++begin;
    if (begin == rest.size()) return false;
    std::size_t end = begin;
    while (end < rest.size() && !IsSpace(rest[end])) ++end;
    word = rest.substr(begin, end - begin);
    rest.remove_prefix(end);
    return true;
  }
  // False both when no word is left and when the word is not a number in low..high; in the second
  // case the word is used up all the same.
  template <typename Number>
  bool Next(Number low, Number high, Number& value) {
    std::string_view word;
    return Next(word) && InRange(word, low, high, value);
  }
  // Counts on a copy, so the words still to be taken stay in place.
  std::size_t Count() const {
    Words copy = *this;
    std::size_t count = 0;
    for (std::string_view word; copy.Next(word);) ++count;
    return count;
  }

 private:
  std::string_view rest;
};

// "3 5 7-9": stages 3, 5, 7, 8 and 9, each 1..50, kept once each in rising order.
bool ParseStageList(Words& words, std::vector<int>& stages) {
  // One bit per stage number, bit 0 unused. Setting a bit twice changes nothing, so "7-9 3 8"
  // comes out as 3, 7, 8, 9.
  std::bitset<geo::kStageCount + 1> listed;
  for (std::string_view word; words.Next(word);) {
    // The search starts at the second character, so "-3" is not split as a range but read as one
    // number and refused for being below 1.
    const auto dash = word.find('-', 1);
    int first = 0;
    int last = 0;
    // The end of a range is checked from `first` up, which refuses "9-7".
    if (dash == std::string_view::npos) {
      if (!InRange(word, 1, geo::kStageCount, first)) return false;
      last = first;
    } else if (!InRange(word.substr(0, dash), 1, geo::kStageCount, first) ||
               !InRange(word.substr(dash + 1), first, geo::kStageCount, last)) {
      return false;
    }
    for (int stage = first; stage <= last; ++stage) listed.set(static_cast<std::size_t>(stage));
  }
  stages.clear();
  for (int stage = 1; stage <= geo::kStageCount; ++stage) {
    if (listed.test(static_cast<std::size_t>(stage))) stages.push_back(stage);
  }
  return true;
}

// The five values of state.dat, each any 32-bit number as the file can hold.
bool ParseSettings(Words& words, std::vector<int>& settings) {
  // Sized first, so the loop asks for exactly kCount numbers: one too few fails inside it, one too
  // many is caught by `extra`.
  settings.assign(Setting::kCount, 0);
  for (int& setting : settings) {
    if (!words.Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), setting)) return false;
  }
  std::string_view extra;
  return !words.Next(extra);
}

bool ParseOutcome(Words& words, Replay& replay) {
  std::string_view what;
  if (!words.Next(what) || !words.Next(0, kMaxReplayFrames, replay.outcomeFrame)) return false;
  if (what == "cleared") replay.outcome = Replay::Outcome::Cleared;
  else if (what == "not-cleared") replay.outcome = Replay::Outcome::NotCleared;
  else if (what == "ends") replay.outcome = Replay::Outcome::Ends;
  else return false;
  return true;
}

bool ParseInputRun(Words& words, Replay& replay) {
  // The frames left after the runs read so far. Checking the count against this before the insert
  // keeps one short line from asking for a huge vector.
  const int room = kMaxReplayFrames - static_cast<int>(replay.inputs.size());
  int count = 0;
  std::string_view keys;
  std::uint8_t input = 0;
  if (room < 1 || !words.Next(1, room, count) || !words.Next(keys) || !ParseInput(keys, input)) {
    return false;
  }
  replay.inputs.insert(replay.inputs.end(), static_cast<std::size_t>(count), input);
  return true;
}

// Clock lines come by rising frame, and their readings never go back in time,
// as the real clock's never do; the pacer and the play scene rely on that.
bool ParseClock(Words& words, Replay& replay) {
  if (replay.clocks.size() >= kMaxReplayClockLines) return false;
  // Starts at -1 so that the first clock line may be for frame 0, which holds readings from before
  // the first frame.
  const int after = replay.clocks.empty() ? -1 : replay.clocks.back().frame;
  int lowest = replay.clocks.empty() ? 0 : replay.clocks.back().readings.back();
  ReplayClock clock;
  if (!words.Next(after + 1, kMaxReplayFrames, clock.frame)) return false;
  // Counted ahead of the reading, so that an overlong line is refused before any memory is
  // reserved for it.
  const std::size_t count = words.Count();
  if (count > kMaxReplayClockReadings) return false;
  clock.readings.reserve(count);
  for (std::string_view word; words.Next(word);) {
    int reading = 0;
    // Equal readings pass: after 100, another 100 is accepted and 99 is not. `lowest` starts from
    // the last reading of the previous clock line, so the rule holds across lines too.
    if (!InRange(word, lowest, kMaxReplayClockMs, reading)) return false;
    clock.readings.push_back(reading);
    lowest = reading;
  }
  // A stored line must have a reading: the next call here takes its last one, and
  // ReplayDriver::FeedFirstClock may take its first.
  if (clock.readings.empty()) return false;
  replay.clocks.push_back(std::move(clock));
  return true;
}

bool ParseCheck(Words& words, Replay& replay) {
  // Checks begin at frame 1 and each must be later than the one before; FindCheck's binary search
  // depends on that order.
  const int after = replay.checks.empty() ? 0 : replay.checks.back().frame;
  ReplayCheck check;
  std::string_view hex;
  if (!words.Next(after + 1, kMaxReplayFrames, check.frame) || !words.Next(hex) || !ToNumber(hex, check.sum, 16)) {
    return false;
  }
  replay.checks.push_back(check);
  return true;
}

// "data STAGE HEX": the fingerprint of one stage's data, at most once a stage
// (each is checked against the files).
bool ParseStageData(Words& words, Replay& replay) {
  int stage = 0;
  std::string_view hex;
  std::uint32_t sum = 0;
  std::string_view extra;
  // The sum is bare hex: "0x1f" stops at the 'x' and is refused, as is a value over 32 bits.
  if (!words.Next(1, geo::kStageCount, stage) || !words.Next(hex) || !ToNumber(hex, sum, 16) || words.Next(extra)) {
    return false;
  }
  for (const auto& known : replay.stageData) {
    if (known.first == stage) return false;
  }
  replay.stageData.emplace_back(stage, sum);
  return true;
}

// "onward CURSOR SECONDS": the pause cursor 0..2 and the time shown, at most a
// time limit (five digits of seconds), carried over from the stage before.
bool ParseOnward(Words& words, Replay& replay) {
  constexpr float kLongestLimit = 99999;
  std::string_view clock;
  std::string_view extra;
  replay.onward = true;
  // The time must pass both comparisons, which also refuses a "nan" that strtof accepts, since
  // comparing it gives false.
  return words.Next(0, 2, replay.onwardPauseCursor) && words.Next(clock) && ToFloat(clock, replay.onwardClock) &&
         replay.onwardClock >= 0 && replay.onwardClock <= kLongestLimit && !words.Next(extra);
}

// "held R 56 D 3": inputs already held when the run began, and for how many frames.
bool ParseHeld(Words& words, Replay& replay) {
  // 5,184,000 frames, a day at 60 frames a second.
  constexpr int kLongestHold = 60 * 60 * 60 * 24;
  std::string_view letter;
  bool any = false;
  while (words.Next(letter)) {
    const std::size_t bit = std::string_view(kKeyLetters).find(letter);
    // find also matches longer pieces such as "RL", hence the length test. npos has to be ruled
    // out before `bit` is used as an index, and a count that is no longer 0 means the letter was
    // given twice.
    if (letter.size() != 1 || bit == std::string_view::npos || replay.heldBefore[bit] != 0) return false;
    if (!words.Next(1, kLongestHold, replay.heldBefore[bit])) return false;
    any = true;
  }
  return any;
}

bool ParseStart(Words& words, Replay& replay) {
  std::string_view where;
  if (!words.Next(where)) return false;
  if (where == "title") {
    replay.start = Replay::Start::Title;
    return true;
  }
  replay.start = Replay::Start::Stage;
  return where == "stage" && words.Next(0, geo::kStageCount, replay.stage);
}

// `head` is already taken from `words`, so each parser sees only what follows it. False stands for
// an unknown first word as well as for a line that cannot be read.
bool ParseHeaderLine(std::string_view head, Words& words, Replay& replay) {
  if (head == "start") return ParseStart(words, replay);
  if (head == "slot") return words.Next(0, 4, replay.slot);
  if (head == "pace") return words.Next(1, 100, replay.pace);
  // Both bounds are given as uint32_t because the template deduces one Number from all three
  // arguments.
  if (head == "seed") return words.Next(std::uint32_t{0}, std::numeric_limits<std::uint32_t>::max(), replay.seed);
  if (head == "settings") return ParseSettings(words, replay.settings);
  if (head == "cleared") return ParseStageList(words, replay.clearedStages);
  if (head == "expect") return ParseOutcome(words, replay);
  if (head == "data") return ParseStageData(words, replay);
  if (head == "onward") return ParseOnward(words, replay);
  if (head == "held") return ParseHeld(words, replay);
  if (head == "clock") return ParseClock(words, replay);
  if (head == "check") return ParseCheck(words, replay);
  return false;
}

// The next line of `text` from `at` on, without its end; false at the end of the text.
bool NextLine(std::string_view text, std::size_t& at, std::string_view& line) {
  if (at >= text.size()) return false;
  // A last line without '\n' makes find return npos, which min turns into the text's length. `at`
  // then lands one past that length, and the next call reports the end.
  const auto end = std::min(text.find('\n', at), text.size());
  line = text.substr(at, end - at);
  at = end + 1;
  return true;
}

}  // namespace

std::string FormatInput(std::uint8_t input) {
  std::string word;
  // Letters come out in bit order: input 5 has bits 0 and 2 set and gives "RU".
  for (int bit = 0; bit < 8; ++bit) {
    if (input & (1 << bit)) word += kKeyLetters[bit];
  }
  return word.empty() ? "." : word;
}

bool ParseInput(std::string_view word, std::uint8_t& input) {
  input = 0;
  if (word == ".") return true;
  // The view leaves out the array's closing zero byte, so a letter that is found has a bit from 0
  // to 7.
  constexpr std::string_view letters = kKeyLetters;
  for (char letter : word) {
    const auto bit = letters.find(letter);
    if (bit == std::string_view::npos) return false;
    input = static_cast<std::uint8_t>(input | (1 << bit));
  }
  return !word.empty();
}

bool ParseReplay(const std::string& whole, Replay& replay, std::string& error) {
  // Nothing of an earlier replay stays. After a failure `replay` holds whatever was read before
  // the bad line, so it should not be used.
  replay = Replay{};
  std::string_view text = whole;
  // Left in place, the mark would become part of the first word and the version line would not be
  // recognised.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  std::size_t at = 0;
  std::string_view line;
  int number = 0;
  bool sawVersion = false;
  bool inFrames = false;
  while (NextLine(text, at, line)) {
    ++number;
    const auto hash = line.find('#');
    if (hash != std::string_view::npos) {
      // Only a comment with a line to itself is kept as a note; one that follows other words is
      // dropped.
      if (line.find_first_not_of(" \t") == hash) {
        if (replay.notes.size() >= kMaxReplayNotes) return Fail(error, number, "too many comment lines");
        replay.notes.emplace_back(line.substr(hash));
      }
      line = line.substr(0, hash);
    }
    Words words(line);
    std::string_view head;
    // Blank and comment lines end here, even before the version line, which lets FormatReplay put
    // its notes first.
    if (!words.Next(head)) continue;
    if (!sawVersion) {
      int version = 0;
      if (head != "lumivane-replay" || !words.Next(0, std::numeric_limits<int>::max(), version)) {
        return Fail(error, number, "not a replay");
      }
      if (version != kFormatVersion) return Fail(error, number, "unknown replay version");
      sawVersion = true;
      continue;
    }
    // "frames" and "end" only switch how the following lines are read. Header lines are accepted
    // again after "end", where FormatReplay puts the clock and check lines.
    if (head == "frames") {
      inFrames = true;
      continue;
    }
    if (head == "end") {
      inFrames = false;
      continue;
    }
    if (inFrames) {
      // `words` has already given up the run's count as `head`, so the line is read again from its
      // start.
      Words run(line);
      if (!ParseInputRun(run, replay)) return Fail(error, number, "bad input run");
      continue;
    }
    if (!ParseHeaderLine(head, words, replay)) return Fail(error, number, "cannot read '" + std::string(head) + "'");
  }
  if (!sawVersion) return Fail(error, number, "empty file");
  // Only an "expect" line sets the outcome, so None here means that there was none.
  if (replay.outcome == Replay::Outcome::None) return Fail(error, number, "no expected outcome");
  return true;
}

bool LoadReplay(const std::string& path, Replay& replay, std::string& error) {
  std::string text;
  if (!platform::ReadOutsideFile(path, kMaxReplayBytes, text, error)) return false;
  return ParseReplay(text, replay, error);
}

std::string FormatReplay(const Replay& replay) {
  std::ostringstream out;
  for (const std::string& note : replay.notes) out << note << "\n";
  out << "lumivane-replay " << kFormatVersion << "\n";
  if (replay.start == Replay::Start::Title) out << "start title\n";
  else out << "start stage " << replay.stage << "\n";
  out << "slot " << replay.slot << "\nseed " << replay.seed << "\n";
  // Left out when empty, because ParseSettings refuses a line without its values; SettingsOf then
  // supplies the defaults.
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
  // ParseHeld refuses a line that names no input, so the line is written only when there is a
  // count to give.
  if (std::any_of(replay.heldBefore.begin(), replay.heldBefore.end(), [](int n) { return n > 0; })) {
    out << "held";
    for (std::size_t bit = 0; bit < replay.heldBefore.size(); ++bit) {
      if (replay.heldBefore[bit] > 0) out << ' ' << kKeyLetters[bit] << ' ' << replay.heldBefore[bit];
    }
    out << "\n";
  }
  if (replay.pace != 100) out << "pace " << replay.pace << "\n";
  if (replay.onward) out << "onward " << replay.onwardPauseCursor << ' ' << FloatText(replay.onwardClock) << "\n";
  for (const auto& [stage, sum] : replay.stageData) {
    // Eight hex digits and the closing zero byte take 9 of these 16 bytes.
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", sum);
    out << "data " << stage << ' ' << hex << "\n";
  }
  // Indexed by the outcome's value, so the list must follow the order of Replay::Outcome, and its
  // words must be those ParseOutcome knows.
  static const char* const kOutcomes[] = {"", "cleared", "not-cleared", "ends"};
  out << "expect " << kOutcomes[static_cast<int>(replay.outcome)] << ' ' << replay.outcomeFrame << "\n";
  out << "frames\n";
  for (std::size_t i = 0; i < replay.inputs.size();) {
    // Equal inputs in a row share one line: three frames of R and two of nothing become "3 R" and
    // "2 .".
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
  // Binary mode keeps each "\n" as one byte on Windows too.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << FormatReplay(replay);
  return static_cast<bool>(file);
}

const ReplayCheck* FindCheck(const Replay& replay, int frame) {
  // The reader keeps the checks by rising frame.
  const auto check = std::lower_bound(replay.checks.begin(), replay.checks.end(), frame,
                                      [](const ReplayCheck& c, int f) { return c.frame < f; });
  // lower_bound finds the first check at or after `frame`: with checks at 60 and 120, frame 90
  // lands on 120 and gives null. The pointer leads into `replay.checks` and lasts only while that
  // vector is unchanged.
  return check != replay.checks.end() && check->frame == frame ? &*check : nullptr;
}

std::array<int, Setting::kCount> SettingsOf(const Replay& replay) {
  std::array<int, Setting::kCount> settings;
  // The defaults go in first, so a replay with fewer values, or none, keeps them for the rest.
  std::copy(std::begin(Setting::kDefaults), std::end(Setting::kDefaults), settings.begin());
  for (std::size_t j = 0; j < replay.settings.size() && j < settings.size(); ++j) settings[j] = replay.settings[j];
  return settings;
}

int StageDataDiffers(const Replay& replay, const std::string& dataDir) {
  for (const auto& [stage, sum] : replay.stageData) {
    if (StageFingerprint(stage, dataDir) != sum) return stage;
  }
  // 0 can stand for no difference because ParseStageData accepts stages from 1 up.
  return 0;
}

std::string OtherStageDataMessage(int stage) {
  return "made with other stage data than this game's (stage " + std::to_string(stage) +
         " differs); not played";
}
