// Numbers written into print masks, where runs of "#" stand for digits.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

std::string FormatMask(std::string_view mask, std::span<const double> values);
inline std::string FormatMask(std::string_view mask, std::initializer_list<double> values) {
  return FormatMask(mask, std::span<const double>(values.begin(), values.size()));
}
