// Numbers formatted right-aligned to a width, with fixed decimals or free form.
#include "archive/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/text.h"

namespace {
// A whole, non-negative double in decimal digits (or "nan", "inf"): through
// the integer conversion when it fits 64 bits, which gives the same digits
// at a fraction of the cost.
void AppendWholeDigits(std::string& out, double whole) {
  char text[400];
  constexpr double kTwoTo64 = 18446744073709551616.0;
  const char* end = whole >= 0 && whole < kTwoTo64
                        ? std::to_chars(text, text + sizeof text, static_cast<uint64_t>(whole)).ptr
                        : std::to_chars(text, text + sizeof text, whole, std::chars_format::fixed, 0).ptr;
  out.append(text, static_cast<std::size_t>(end - text));
}

// Up to 15 significant digits, plain decimal from .0001 to below 1E+15 and
// with an exponent beyond: 1.5E+20, 2.5E-07.
void AppendFreeFormDigits(std::string& out, double magnitude) {
  char text[64];
  char* const end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::general, 15).ptr;
  const char* begin = text;
  if (char* const e = std::find(text, end, 'e'); e != end) {
    *e = 'E';
  } else if (end - text >= 2 && text[0] == '0' && text[1] == '.') {
    ++begin;
  }
  out.append(begin, static_cast<std::size_t>(end - begin));
}

// 10 to the decimals, from a table for the usual ones.
double PowerOfTen(int decimals) {
  static constexpr std::array<double, 23> kPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  return decimals >= 0 && decimals < static_cast<int>(kPowers.size()) ? kPowers[decimals] : std::pow(10.0, decimals);
}

void AppendFixedDigits(std::string& out, double magnitude, int decimals) {
  const double scale = PowerOfTen(decimals);
  const double whole = std::trunc(magnitude + 0.55 / scale);
  AppendWholeDigits(out, whole);
  if (decimals <= 0) return;
  const double fraction = std::clamp(std::floor((magnitude - whole) * scale + 0.55), 0.0, scale - 1);
  out += '.';
  const std::size_t zerosAt = out.size();
  AppendWholeDigits(out, fraction);
  const std::size_t fractionDigits = out.size() - zerosAt;
  if (fractionDigits < static_cast<std::size_t>(decimals)) out.insert(zerosAt, decimals - fractionDigits, '0');
}
}  // namespace

void AppendNumberText(std::string& out, double value, int decimals) {
  out += value < 0 ? '-' : ' ';
  const double magnitude = std::fabs(value);
  if (!std::isfinite(value)) {
    out += std::isnan(value) ? "nan" : "inf";
  } else if (decimals < 0) {
    AppendFreeFormDigits(out, magnitude);
  } else {
    AppendFixedDigits(out, magnitude, decimals);
  }
}

std::string FormatNumber(const EntrySettings& entry, double value) {
  std::string text;
  AppendNumberText(text, value, entry.entryDecimals);
  return RightAligned(text, std::max<int>(entry.entryWidth, 0));
}
