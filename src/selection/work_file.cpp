// The sort's work files.
#include "selection/work_file.h"

#include <algorithm>

#include "archive/number_value.h"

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

std::vector<std::string> WorkFileLines(std::string_view text) {
  if (const auto end = text.find('\x1a'); end != std::string_view::npos) text = text.substr(0, end);
  std::vector<std::string> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<std::string> QuotedTexts(std::string_view line) {
  std::vector<std::string> texts;
  for (auto open = line.find('"'); open != std::string_view::npos; open = line.find('"')) {
    const auto close = line.find('"', open + 1);
    if (close == std::string_view::npos) break;
    texts.emplace_back(line.substr(open + 1, close - open - 1));
    line.remove_prefix(close + 1);
  }
  return texts;
}

int32_t WorkLineNumber(std::string_view line) {
  const std::vector<std::string> texts = QuotedTexts(line);
  return texts.empty() ? 0 : RoundToInt32(NumberValue(texts.front()));
}

std::vector<int32_t> WorkFileNumbers(std::string_view text) {
  std::vector<int32_t> numbers;
  for (const std::string& line : WorkFileLines(text)) {
    if (const int32_t n = WorkLineNumber(line); n > 0) numbers.push_back(n);
  }
  return numbers;
}
