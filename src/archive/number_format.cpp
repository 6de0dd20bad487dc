// Numbers formatted right-aligned to a width, with fixed decimals or free form.
#include "archive/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/text.h"

namespace {
// A whole, non-negative double in decimal digits.
std::string WholeDigits(double whole) {
  char text[400];
  const auto end = std::to_chars(text, text + sizeof text, whole, std::chars_format::fixed, 0).ptr;
  return std::string(text, end);
}

// Up to 15 significant digits, plain decimal from .0001 to below 1E+15 and
// with an exponent beyond: 1.5E+20, 2.5E-07.
std::string FreeFormDigits(double magnitude) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::general, 15).ptr;
  std::string digits(text, end);
  if (const auto e = digits.find('e'); e != std::string::npos) {
    digits[e] = 'E';
  } else if (digits.starts_with("0.")) {
    digits.erase(0, 1);
  }
  return digits;
}

std::string FixedDigits(double magnitude, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double whole = std::trunc(magnitude + 0.55 / scale);
  std::string digits = WholeDigits(whole);
  if (decimals > 0) {
    const double fraction = std::clamp(std::floor((magnitude - whole) * scale + 0.55), 0.0, scale - 1);
    const std::string fractionDigits = WholeDigits(fraction);
    digits += '.' + std::string(std::max<std::size_t>(decimals, fractionDigits.size()) - fractionDigits.size(), '0') +
              fractionDigits;
  }
  return digits;
}
}  // namespace

std::string FormatNumber(const EntrySettings& entry, double value) {
  const double magnitude = std::fabs(value);
  std::string text = value < 0 ? "-" : " ";
  if (!std::isfinite(value)) {
    text += std::isnan(value) ? "nan" : "inf";
  } else if (entry.entryDecimals < 0) {
    text += FreeFormDigits(magnitude);
  } else {
    text += FixedDigits(magnitude, entry.entryDecimals);
  }
  return RightAligned(text, std::max<int>(entry.entryWidth, 0));
}
