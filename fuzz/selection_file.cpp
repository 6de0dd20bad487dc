// The selection file reader on any text: record numbers from 1 up, which a
// selection file written from them gives back; and a file joined after
// another (as "Aggiungi" joins them) reads as the two one after the other.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "selection/selection_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<int32_t> numbers = ParseSelection(text);
  for (const int32_t n : numbers) Check(n >= 1, "record numbers from 1 up");
  const std::string written = SelectionText(numbers);
  Check(ParseSelection(written) == numbers, "the written selection reads back the same");

  std::vector<int32_t> both = numbers;
  both.insert(both.end(), numbers.begin(), numbers.end());
  Check(ParseSelection(written + std::string(text)) == both, "a file joined after another reads after it");
  return 0;
}
