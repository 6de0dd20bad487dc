// The numeric value of a text, and real numbers rounded to whole numbers.
#include "archive/number_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace {
bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The longest number at the start of the text, blanks, tabs and line feeds
// left out: the sign, digits with at most one point, and an exponent.
struct ScannedNumber {
  std::string mantissa;  // "-" or "", then digits with at most one point
  std::string exponent;  // "" or a sign and digits
  bool hasDigits = false;
  std::size_t rest = 0;  // significant characters after the number
};

ScannedNumber Scan(std::string_view text) {
  std::string chars;
  for (char c : text) {
    if (!IsSkipped(c)) chars += c;
  }
  ScannedNumber number;
  std::size_t pos = 0;
  if (pos < chars.size() && (chars[pos] == '+' || chars[pos] == '-')) {
    if (chars[pos] == '-') number.mantissa += '-';
    ++pos;
  }
  bool point = false;
  for (; pos < chars.size(); ++pos) {
    if (IsDigit(chars[pos])) {
      number.hasDigits = true;
    } else if (chars[pos] == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number.mantissa += chars[pos];
  }
  if (number.hasDigits && pos < chars.size() && std::string_view("EeDd").find(chars[pos]) != std::string_view::npos) {
    std::size_t digitsAt = pos + 1;
    if (digitsAt < chars.size() && (chars[digitsAt] == '+' || chars[digitsAt] == '-')) ++digitsAt;
    std::size_t end = digitsAt;
    while (end < chars.size() && IsDigit(chars[end])) ++end;
    if (end > digitsAt) {
      number.exponent = chars.substr(pos + 1, end - pos - 1);
      pos = end;
    }
  }
  number.rest = chars.size() - pos;
  return number;
}

// The usual field read in place: blanks, an optional minus, at most 15
// digits with at most one point, blanks. Such a number is a whole number
// below 2^53 over an exact power of ten, so one division rounds it as
// from_chars would. Nothing when the text is not as plain.
std::optional<double> PlainNumberValue(std::string_view text) {
  constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr int kMaxDigits = 15;
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  const bool negative = pos < text.size() && text[pos] == '-';
  if (negative) ++pos;
  uint64_t whole = 0;
  int digits = 0;
  int decimals = 0;
  bool point = false;
  for (; pos < text.size(); ++pos) {
    if (IsDigit(text[pos])) {
      whole = whole * 10 + static_cast<uint64_t>(text[pos] - '0');
      ++digits;
      if (point) ++decimals;
    } else if (text[pos] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (digits == 0 || digits > kMaxDigits || pos != text.size()) return std::nullopt;
  const double magnitude = static_cast<double>(whole) / kPowersOfTen[decimals];
  return negative ? -magnitude : magnitude;
}

template <typename Int>
Int RoundTo(double value) {
  if (std::isnan(value)) return 0;
  const double whole = std::nearbyint(value);
  if (whole <= std::numeric_limits<Int>::min()) return std::numeric_limits<Int>::min();
  if (whole >= std::numeric_limits<Int>::max()) return std::numeric_limits<Int>::max();
  return static_cast<Int>(whole);
}
}  // namespace

double NumberValue(std::string_view text) {
  if (const std::optional<double> plain = PlainNumberValue(text)) return *plain;
  const ScannedNumber number = Scan(text);
  if (!number.hasDigits) return 0;
  const std::string decimal = number.mantissa + (number.exponent.empty() ? "" : "e" + number.exponent);
  const char* first = decimal.data();
  if (*first == '-') ++first;  // from_chars takes no plus sign; the minus is put back below
  double magnitude = 0;
  const auto error = std::from_chars(first, decimal.data() + decimal.size(), magnitude).ec;
  if (error == std::errc::result_out_of_range) {
    // Too large or too small for a double: the place of the first
    // significant digit and the exponent tell which.
    std::string_view digits = number.mantissa;
    if (digits.starts_with('-')) digits.remove_prefix(1);
    const auto point = std::min(digits.find('.'), digits.size());
    const auto lead = digits.find_first_of("123456789");
    const long long leadPower = lead < point ? static_cast<long long>(point - lead) - 1 : -static_cast<long long>(lead - point);
    const long long exponent = number.exponent.empty() ? 0 : std::strtoll(number.exponent.c_str(), nullptr, 10);
    magnitude = exponent > -leadPower ? std::numeric_limits<double>::infinity() : 0;
  }
  return number.mantissa.starts_with('-') ? -magnitude : magnitude;
}

bool IsNumberText(std::string_view text) {
  const ScannedNumber number = Scan(text);
  return number.hasDigits && number.rest == 0;
}

int32_t RoundToInt32(double value) { return RoundTo<int32_t>(value); }
int16_t RoundToInt16(double value) { return RoundTo<int16_t>(value); }

std::optional<int16_t> RoundedInt16(double value) {
  const double whole = std::nearbyint(value);
  if (!(whole >= std::numeric_limits<int16_t>::min() && whole <= std::numeric_limits<int16_t>::max())) {
    return std::nullopt;
  }
  return static_cast<int16_t>(whole);
}
