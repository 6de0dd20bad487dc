// Rows written as a spreadsheet reads them, and read back the same, with a
// row cut short told apart.
#include "platform/files/csv.h"

#include <gtest/gtest.h>

namespace {

TEST(Csv, FieldsAreQuotedOnlyWhereTheyMustBe) {
  const struct {
    const char* text;
    char separator;
    const char* written;
  } cases[] = {
      {"PANE", ',', "PANE"},
      {"", ',', ""},
      {"1.5", ';', "1.5"},
      {"1,5", ',', "\"1,5\""},
      {"1,5", ';', "1,5"},
      {"a;b", ';', "\"a;b\""},
      {"CAFFE' \"LUNGO\"", ',', "\"CAFFE' \"\"LUNGO\"\"\""},
      {"due\nrighe", ',', "\"due\nrighe\""},
      {" lato", ',', "\" lato\""},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.text, c.separator), c.written) << c.text;
  EXPECT_EQ(CsvRow({"a", "b,c", ""}, ','), "a,\"b,c\",\r\n");
}

TEST(Csv, RowsReadBackAsWrittenWithTheirLinesAndACutRowTold) {
  const std::vector<std::vector<std::string>> rows = {
      {"nome", "kcal"}, {"A \"B\", C", "1.5"}, {"due\r\nrighe", ""}, {"", ""}};
  std::string text;
  for (const auto& row : rows) text += CsvRow(row, ',');
  text += "x,\"aperto\r\n";  // a row cut short inside its quotes
  CsvReader reader(text, ',');
  std::vector<std::string> fields;
  const std::size_t lines[] = {1, 2, 3, 5};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_TRUE(reader.Next(fields));
    EXPECT_EQ(fields, rows[i]);
    EXPECT_TRUE(reader.complete());
    EXPECT_FALSE(reader.quoteOpen());
    EXPECT_EQ(reader.line(), lines[i]);
  }
  ASSERT_TRUE(reader.Next(fields));
  EXPECT_FALSE(reader.complete());
  EXPECT_TRUE(reader.quoteOpen());
  EXPECT_FALSE(reader.Next(fields));

  CsvReader plain("a;b\nc;d", ';');  // LF alone, and a last row without its line end
  ASSERT_TRUE(plain.Next(fields));
  EXPECT_EQ(fields, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(plain.complete());
  ASSERT_TRUE(plain.Next(fields));
  EXPECT_EQ(fields, (std::vector<std::string>{"c", "d"}));
  EXPECT_FALSE(plain.complete());
  EXPECT_FALSE(plain.quoteOpen());
}

}  // namespace
