// The numeric value of a text, and real numbers rounded to whole numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The numeric value of a text: blanks, tabs and line feeds skipped, sign,
// digits with one point, E or D exponent; 0 without digits. A number too
// large for a double reads as an infinity, one too small as 0.
double NumberValue(std::string_view text);
// Whether the whole text, blanks aside, is one number that NumberValue reads.
bool IsNumberText(std::string_view text);
// A real rounded to the nearest whole number, halves to the even one, held
// to the range of the type (a NaN gives 0).
int32_t RoundToInt32(double value);
int16_t RoundToInt16(double value);
// A real rounded in the same way, or nothing when the result leaves the 16-bit range.
std::optional<int16_t> RoundedInt16(double value);
