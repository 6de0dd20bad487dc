// The sort's work-file reader on any text: each line's record number, from
// 1 up, read whole or in pieces; and the line written for a record number up to
// 99999 and any field text gives that number back, alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "selection/work_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Read line by line here, with the end at character 26 found first.
  const std::string_view read = text.substr(0, text.find('\x1a'));
  std::vector<int32_t> numbers;
  for (std::size_t at = 0; at < read.size();) {
    const std::size_t end = std::min(read.find('\n', at), read.size());
    if (const int32_t n = WorkLineNumber(read.substr(at, end - at)); n > 0) numbers.push_back(n);
    at = end + 1;
  }
  Check(WorkFileNumbers(text) == numbers, "the file's numbers are its lines' numbers");
  // Read in two pieces cut after a line end, as a file is read, the numbers are the same.
  if (const std::size_t cut = read.find('\n', size / 2); cut != std::string_view::npos) {
    std::vector<int32_t> inPieces;
    AppendWorkFileNumbers(inPieces, text.substr(0, cut + 1));
    AppendWorkFileNumbers(inPieces, text.substr(cut + 1));
    Check(inPieces == numbers, "a file read in pieces gives the same numbers");
  }

  // The first three bytes choose the record number, the rest is the field.
  if (size < 3) return 0;
  const int32_t number = 1 + (data[0] | data[1] << 8 | data[2] << 16) % 99999;
  const std::string line = SortLine(number, text.substr(3));
  Check(WorkFileNumbers(line) == std::vector<int32_t>{number}, "a record number keeps its value through the file");
  Check(WorkFileNumbers(line + line) == std::vector<int32_t>{number, number}, "each line stands alone");
  return 0;
}
