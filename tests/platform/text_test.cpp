// The text helpers: which side is cut or padded, and what upper-casing leaves alone.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/text.h"

namespace {

// Checks the padding, cutting, upper-casing, trimming and repeating helpers on short strings.
// LeftAligned keeps the start of a text that is too long and RightAligned keeps its end, so
// "12345" in 3 gives "123" or "345".
TEST(Text, AlignedTextIsCutOrPaddedOnTheRightSide) {
  const struct {
    std::string_view text;
    std::size_t width;
    const char* left;
    const char* right;
  } cases[] = {
      {"PANE", 6, "PANE  ", "  PANE"},
      {"PANE", 4, "PANE", "PANE"},
      {"12345", 3, "123", "345"},
      {"", 2, "  ", "  "},
      {"PANE", 0, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeftAligned(c.text, c.width), c.left) << c.text << " in " << c.width;
    EXPECT_EQ(RightAligned(c.text, c.width), c.right) << c.text << " in " << c.width;
  }
}

TEST(Text, UpperCaseAndTrimmingTouchOnlyWhatTheySay) {
  // The accented letter is one byte outside a to z and stays lower case.
  EXPECT_EQ(UpperCase(std::string("pane e caffè"_cp)), std::string("PANE E CAFFè"_cp));
  EXPECT_EQ(UpperCase('{'), '{');
  // Only blanks at the end go; the leading one and the double blank inside stay.
  EXPECT_EQ(TrimmedRight(" PANE  INTEGRALE   "), " PANE  INTEGRALE");
  EXPECT_EQ(TrimmedRight("   "), "");
  EXPECT_EQ(Trimmed(" PANE  INTEGRALE   "), "PANE  INTEGRALE");
  EXPECT_EQ(Trimmed("   "), "");
  EXPECT_EQ(Repeat("ab", 3), "ababab");
  EXPECT_EQ(Repeat("ab", 0), "");
}

TEST(Text, ATitleIsCentredWithHalvesToTheEvenColumnAndNeverBeforeTheFirst) {
  const struct {
    std::string text;
    int width, column;
  } cases[] = {
      {"", 80, 40},
      {"A", 80, 40},    // 39.5
      {"ABC", 80, 38},  // 38.5
      {"ABCD", 80, 38},
      {std::string(78, 'x'), 80, 1},
      {std::string(79, 'x'), 80, 1},  // 0.5 goes to 0, and 1 is the first column
      {std::string(90, 'x'), 80, 1},
      {"ABC", 40, 18},  // 18.5
  };
  for (const auto& c : cases) EXPECT_EQ(CentredColumn(c.text, c.width), c.column) << c.text.size() << " in " << c.width;
}

}  // namespace
