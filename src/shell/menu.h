// The light-bar menu: a framed box of items with a shadow, a bar moved by
// arrows, keypad digits or hot keys, and a description line.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct Program;

struct MenuList {
  std::array<std::string, 100> captions;      // items 1 to itemCount; "─" first makes a separator
  std::array<std::string, 100> descriptions;
  int16_t screenWidth = 80;
  int16_t itemWidth = 25;
  int16_t background = 4;
  int16_t itemCount = 0;
};

// Draws the menu with the text of item 1 at the cursor; leaves the chosen
// item, or 0 for Esc, in menuChoice.
void ShowMenu(Program& program);
