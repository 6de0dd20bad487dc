// NumberValue on any text. A text that is one number reads as the C
// library reads the same decimal number; a number followed by a character
// that cannot continue it reads as the number alone. The input is the text,
// or a number and what follows it, split at the first NUL.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "archive/number_value.h"
#include "check.h"

namespace {
bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The number as strtod reads it: skipped characters out, the exponent letter E.
double ReferenceValue(std::string_view text) {
  std::string decimal;
  for (const char c : text) {
    if (IsSkipped(c)) continue;
    decimal += (c == 'D' || c == 'd') ? 'E' : c;
  }
  return std::strtod(decimal.c_str(), nullptr);
}

bool SameValue(double a, double b) {
  if (a == b) return std::signbit(a) == std::signbit(b) || a != 0;
  // Below the smallest normal double the C library and NumberValue may part
  // on the last digits or on reading it as 0.
  return std::fabs(a) < 2.3e-308 && std::fabs(b) < 2.3e-308;
}

// Whether the character, put after a whole number, could make it longer.
bool MayContinue(char c) { return std::string_view("0123456789.EeDd+-").find(c) != std::string_view::npos; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const double value = NumberValue(input);
  Check(!std::isnan(value), "never NaN");
  RoundToInt32(value);
  RoundToInt16(value);
  if (const auto rounded = RoundedInt16(value)) Check(*rounded == RoundToInt16(value), "both roundings agree");

  const std::string_view number = input.substr(0, input.find('\0'));
  if (!IsNumberText(number)) return 0;
  Check(SameValue(NumberValue(number), ReferenceValue(number)), "a number reads as the C library reads it");
  if (number.size() == input.size()) return 0;
  const std::string_view rest = input.substr(number.size() + 1);
  const auto next = rest.find_first_not_of(" \t\n");
  if (next != std::string_view::npos && !MayContinue(rest[next])) {
    std::string joined(number);
    joined += rest;
    Check(SameValue(NumberValue(joined), NumberValue(number)), "reading stops at a character that does not fit");
  }
  return 0;
}
