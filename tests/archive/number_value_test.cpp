// Reading numbers from texts, and rounding them to whole numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "archive/archive.h"
#include "archive/number_value.h"

// Checks how texts become doubles and how doubles become whole numbers. NumberValue reads as far
// as the text makes sense and gives 0 when nothing does, so IsNumberText is what tells a real 0
// from no number. The rounding functions share the rule for halves but differ outside the range:
// RoundToInt32 and RoundToInt16 stop at the nearest limit, while RoundedInt16 returns nothing.
TEST(NumberValue, ReadsTheLongestNumberAtTheStart) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"250", 250},
      {"  250      ", 250},
      {" -12.5", -12.5},
      {"+7", 7},
      {"1 2\t3\n4", 1234},          // blanks, tabs and line feeds anywhere are skipped
      {"- 1 . 5", -1.5},
      {".5", 0.5},
      {"5.", 5},
      {"1.2.3", 1.2},               // a second point ends the number
      {"12abc", 12},
      {"3,5", 3},
      {"1E3", 1000},
      {"1e3", 1000},
      {"2D-2", 0.02},
      {"2.5E+2", 250},
      {"1E", 1},                    // an exponent without digits is not read
      {"1E+", 1},
      {"7E 2", 700},
      {"", 0},
      {"   ", 0},
      {"abc", 0},
      {"-", 0},
      {".", 0},
      {"E5", 0},
      {"\r5", 0},                   // a carriage return is not skipped
      {"0.1", 0.1},
      {"123456789012345678", 123456789012345678.0},
      {"1E-400", 0},
      {"000000.0000001E-320", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberValue, NumbersBeyondADoubleReadAsInfinities) {
  EXPECT_EQ(NumberValue("1E400"), std::numeric_limits<double>::infinity());
  // The exponent counts together with the digits: -0.001E312 is -1E309, past the largest double of
  // about 1.8E308.
  EXPECT_EQ(NumberValue("-0.001E312"), -std::numeric_limits<double>::infinity());
  // This exponent has more digits than a 64-bit integer can hold, so it must not wrap round to a
  // small one.
  EXPECT_EQ(NumberValue("1E99999999999999999999999"), std::numeric_limits<double>::infinity());
}

TEST(NumberValue, NumberTextIsAWholeNumberAndNothingElse) {
  EXPECT_TRUE(IsNumberText(" 61 "));
  EXPECT_TRUE(IsNumberText("-2"));
  EXPECT_TRUE(IsNumberText("1.5E2"));
  EXPECT_FALSE(IsNumberText(""));
  EXPECT_FALSE(IsNumberText("abc"));
  // NumberValue would stop at the "x" and give 61; here leftover characters refuse the whole text.
  EXPECT_FALSE(IsNumberText("61x"));
  EXPECT_FALSE(IsNumberText("-"));
}

TEST(Rounding, HalvesGoToTheEvenNeighbourAndTheRangeHolds) {
  EXPECT_EQ(RoundToInt32(2.5), 2);
  EXPECT_EQ(RoundToInt32(3.5), 4);
  EXPECT_EQ(RoundToInt32(-2.5), -2);
  EXPECT_EQ(RoundToInt32(2.6), 3);
  EXPECT_EQ(RoundToInt32(1e12), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(RoundToInt32(-std::numeric_limits<double>::infinity()), std::numeric_limits<int32_t>::min());
  // NaN has no nearest limit and gives 0, unlike the infinity above, which goes to the minimum.
  EXPECT_EQ(RoundToInt32(std::nan("")), 0);
  EXPECT_EQ(RoundToInt16(32767.4), 32767);
  EXPECT_EQ(RoundToInt16(40000), 32767);
  EXPECT_EQ(RoundToInt16(-99999), -32768);
}

TEST(Rounding, CheckedSixteenBitRoundingGivesNothingOutsideTheRange) {
  // The range is checked after rounding: -32768.5 rounds to the even -32768.
  EXPECT_EQ(RoundedInt16(-32768.5), std::optional<int16_t>(-32768));
  EXPECT_EQ(RoundedInt16(32766.5), std::optional<int16_t>(32766));
  // The even neighbour of 32767.5 is 32768, one past the top, so there is no result, whereas
  // 32766.5 goes down to 32766 and fits.
  EXPECT_EQ(RoundedInt16(32767.5), std::nullopt);
  EXPECT_EQ(RoundedInt16(std::nan("")), std::nullopt);
  EXPECT_EQ(RoundedInt16(std::numeric_limits<double>::infinity()), std::nullopt);
}
