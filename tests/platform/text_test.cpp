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

}  // namespace
