// The selection files.
#include "selection/selection_file.h"

#include <charconv>
#include <limits>

#include "core/program.h"
#include "platform/safe_file.h"
#include "platform/text_file.h"

namespace {
// Far beyond any selection of a 32-bit archive; a bigger file is not one.
constexpr std::size_t kMaxSelectionBytes = std::size_t{1} << 30;
constexpr char kEndOfFile = 26;
}  // namespace

std::vector<int32_t> ParseSelection(std::string_view text) {
  if (const auto end = text.find(kEndOfFile); end != std::string_view::npos) text = text.substr(0, end);
  std::vector<int32_t> numbers;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t lineEnd = text.find('\n', at);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    std::size_t i = at;
    while (i < lineEnd && text[i] == ' ') ++i;
    int64_t number = 0;
    bool digits = false;
    for (; i < lineEnd && text[i] >= '0' && text[i] <= '9' && number <= std::numeric_limits<int32_t>::max(); ++i) {
      number = number * 10 + (text[i] - '0');
      digits = true;
    }
    if (digits && number >= 1 && number <= std::numeric_limits<int32_t>::max()) {
      numbers.push_back(static_cast<int32_t>(number));
    }
    at = lineEnd + 1;
  }
  return numbers;
}

namespace {
void AppendSelectionLine(std::string& text, int32_t number) {
  char digits[16];
  char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  text += ' ';
  text.append(digits, end);
  text += " \r\n";
}
}  // namespace

std::string SelectionLine(int32_t number) {
  std::string line;
  AppendSelectionLine(line, number);
  return line;
}

std::string SelectionText(const std::vector<int32_t>& numbers) {
  std::string text;
  text.reserve(numbers.size() * 10);
  for (const int32_t number : numbers) AppendSelectionLine(text, number);
  return text;
}

std::filesystem::path SelectionPath(const Program& program, const char* name) { return program.dataDir / name; }

std::vector<int32_t> ReadSelection(const Program& program, const char* name) {
  const auto text = ReadWholeFile(SelectionPath(program, name), kMaxSelectionBytes);
  return text ? ParseSelection(*text) : std::vector<int32_t>{};
}

void WriteSelection(const Program& program, const char* name, const std::vector<int32_t>& numbers) {
  ReplaceFile(SelectionPath(program, name), SelectionText(numbers));
}
