// A spreadsheet's number cells read with either separator: Italian grouping
// points and decimal commas with the semicolon, the decimal point alone with
// the comma, and every form that is not a number there refused.
#include <gtest/gtest.h>

#include "archive/spreadsheet_number.h"

namespace {

TEST(SpreadsheetNumber, ReadsEachCellInItsSeparatorsConvention) {
  const struct {
    const char* cell;
    char separator;
    const char* number;  // nullptr: refused
  } cases[] = {
      // Semicolon: the point groups thousands, the comma marks decimals.
      {"1.234", ';', "1234"},
      {"1.234,5", ';', "1234.5"},
      {"-1.234.567,25", ';', "-1234567.25"},
      {" +12,50 ", ';', "12.50"},
      {"1184", ';', "1184"},
      {",5", ';', ".5"},
      {"-,25", ';', "-.25"},
      {"7,", ';', "7"},
      {"1,5E+20", ';', "1.5E+20"},
      {"2,5e-07", ';', "2.5E-07"},
      {"09021", ';', "09021"},
      {"1.23", ';', nullptr},
      {"2.5", ';', nullptr},
      {"1.2345", ';', nullptr},
      {"1.009.5", ';', nullptr},
      {"1234.567", ';', nullptr},
      {"0.500", ';', nullptr},
      {".5", ';', nullptr},
      {"1.", ';', nullptr},
      {"1,2,3", ';', nullptr},
      {"1,234.5", ';', nullptr},
      // Comma: the point is the decimal point and nothing groups.
      {"1.234", ',', "1.234"},
      {"-0.25", ',', "-0.25"},
      {".5", ',', ".5"},
      {"1.5E+20", ',', "1.5E+20"},
      {" 250 ", ',', "250"},
      {"2,5", ',', nullptr},
      {"1,234", ',', nullptr},
      {"1.2.3", ',', nullptr},
      // Neither takes what is not one number.
      {"", ';', nullptr},
      {"", ',', nullptr},
      {"-", ',', nullptr},
      {",", ';', nullptr},
      {"abc", ';', nullptr},
      {"12a", ',', nullptr},
      {"1 234", ';', nullptr},
      {"1E", ',', nullptr},
      {"1E+", ';', nullptr},
      {"--1", ',', nullptr},
      {"1e999", ',', "1E999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cell) + " with " + c.separator);
    const std::optional<std::string> number = SpreadsheetNumberText(c.cell, c.separator);
    if (c.number == nullptr) {
      EXPECT_FALSE(number.has_value()) << *number;
    } else {
      ASSERT_TRUE(number.has_value());
      EXPECT_EQ(*number, c.number);
    }
  }
}

}  // namespace
