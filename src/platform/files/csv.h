// Comma-separated values as RFC 4180 writes them, for the files that a
// spreadsheet opens: fields quoted where they must be, rows ended by CR LF,
// and a reader that also takes LF alone and tells a row cut short.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The field as a row holds it: between double quotes, its quotes doubled,
// when it holds the separator, a quote, a line end, or blanks at its ends.
std::string CsvField(std::string_view text, char separator);
// The same, appended to row.
void AppendCsvField(std::string& row, std::string_view text, char separator);
// The fields joined by the separator, each through CsvField, then CR LF.
std::string CsvRow(const std::vector<std::string>& fields, char separator);

// Reads the rows of a CSV text one at a time.
class CsvReader {
 public:
  CsvReader(std::string_view text, char separator) : text_(text), separator_(separator) {}
  // The next row's fields; false at the end of the text. A row cut short
  // (no line end after it, or a quote left open) is still given, with
  // complete() false, so that a caller can ignore or refuse it.
  bool Next(std::vector<std::string>& fields);
  // Whether the row last given ended with its line end.
  bool complete() const { return complete_; }
  // Whether the row last given was cut short inside a quoted field.
  bool quoteOpen() const { return quoteOpen_; }
  // The line of the text (from 1) on which the row last given starts.
  std::size_t line() const { return rowLine_; }
  // Where the next row starts: its place in the text and its line (from 1).
  std::size_t offset() const { return pos_; }
  std::size_t nextLine() const { return nextLine_; }

 private:
  std::string_view text_;
  char separator_;
  std::size_t pos_ = 0;
  std::size_t nextLine_ = 1;
  std::size_t rowLine_ = 0;
  bool complete_ = false;
  bool quoteOpen_ = false;
};
