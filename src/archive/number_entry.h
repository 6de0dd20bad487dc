// Short answers typed in a coloured box: free text, a number or a date.
#pragma once

#include "core/entry_settings.h"

struct Program;

// A key typed into a number: the decimal comma, as Italians write it, counts
// as the point, which is what the screen and every file then show.
constexpr int NumberKey(int code) { return code == ',' ? '.' : code; }

// Reads an answer as the entry settings say; the result is in entryText and entryValue.
void EditNumber(Program& program);
// Whether the last entry was left with Esc.
inline bool EntryCancelled(const EntrySettings& entry) { return entry.entryText == "\x1b"; }
