// Numbers formatted to a width, and every number writer keeping the point
// under a locale whose decimal point is the comma.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>

#include "archive/number_entry.h"
#include "archive/number_format.h"
#include "archive/number_value.h"
#include "kit/print_mask.h"
#include "support/italian_locale.h"

namespace {
std::string Format(int width, int decimals, double value) {
  EntrySettings entry;
  entry.entryWidth = static_cast<int16_t>(width);
  entry.entryDecimals = static_cast<int16_t>(decimals);
  return FormatNumber(entry, value);
}
}  // namespace

TEST(FormatNumber, FixedDecimals) {
  const struct {
    int width, decimals;
    double value;
    const char* text;
  } cases[] = {
      {6, 2, 12.345, " 12.35"},
      {6, 2, 2.994, "  2.99"},
      {6, 2, 2.9946, "  3.00"},
      {7, 2, 0.05, "   0.05"},
      {7, 2, -2.9946, "  -3.00"},
      {4, 0, 123456, "3456"},  // too long: the leftmost characters go
      {5, 0, 0, "    0"},
      {5, 0, 2.45, "    3"},   // a remainder of 0.45 already rounds up
      {5, 0, 2.44, "    2"},
      {5, 0, -7, "   -7"},
      {6, 1, 0.96, "   1.0"},
      {8, 3, 1.0005, "   1.001"},
      {8, 3, 1.0004, "   1.000"},
      {8, 2, 1234.5, " 1234.50"},
      {3, 2, 1.5, ".50"},
      {0, 2, 1.5, ""},
      {6, 0, -2.5, "    -3"},  // a half rounds away from 0
      {6, 1, -0.05, "  -0.1"},
      {8, 4, 0.0005, "  0.0005"},  // zeros before the fraction's digits
      {5, 2, -12.345, "12.35"},     // the cut takes the minus
      // The whole part around 2^64, where the digits stop coming from an integer.
      {21, 0, 18446744073709549568.0, " 18446744073709549568"},
      {21, 0, 18446744073709551616.0, " 18446744073709551616"},
      {24, 2, 18446744073709551616.0, " 18446744073709551616.00"},
      {24, 0, -1e22, "-10000000000000000000000"},
      {23, 0, 9007199254740993.0, "       9007199254740992"},  // the nearest double
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.width, c.decimals, c.value), c.text) << c.value << " w" << c.width << " d" << c.decimals;
  }
}

// The same digits appended to a text that is reused: what it held stays before them.
TEST(FormatNumber, AppendsTheUnpaddedTextAfterWhatTheTextHolds) {
  std::string text = "KCal";
  AppendNumberText(text, -2.5, 1);
  EXPECT_EQ(text, "KCal-2.5");
  text.clear();
  AppendNumberText(text, 0.25, -1);
  EXPECT_EQ(text, " .25");
  text.clear();
  AppendNumberText(text, NAN, 2);
  EXPECT_EQ(text, " nan");
}

TEST(FormatNumber, FreeForm) {
  const struct {
    int width;
    double value;
    const char* text;
  } cases[] = {
      {4, 0.5, "  .5"},
      {6, -0.25, "  -.25"},
      {6, 42, "    42"},
      {8, 12.5, "    12.5"},
      {8, 0, "       0"},
      {20, 0.1 + 0.2, "                  .3"},  // 15 significant digits
      {20, 123456789012345.0, "     123456789012345"},
      {24, 1234567890123456.0, "    1.23456789012346E+15"},
      {12, 1.5e20, "     1.5E+20"},
      {12, 0.0001, "       .0001"},
      {12, -0.00001, "      -1E-05"},
      {6, 1234567, "234567"},
      {12, -1.5e300, "   -1.5E+300"},
      {8, 4e-5, "   4E-05"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.width, -1, c.value), c.text) << c.value;
}

// The whole C locale switched to Italian for one test, and back to C after it.
class ItalianNumbers : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("LOCPATH", ItalianLocalePath().c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, kItalianLocale), nullptr);
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the test needs a comma locale";
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(ItalianNumbers, AreWrittenAndReadWithThePoint) {
  EXPECT_EQ(Format(6, 2, 12.345), " 12.35");
  EXPECT_EQ(Format(8, -1, 12.5), "    12.5");
  EXPECT_EQ(Format(12, -1, 1.5e20), "     1.5E+20");
  EXPECT_EQ(FormatMask("#.##", {-0.14}), "-.14");
  EXPECT_EQ(FormatMask("   ##.##", {0.0}), "    0.00");
  EXPECT_EQ(FormatMask("####.#    ####.#", {117.0, 13.25}), " 117.0      13.2");
  EXPECT_EQ(FormatMask("#################,.##", {1500000.0}), "         1,500,000.00");
  EXPECT_EQ(NumberValue("12.5"), 12.5);
  EXPECT_EQ(NumberValue("12,5"), 12);
}
