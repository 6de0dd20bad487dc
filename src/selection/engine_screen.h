// What the selection screens share: numbers shown as the engine shows them,
// the heading and rule of an operation, centred titles and the light-bar
// menus of the engine.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/cp437.h"

struct Program;
class TextScreen;

struct EngineMenuItem {
  std::string_view caption;
  std::string_view description;
};

// A separator item: 25 "─", with no description.
inline constexpr std::string_view kMenuSeparator = "─────────────────────────"_cp;

// A number as the engine shows it: a blank (or the minus) and the digits.
std::string NumberText(int32_t value);
// The text at a column of the cursor's row.
void PrintAtColumn(TextScreen& screen, int column, std::string_view text);
// Moves to a fresh line unless the cursor already starts one: an answer on
// the last row cannot move below it, so the screen scrolls here instead.
void StartFreshLine(TextScreen& screen);
// A row of 80 "─" in colour 15 on 7.
void PrintRule(TextScreen& screen, int row);
// The screen every operation starts from: 80 columns, colour 0 on 7,
// cleared, the heading at the column on row 1 in colour 9 on 7 and a rule on row 2.
void ShowOperationHeading(Program& program, std::string_view heading, int column);
// An engine menu with its first item at (row, 27), items 25 wide on blue;
// the choice is in menuChoice.
void ShowEngineMenu(Program& program, std::span<const EngineMenuItem> items, int row);
