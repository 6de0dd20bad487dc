// The sort's work files read back: every record number written comes back,
// whatever bytes the field texts hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "selection/work_file.h"

TEST(WorkFileNumbers, EachLineWrittenGivesItsRecordNumberWhateverTheFieldHolds) {
  const std::string fields[] = {"Rossi", "Ro\x1assi", "a\n\"7\"", "\"\"\"", "\r", "\x1a\x1a\n\n"};
  std::string text;
  std::vector<int32_t> numbers;
  for (int32_t n = 1; const std::string& field : fields) {
    text += SortLine(n * 11, field);
    numbers.push_back(n++ * 11);
  }
  EXPECT_EQ(WorkFileNumbers(text), numbers);
  EXPECT_EQ(SortLine(12, "Ro\x1a\nssi"), "\"00012\",\"Ro  ssi\"\r\n");
}

TEST(WorkFileNumbers, LinesWithoutAQuotedNumberAreLeftOut) {
  EXPECT_EQ(WorkFileNumbers("\"00003\",\"a\"\r\nno number\r\n\"0\"\r\n\"x\"\r\n\"7\n\"99999\"\x1a\"5\"\r\n"),
            (std::vector<int32_t>{3, 99999}));
}
