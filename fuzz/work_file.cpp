// The sort's work-file reader on any text: lines without their line ends,
// record numbers from 1 up; and the line written for a record number up to
// 99999 and any field text gives that number back, alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "selection/work_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = WorkFileLines(text);
  std::vector<int32_t> numbers;
  for (const std::string& line : lines) {
    Check(line.find('\n') == std::string::npos, "a line ends at a line feed");
    QuotedTexts(line);
    if (const int32_t n = WorkLineNumber(line); n > 0) numbers.push_back(n);
  }
  Check(WorkFileNumbers(text) == numbers, "the file's numbers are its lines' numbers");

  // The first three bytes choose the record number, the rest is the field.
  if (size < 3) return 0;
  const int32_t number = 1 + (data[0] | data[1] << 8 | data[2] << 16) % 99999;
  const std::string line = SortLine(number, text.substr(3));
  Check(WorkFileNumbers(line) == std::vector<int32_t>{number}, "a record number keeps its value through the file");
  Check(WorkFileNumbers(line + line) == std::vector<int32_t>{number, number}, "each line stands alone");
  return 0;
}
