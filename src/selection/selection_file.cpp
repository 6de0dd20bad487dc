// The selection files.
#include "selection/selection_file.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/program.h"
#include "platform/files/safe_file.h"
#include "platform/files/text_file.h"

namespace {
// Far beyond any selection of a 32-bit archive; a bigger file is not one.
constexpr std::size_t kMaxSelectionBytes = std::size_t{1} << 30;
constexpr char kEndOfFile = 26;
}  // namespace

std::vector<int32_t> ParseSelection(std::string_view text) {
  if (const auto end = text.find(kEndOfFile); end != std::string_view::npos) text = text.substr(0, end);
  std::vector<int32_t> numbers;
  // The shortest line this program writes, " 1 " and CR LF, takes five bytes.
  numbers.reserve(text.size() / 5 + 1);
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at < end) {
    while (at < end && *at == ' ') ++at;
    int64_t number = 0;
    bool digits = false;
    for (; at < end && *at >= '0' && *at <= '9' && number <= std::numeric_limits<int32_t>::max(); ++at) {
      number = number * 10 + (*at - '0');
      digits = true;
    }
    if (digits && number >= 1 && number <= std::numeric_limits<int32_t>::max()) {
      numbers.push_back(static_cast<int32_t>(number));
    }
    at = std::find(at, end, '\n');
    if (at != end) ++at;
  }
  return numbers;
}

namespace {
// The longest line: a blank, a sign and ten digits, a blank, CR LF.
constexpr std::size_t kMaxLineBytes = 15;

// Writes the line of the number at out; the end of what it wrote.
char* PutSelectionLine(char* out, int32_t number) {
  *out++ = ' ';
  out = std::to_chars(out, out + 11, number).ptr;
  *out++ = ' ';
  *out++ = '\r';
  *out++ = '\n';
  return out;
}

// The working files are made again by the engine and need not outlive a
// power cut; the stored selections must.
bool IsWorkingSelection(std::string_view name) {
  return name == kCurrentSelection || name == kPendingSelection || name == kPreviousSelection;
}
}  // namespace

std::string SelectionLine(int32_t number) {
  char line[kMaxLineBytes];
  return std::string(line, PutSelectionLine(line, number));
}

std::string SelectionText(const std::vector<int32_t>& numbers) {
  std::string text(numbers.size() * kMaxLineBytes, ' ');
  char* out = text.data();
  for (const int32_t number : numbers) out = PutSelectionLine(out, number);
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

std::filesystem::path SelectionPath(const Program& program, const char* name) { return program.dataDir / name; }

std::vector<int32_t> ReadSelection(const Program& program, const char* name) {
  const auto text = ReadWholeFile(SelectionPath(program, name), kMaxSelectionBytes);
  return text ? ParseSelection(*text) : std::vector<int32_t>{};
}

void WriteSelection(const Program& program, const char* name, const std::vector<int32_t>& numbers) {
  if (IsWorkingSelection(name)) {
    WriteWorkFile(SelectionPath(program, name), SelectionText(numbers));
  } else {
    ReplaceFile(SelectionPath(program, name), SelectionText(numbers));
  }
}
