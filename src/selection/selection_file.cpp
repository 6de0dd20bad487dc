// The selection files.
#include "selection/selection_file.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

#include "core/program.h"
#include "platform/files/safe_file.h"
#include "platform/files/text_file.h"

namespace {
// Far beyond any selection of a 32-bit archive; a bigger file is not one.
constexpr std::size_t kMaxSelectionBytes = std::size_t{1} << 30;
constexpr char kEndOfFile = 26;
}  // namespace

namespace {
// Appends the numbers of the lines of text, up to character 26.
void AppendSelectionNumbers(std::vector<int32_t>& numbers, std::string_view text) {
  if (const auto end = text.find(kEndOfFile); end != std::string_view::npos) text = text.substr(0, end);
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
}
}  // namespace

std::vector<int32_t> ParseSelection(std::string_view text) {
  std::vector<int32_t> numbers;
  AppendSelectionNumbers(numbers, text);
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
  std::vector<int32_t> numbers;
  // Room for as many numbers as the file can hold (a line takes five bytes
  // at least), taken at once: memory that no number fills is never touched,
  // and the vector is not copied as it grows.
  std::error_code unknown;
  const auto bytes = std::filesystem::file_size(SelectionPath(program, name), unknown);
  if (!unknown && bytes <= kMaxSelectionBytes) numbers.reserve(static_cast<std::size_t>(bytes / 5 + 1));
  ReadLinesInPieces(SelectionPath(program, name), kEndOfFile, kMaxSelectionBytes,
                    [&numbers](std::string_view lines) { AppendSelectionNumbers(numbers, lines); });
  return numbers;
}

void WriteSelection(const Program& program, const char* name, const std::vector<int32_t>& numbers) {
  if (IsWorkingSelection(name)) {
    // Written a piece at a time, so that the text of a whole archive's
    // selection is never held at once; the piece is big enough to come from
    // the system and go back to it, and only what is written into it is touched.
    constexpr std::size_t kPieceNumbers = 8192;
    const auto piece = std::make_unique_for_overwrite<char[]>(kPieceNumbers * kMaxLineBytes);
    std::size_t k = 0;
    WriteWorkFileInPieces(SelectionPath(program, name), [&]() -> std::string_view {
      const std::size_t last = std::min(numbers.size(), k + kPieceNumbers);
      char* out = piece.get();
      for (; k < last; ++k) out = PutSelectionLine(out, numbers[k]);
      return std::string_view(piece.get(), static_cast<std::size_t>(out - piece.get()));
    });
  } else {
    ReplaceFile(SelectionPath(program, name), SelectionText(numbers));
  }
}
