// Comma-separated values: writing and reading rows.
#include "platform/files/csv.h"

namespace {
// Whether c ends a field that is not quoted, or starts a quoted one.
bool IsSpecial(char c, char separator) { return c == separator || c == '"' || c == '\r' || c == '\n'; }
}  // namespace

void AppendCsvField(std::string& row, std::string_view text, char separator) {
  bool quoted = !text.empty() && (text.front() == ' ' || text.back() == ' ');
  for (std::size_t i = 0; i < text.size() && !quoted; ++i) quoted = IsSpecial(text[i], separator);
  if (!quoted) {
    row += text;
    return;
  }
  row += '"';
  for (const char c : text) {
    if (c == '"') row += '"';
    row += c;
  }
  row += '"';
}

std::string CsvField(std::string_view text, char separator) {
  std::string field;
  AppendCsvField(field, text, separator);
  return field;
}

std::string CsvRow(const std::vector<std::string>& fields, char separator) {
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += separator;
    AppendCsvField(row, fields[i], separator);
  }
  return row + "\r\n";
}

bool CsvReader::Next(std::vector<std::string>& fields) {
  // The strings of the last row are used again, so that a row of short
  // fields takes no allocation.
  std::size_t count = 0;
  const auto nextField = [&]() -> std::string& {
    if (count == fields.size()) fields.emplace_back();
    std::string& field = fields[count++];
    field.clear();
    return field;
  };
  if (pos_ >= text_.size()) {
    fields.clear();
    return false;
  }
  rowLine_ = nextLine_;
  complete_ = false;
  std::string* field = &nextField();
  bool inQuotes = false;
  while (pos_ < text_.size()) {
    if (!inQuotes) {
      // The plain characters up to the next one that matters, at once.
      std::size_t plain = pos_;
      while (plain < text_.size() && !IsSpecial(text_[plain], separator_)) ++plain;
      field->append(text_, pos_, plain - pos_);
      pos_ = plain;
      if (pos_ >= text_.size()) break;
    }
    const char c = text_[pos_++];
    if (inQuotes) {
      if (c == '"' && pos_ < text_.size() && text_[pos_] == '"') {
        *field += '"';
        ++pos_;
      } else if (c == '"') {
        inQuotes = false;
      } else {
        if (c == '\n') ++nextLine_;
        *field += c;
      }
    } else if (c == '"') {
      inQuotes = true;
    } else if (c == separator_) {
      field = &nextField();
    } else if (c == '\n' || (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n')) {
      if (c == '\r') ++pos_;
      ++nextLine_;
      complete_ = true;
      break;
    } else {
      *field += c;  // a carriage return alone
    }
  }
  quoteOpen_ = inQuotes;
  fields.resize(count);
  return true;
}
