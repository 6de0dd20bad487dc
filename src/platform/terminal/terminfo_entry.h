// What the terminfo database says about a terminal type, read without a
// terminal: whether it can address the cursor, and the sequences its keys send.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/keyboard.h"

struct TerminfoKey {
  std::string sequence;
  Key key;
};

struct TerminfoEntry {
  bool addressesCursor = false;
  // The cursor and editing keys, F1-F10, Shift+Tab and Ctrl with the
  // movement keys, as far as the entry names them.
  std::vector<TerminfoKey> keys;
};

// The entry of a terminal type (a TERM value); none when the database has no
// such type.
std::optional<TerminfoEntry> ReadTerminfoEntry(const std::string& term);
