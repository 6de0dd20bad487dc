// A spreadsheet's number cell read in its separator's convention.
#include "archive/spreadsheet_number.h"

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits at the start of text, taken off it.
std::string_view TakeDigits(std::string_view& text) {
  std::size_t n = 0;
  while (n < text.size() && IsDigit(text[n])) ++n;
  const std::string_view digits = text.substr(0, n);
  text.remove_prefix(n);
  return digits;
}

// The whole part taken off text, its grouping points dropped when grouped
// is true: a first group of one to three digits, not starting with 0, then
// groups of three each after a point. Nothing when a point breaks the rule.
std::optional<std::string> TakeWholePart(std::string_view& text, bool grouped) {
  std::string whole(TakeDigits(text));
  if (!grouped || text.empty() || text.front() != '.') return whole;
  if (whole.empty() || whole.size() > 3 || whole.front() == '0') return std::nullopt;
  while (!text.empty() && text.front() == '.') {
    text.remove_prefix(1);
    const std::string_view group = TakeDigits(text);
    if (group.size() != 3) return std::nullopt;
    whole += group;
  }
  return whole;
}
}  // namespace

std::optional<std::string> SpreadsheetNumberText(std::string_view cell, char separator) {
  const bool italian = separator == ';';
  const char decimalMark = italian ? ',' : '.';
  std::string_view text = cell;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);

  std::string number;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    if (text.front() == '-') number += '-';
    text.remove_prefix(1);
  }
  const std::optional<std::string> whole = TakeWholePart(text, italian);
  if (!whole) return std::nullopt;
  number += *whole;
  std::string_view decimals;
  if (!text.empty() && text.front() == decimalMark) {
    text.remove_prefix(1);
    decimals = TakeDigits(text);
    if (!decimals.empty()) number += "." + std::string(decimals);
  }
  if (whole->empty() && decimals.empty()) return std::nullopt;
  if (!text.empty() && (text.front() == 'E' || text.front() == 'e')) {
    text.remove_prefix(1);
    std::string exponent = "E";
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
      exponent += text.front();
      text.remove_prefix(1);
    }
    const std::string_view digits = TakeDigits(text);
    if (digits.empty()) return std::nullopt;
    number += exponent + std::string(digits);
  }
  if (!text.empty()) return std::nullopt;
  return number;
}
