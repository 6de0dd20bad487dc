// FormatNumber round trips: the text is exactly the width asked, the number
// right-aligned and cut at the left when it does not fit; a number and its
// negative have the same digits; read back with NumberValue, the digits give
// the value rounded to the decimals (at most 0.55 of the last unit away, as
// a remainder of 0.45 or more rounds up), or in the free form the value to
// 15 significant digits; and the text is byte for byte the one of a plain
// formatter that goes through std::string and to_chars on doubles alone,
// which the fast formatter must match.
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "archive/number_format.h"
#include "archive/number_value.h"
#include "check.h"

namespace {
constexpr int16_t kWide = 400;  // room for every digit of the largest double

// The plain formatter: every piece a string, every number through to_chars
// on a double.
std::string PlainWhole(double whole) {
  char text[400];
  return std::string(text, std::to_chars(text, text + sizeof text, whole, std::chars_format::fixed, 0).ptr);
}

std::string PlainText(int decimals, double value) {
  std::string text = value < 0 ? "-" : " ";
  const double magnitude = std::fabs(value);
  if (!std::isfinite(value)) {
    text += std::isnan(value) ? "nan" : "inf";
  } else if (decimals < 0) {
    char general[64];
    std::string digits(general, std::to_chars(general, general + sizeof general, magnitude,
                                              std::chars_format::general, 15).ptr);
    if (const auto e = digits.find('e'); e != std::string::npos) {
      digits[e] = 'E';
    } else if (digits.starts_with("0.")) {
      digits.erase(0, 1);
    }
    text += digits;
  } else {
    const double scale = std::pow(10.0, decimals);
    const double whole = std::trunc(magnitude + 0.55 / scale);
    text += PlainWhole(whole);
    if (decimals > 0) {
      const std::string fraction =
          PlainWhole(std::clamp(std::floor((magnitude - whole) * scale + 0.55), 0.0, scale - 1));
      text += '.' + std::string(std::max<std::size_t>(decimals, fraction.size()) - fraction.size(), '0') + fraction;
    }
  }
  return text;
}

std::string PlainFormat(int width, int decimals, double value) {
  const std::string text = PlainText(decimals, value);
  const std::size_t size = static_cast<std::size_t>(std::max(width, 0));
  return text.size() >= size ? text.substr(text.size() - size) : std::string(size - text.size(), ' ') + text;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

void CheckFixed(std::string_view digits, double magnitude, int decimals) {
  const auto point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  Check(AllDigits(whole) && (whole.size() == 1 || whole[0] != '0'), "the whole part in digits, no zero in front");
  if (decimals == 0) {
    Check(point == std::string_view::npos, "no point without decimals");
  } else {
    Check(point != std::string_view::npos && digits.size() - point - 1 == static_cast<std::size_t>(decimals) &&
              AllDigits(digits.substr(point + 1)),
          "exactly the decimals asked");
  }
  const double unit = std::pow(10.0, -decimals);
  const double tolerance = 0.55 * unit * (1 + 1e-9) + 4 * DBL_EPSILON * magnitude;
  Check(std::fabs(NumberValue(digits) - magnitude) <= tolerance, "the value rounded to the decimals");
}

void CheckFree(std::string_view digits, double magnitude) {
  Check(!digits.empty() && !digits.starts_with("0.") && !digits.ends_with('.'), "no zero before the point, no lone point");
  if (digits.find('.') != std::string_view::npos && digits.find('E') == std::string_view::npos) {
    Check(!digits.ends_with('0'), "no trailing zero after the point");
  }
  const double back = NumberValue(digits);
  if (std::isinf(back)) {
    // The largest doubles round up to 1.79769313486232E+308, beyond them all.
    Check(magnitude > 1.79769313486231e308, "only the largest doubles read back as an infinity");
    return;
  }
  Check(std::fabs(back - magnitude) <= 1e-14 * magnitude || std::fabs(back - magnitude) < DBL_MIN,
        "the value to 15 significant digits");
}
}  // namespace

// The input: the width (1 byte), the decimals (1 byte, -1 to 15), then the
// value as the 8 bytes of a double, or as a text when fewer or more follow.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  EntrySettings entry;
  entry.entryWidth = static_cast<int16_t>(1 + data[0] % 100);
  entry.entryDecimals = static_cast<int16_t>(data[1] % 17 - 1);
  double value = 0;
  if (size == 10) {
    std::memcpy(&value, data + 2, sizeof value);
  } else {
    value = NumberValue(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
  }

  const std::string text = FormatNumber(entry, value);
  Check(text == PlainFormat(entry.entryWidth, entry.entryDecimals, value), "the plain formatter's bytes");
  std::string appended = "x";
  AppendNumberText(appended, value, entry.entryDecimals);
  Check(appended == "x" + PlainText(entry.entryDecimals, value), "the digits appended after what the text held");
  Check(text.size() == static_cast<std::size_t>(entry.entryWidth), "exactly the width asked");
  EntrySettings wide = entry;
  wide.entryWidth = kWide;
  const std::string full = FormatNumber(wide, value);
  Check(full.size() == static_cast<std::size_t>(kWide), "room for every digit");
  Check(std::string_view(full).ends_with(text), "right-aligned, cut at the left when it does not fit");

  const auto signAt = full.find_first_not_of(' ');
  Check(signAt != std::string::npos, "there are digits");
  // The sign character is the blank that precedes the digits, or "-".
  const bool minus = full[signAt] == '-';
  Check(minus == (value < 0), "the sign is - exactly for a number below 0");
  const std::string_view digits = std::string_view(full).substr(minus ? signAt + 1 : signAt);
  if (!std::isnan(value) && value != 0) {
    // The negative's text with its sign character turned: a "-" becomes the
    // blank, the blank before the digits becomes "-".
    std::string negated = FormatNumber(wide, -value);
    negated[negated.find_first_not_of(' ') - (minus ? 1 : 0)] = minus ? '-' : ' ';
    Check(negated == full, "a number and its negative have the same digits");
  }
  if (!std::isfinite(value)) return 0;
  if (entry.entryDecimals < 0) {
    CheckFree(digits, std::fabs(value));
  } else {
    CheckFixed(digits, std::fabs(value), entry.entryDecimals);
  }
  if (digits.size() + 1 <= text.size()) {
    Check(NumberValue(text) == NumberValue(full), "a number that fits reads back whole");
  }
  return 0;
}
