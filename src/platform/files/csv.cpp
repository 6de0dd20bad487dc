// Comma-separated values: writing and reading rows.
#include "platform/files/csv.h"

std::string CsvField(std::string_view text, char separator) {
  // The empty check must come before front() and back(); an empty field is written as nothing,
  // without quotes. For example, a"b becomes "a""b".
  const bool quoted = text.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos ||
                      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quoted) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + '"';
}

std::string CsvRow(const std::vector<std::string>& fields, char separator) {
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += separator;
    row += CsvField(fields[i], separator);
  }
  return row + "\r\n";
}

// An empty line gives one empty field, but a line end closing the text adds no further row.
bool CsvReader::Next(std::vector<std::string>& fields) {
  fields.clear();
  if (pos_ >= text_.size()) return false;
  // Saved before reading, because a quoted field can hold line ends that move nextLine_ on.
  rowLine_ = nextLine_;
  complete_ = false;
  std::string field;
  bool inQuotes = false;
  while (pos_ < text_.size()) {
    const char c = text_[pos_++];
    if (inQuotes) {
      // Two quotes inside a quoted field stand for one; a single quote, or one ending the text,
      // closes it.
      if (c == '"' && pos_ < text_.size() && text_[pos_] == '"') {
        field += '"';
        ++pos_;
      } else if (c == '"') {
        inQuotes = false;
      } else {
        if (c == '\n') ++nextLine_;
        field += c;
      }
    } else if (c == '"') {
      inQuotes = true;
    } else if (c == separator_) {
      fields.push_back(std::move(field));
      // A moved-from string has no guaranteed content, so it is cleared before the next field.
      field.clear();
    } else if (c == '\n' || (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n')) {
      if (c == '\r') ++pos_;
      ++nextLine_;
      complete_ = true;
      break;
    } else {
      field += c;
    }
  }
  quoteOpen_ = inQuotes;
  // The last field has no separator after it, so it is added here: "a," gives two fields.
  fields.push_back(std::move(field));
  return true;
}
