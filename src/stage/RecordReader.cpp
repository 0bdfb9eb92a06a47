/*
 * Reads byte by byte, filling one Record that is reused throughout, so a sink must copy what it
 * needs before returning.
 */
#include "stage/RecordReader.h"

#include <algorithm>

namespace {

constexpr int kComma = ',';
constexpr int kLineFeed = '\n';
constexpr int kEndByte = 0xFF;

bool IsEnd(int b) { return b == ByteSource::kEnd || b == kEndByte; }
bool IsSeparator(int b) { return b == kComma || b == kLineFeed; }

}  // namespace

// False when the bytes end before a line feed; Read then reports no records.
bool RecordReader::SkipHeader(ByteSource& bytes) {
  for (;;) {
    const int b = bytes.Next();
    if (b == kLineFeed) return true;
    if (IsEnd(b)) return false;
  }
}

int RecordReader::Read(ByteSource& bytes, int fieldCount, const Sink& sink) {
  fieldCount = std::clamp(fieldCount, 1, Record::kMaxFields);
  if (!SkipHeader(bytes)) return 0;
  Record record;
  int records = 0;
  int field = 0;
  int position = 0;
  for (;;) {
    const int b = bytes.Next();
    if (IsSeparator(b)) {
      // Ends the text where this value stops: "12" written over an earlier "345" would otherwise
      // read as "125". A full field puts the terminator in its spare last byte.
      record.text[field][position] = '\0';
      position = 0;
      if (++field < fieldCount) continue;
      sink(records++, record);
      field = 0;
    } else if (IsEnd(b)) {
      return records;
    } else if (position < Record::kFieldBytes) {
      // Bytes past the field's room are dropped up to its separator.
      record.text[field][position++] = static_cast<char>(b);
    }
  }
}
