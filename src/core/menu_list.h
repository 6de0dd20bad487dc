// The light-bar menu's tables and layout, filled afresh before every menu.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct MenuList {
  std::array<std::string, 100> captions;      // items 1 to itemCount; "─" first makes a separator
  std::array<std::string, 100> descriptions;
  int16_t screenWidth = 80;
  int16_t itemWidth = 25;
  int16_t background = 4;
  int16_t itemCount = 0;
};
