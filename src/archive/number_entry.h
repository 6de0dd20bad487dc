// Short answers typed in a coloured box, and numbers formatted to a width.
#pragma once

#include <cstdint>
#include <string>

struct Program;

// One program-wide set: every caller fills the settings it needs.
struct EntrySettings {
  int16_t entryWidth = 1;
  int16_t entryKind = 0;      // 1 number, 2 date, other text
  int16_t entryDecimals = 0;  // below 0: free form
  std::string entryText;      // "" when empty, the Esc character when cancelled
  double entryValue = 0;
};

void EditNumber(Program& program);
// Whether the last entry was left with Esc.
inline bool EntryCancelled(const EntrySettings& entry) { return entry.entryText == "\x1b"; }
// value right-aligned in entryWidth characters with entryDecimals decimals.
std::string FormatNumber(const EntrySettings& entry, double value);
