// "Visualizza": the records of the current selection listed on the screen
// at a pace the user sets with "-" and "+", with the totals of the summed
// fields. Its record line and pause are shared by the table print.
#pragma once

#include <cstdint>

struct Program;

// The per-record step of a listing on the screen: the record in
// recordBuffer unpacked, a key pressed meanwhile holding the listing until
// one more key, then its line (the number in five columns, "·", each
// field's stored text followed by "·") and an empty line, each summed
// field's value added to its total.
void ListRecordOnScreen(Program& program, int32_t n);
// The listing pass with the pace between records; Esc there leaves at once.
void ShowSelection(Program& program);
