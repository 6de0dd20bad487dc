// Print masks: numbers written into runs of "#" so that they always take the
// same columns, with literal text around them.
#include "kit/print_mask.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

struct Field {
  std::size_t width = 0;
  bool point = false;
  int decimals = 0;
  int digitsBeforePoint = 0;       // "#" before the "."
  bool thousands = false;          // the field holds ","
};

bool IsHash(std::string_view mask, std::size_t pos) { return pos < mask.size() && mask[pos] == '#'; }

bool FieldStarts(std::string_view mask, std::size_t pos) {
  return IsHash(mask, pos) || (mask[pos] == '.' && IsHash(mask, pos + 1));
}

// The field that starts at pos: "#" characters, at most one "." with a "#"
// beside it, and "," among the "#" before the ".".
Field ReadField(std::string_view mask, std::size_t pos) {
  Field field;
  std::size_t end = pos;
  for (; end < mask.size(); ++end) {
    const char c = mask[end];
    if (c == '#') {
      ++(field.point ? field.decimals : field.digitsBeforePoint);
    } else if (c == '.' && !field.point && (IsHash(mask, end - 1) || IsHash(mask, end + 1))) {
      field.point = true;
    } else if (c != ',' || field.point) {
      break;
    }
  }
  while (mask[end - 1] == ',') --end;  // a "," that ends the run is literal
  field.thousands = mask.substr(pos, end - pos).find(',') != std::string_view::npos;
  field.width = end - pos;
  return field;
}

std::string WithThousands(const std::string& digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// The value as the field shows it; "%" and the whole text when it is too wide.
std::string FormatField(const Field& field, double value) {
  // The exact binary value rounded to the decimals, halves to even, with a
  // point whatever the locale.
  std::string text(std::numeric_limits<double>::max_exponent10 + 2 + field.decimals, '\0');
  text.resize(std::to_chars(text.data(), text.data() + text.size(), std::fabs(value), std::chars_format::fixed,
                            field.decimals)
                  .ptr -
              text.data());
  if (field.point && field.decimals == 0) text += '.';
  const auto point = text.find('.');
  std::string whole = text.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : text.substr(point);
  const bool negative = value < 0 && text.find_first_not_of("0.") != std::string::npos;

  if (whole == "0" && field.point && field.digitsBeforePoint == 0) whole.clear();
  if (field.thousands) whole = WithThousands(whole);
  std::string result = (negative ? "-" : "") + whole + fraction;
  // A negative value below 1 in size keeps its digits in a single place
  // before the point by leaving out the "0".
  if (result.size() > field.width && negative && whole == "0" && field.point) {
    result = "-" + fraction;
  }
  if (result.size() > field.width) return "%" + result;
  return std::string(field.width - result.size(), ' ') + result;
}

}  // namespace

std::string FormatMask(std::string_view mask, std::span<const double> values) {
  bool hasField = false;
  for (std::size_t pos = 0; pos < mask.size(); ++pos) hasField = hasField || FieldStarts(mask, pos);

  std::string out;
  std::size_t next = 0;
  do {
    for (std::size_t pos = 0; pos < mask.size();) {
      if (!FieldStarts(mask, pos)) {
        out += mask[pos++];
        continue;
      }
      if (next == values.size()) return out;
      const Field field = ReadField(mask, pos);
      out += FormatField(field, values[next++]);
      pos += field.width;
    }
  } while (hasField && next < values.size());
  return out;
}
