// The selection file's text: written to the byte, read back from odd files.
#include <gtest/gtest.h>

#include "selection/selection_file.h"

namespace {

TEST(SelectionFile, WritesABlankTheDigitsABlankAndCrLfPerNumber) {
  EXPECT_EQ(SelectionText({12}), std::string("\x20\x31\x32\x20\x0d\x0a"));
  EXPECT_EQ(SelectionText({1, 250, 1}), " 1 \r\n 250 \r\n 1 \r\n");
  EXPECT_EQ(SelectionText({}), "");
}

TEST(SelectionFile, ReadsTheNumberAtTheStartOfEachLine) {
  struct Case {
    std::string text;
    std::vector<int32_t> numbers;
  };
  const Case cases[] = {
      {" 1 \r\n 2 \r\n 3 \r\n", {1, 2, 3}},
      {" 1 \r\n 2 \r\n\x1a", {1, 2}},                // the end-of-file mark of a concatenation
      {" 1 \r\n\x1a 2 \r\n", {1}},                   // nothing after it counts
      {" 1 \r\n 2", {1, 2}},                         // a last line without its line end
      {"\r\n 4 \r\n\r\n   \r\n 5 \r\n", {4, 5}},     // blank lines hold no number
      {"7\n  8 junk\r\n9x\r\n", {7, 8, 9}},          // the rest of a line is ignored
      {"abc\r\n-3\r\n 0 \r\n x 5\r\n 6\r\n", {6}},   // no digits first, or 0: no record number
      {" 2147483647 \r\n 2147483648 \r\n 99999999999999999999 \r\n 3 \r\n", {2147483647, 3}},
      {"", {}},
      {"\x1a 1 \r\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseSelection(c.text), c.numbers) << "\"" << c.text << "\"";
}

TEST(SelectionFile, ReadsBackWhatItWrites) {
  const std::vector<int32_t> numbers = {5, 1, 5, 2147483647, 30};
  EXPECT_EQ(ParseSelection(SelectionText(numbers)), numbers);
}

}  // namespace
