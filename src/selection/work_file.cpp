// The sort's work files.
#include "selection/work_file.h"

#include <algorithm>

#include "archive/number_value.h"
#include "platform/files/text_file.h"

std::string FiveDigitForm(int32_t number) {
  const std::string digits = std::to_string(number);
  return std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
}

std::string SortLine(int32_t number, std::string_view fieldText) {
  std::string line;
  AppendSortLine(line, number, fieldText);
  return line;
}

void AppendSortText(std::string& text, std::string_view fieldText) {
  const std::size_t start = text.size();
  text += fieldText.substr(0, kSortedTextLength);
  // A line feed or a character 26 in the field would cut the line or the
  // whole file short and lose record numbers; they go as blanks.
  std::replace_if(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                  [](char c) { return c == '\n' || c == '\x1a'; }, ' ');
}

void AppendSortLine(std::string& text, int32_t number, std::string_view fieldText) {
  text += '"';
  text += FiveDigitForm(number);
  text += "\",\"";
  AppendSortText(text, fieldText);
  text += "\"\r\n";
}

namespace {
constexpr char kEndOfFile = 26;

// Gives each line of the text, without its line end, to onLine.
template <typename OnLine>
void EachLine(std::string_view text, OnLine onLine) {
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    onLine(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}
}  // namespace

int32_t WorkLineNumber(std::string_view line) {
  const auto open = line.find('"');
  const auto close = open == std::string_view::npos ? open : line.find('"', open + 1);
  if (close == std::string_view::npos) return 0;
  return RoundToInt32(NumberValue(line.substr(open + 1, close - open - 1)));
}

void AppendWorkFileNumbers(std::vector<int32_t>& numbers, std::string_view text) {
  EachLine(text.substr(0, text.find(kEndOfFile)), [&numbers](std::string_view line) {
    if (const int32_t n = WorkLineNumber(line); n > 0) numbers.push_back(n);
  });
}

std::vector<int32_t> WorkFileNumbers(std::string_view text) {
  std::vector<int32_t> numbers;
  AppendWorkFileNumbers(numbers, text);
  return numbers;
}

std::vector<int32_t> ReadWorkFileNumbers(const std::filesystem::path& path) {
  std::vector<int32_t> numbers;
  ReadLinesInPieces(path, kEndOfFile, std::string::npos,
                    [&numbers](std::string_view lines) { AppendWorkFileNumbers(numbers, lines); });
  return numbers;
}
