/*
 * Checks that FloatText and ReadFloat undo one another bit for bit, and that ReadFloat refuses
 * malformed or out-of-range text.
 */
#include "replay/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Plain == takes 0.0f and -0.0f as equal, so the bytes are compared to catch a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(FloatText, EveryFloatReadsBackToTheSameBits) {
  const float values[] = {0.0f, -0.0f, 1.5f, 0.1f, 41.25f, -123.456f, 1e-10f, 16.666666f, 1234567.0f,
                          std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                          std::nextafter(1.0f, 2.0f)};
  for (float value : values) {
    float read = 7;
    ASSERT_TRUE(ReadFloat(FloatText(value), read)) << FloatText(value);
    EXPECT_TRUE(SameBits(read, value)) << FloatText(value);
  }
  EXPECT_EQ(FloatText(41.25f), "41.25");
  EXPECT_EQ(FloatText(0.1f), "0.1");
}

TEST(FloatText, OnlyAWholePlainDecimalIsRead) {
  const char* bad[] = {"", "+1", " 1", "1 ", "0x1p3", "1.5abc", "abc", "1e999"};
  for (const char* text : bad) {
    // 7 is a marker: a refused read must leave the caller's value as it was.
    float value = 7;
    EXPECT_FALSE(ReadFloat(text, value)) << '"' << text << '"';
    EXPECT_EQ(value, 7) << '"' << text << '"';
  }
  float value = 0;
  EXPECT_TRUE(ReadFloat("-2.5e-3", value));
  EXPECT_EQ(value, -2.5e-3f);
}

}  // namespace
