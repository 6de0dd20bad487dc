// The one program-wide set of entry settings and results that the number
// entry and the number formatting share: every caller fills what it needs.
#pragma once

#include <cstdint>
#include <string>

struct EntrySettings {
  int16_t entryWidth = 1;
  int16_t entryKind = 0;      // 1 number, 2 date, other text
  int16_t entryDecimals = 0;  // below 0: free form
  std::string entryText;      // "" when empty, the Esc character when cancelled
  double entryValue = 0;
};
